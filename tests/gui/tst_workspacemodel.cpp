// The workspace tree model over a landscape's records: every edit lands in
// the records (Origin kept by a move, -1 for new records), and the model
// stays consistent for Qt's model tester and for a filter on top of it.
#include "app/WorkspaceFilter.h"
#include "app/WorkspaceTreeModel.h"
#include "model/uTools.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

const char* const cLandscape = R"(<Landscape>
<Workspace uuid="w0" name="W"><Node uuid="a" name="A"><Node uuid="b" name="B"><Item uuid="i0" serviceid="s1"/></Node>
<Item uuid="i1" serviceid="s2"/></Node><Node uuid="c" name="C"/><Item uuid="i2" serviceid="s1"/></Workspace>
<Workspace uuid="w1" name="V"><Item uuid="i3" serviceid="nowhere"/></Workspace>
<Service uuid="s1" name="One" systemid="ONE"/><Service uuid="s2" name="Two" systemid="TWO"/>
</Landscape>)";

// The records as name[children] (workspaces, folders) and item UUID with
// its Origin, so that the test sees the records, not the model.
template <class Folder> QString describe(const Folder& pFolder)
{
    QStringList lParts;
    for (const tyNode& lNode : pFolder.Node)
        lParts << QString::fromStdString(lNode.Name) + u'[' + describe(lNode) + u']';
    for (const tyItem& lItem : pFolder.Item)
        lParts << QString::fromStdString(lItem.UUID) + u'#' + QString::number(lItem.Origin);
    return lParts.join(u' ');
}

QString describe(const tyLandscape& pLandscape)
{
    QStringList lParts;
    for (const tyWorkspace& lWorkspace : pLandscape.Workspaces)
        lParts << QString::fromStdString(lWorkspace.Name) + u'[' + describe(lWorkspace) + u']';
    return lParts.join(QStringLiteral(", "));
}

} // namespace

class tst_workspacemodel : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void editsLandInTheRecords();
    void movesKeepOriginAndRefuseCycles();
    void servicesChangedRenamesItems();
    void filterFollowsTypingAndRenames();

  private:
    QModelIndex at(std::initializer_list<int> pRows) const;

    tyLandscape FLandscape;
    std::unique_ptr<TWorkspaceTreeModel> FModel;
    std::unique_ptr<TWorkspaceFilterModel> FFilter;
    std::unique_ptr<QAbstractItemModelTester> FTester;
    std::unique_ptr<QAbstractItemModelTester> FFilterTester;
};

void tst_workspacemodel::init()
{
    FTester.reset();
    FFilterTester.reset();
    FFilter.reset();
    FLandscape = LoadLandscapeFromBuffer(cLandscape);
    FModel = std::make_unique<TWorkspaceTreeModel>();
    FModel->setLandscape(&FLandscape);
    FFilter = std::make_unique<TWorkspaceFilterModel>();
    FFilter->setSourceModel(FModel.get());
    FTester = std::make_unique<QAbstractItemModelTester>(FModel.get(),
                                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    FFilterTester = std::make_unique<QAbstractItemModelTester>(
        FFilter.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(describe(FLandscape), QStringLiteral("W[A[B[i0#0] i1#1] C[] i2#2], V[i3#3]"));
}

QModelIndex tst_workspacemodel::at(std::initializer_list<int> pRows) const
{
    QModelIndex lIndex;
    for (int lRow : pRows)
        lIndex = FModel->index(lRow, 0, lIndex);
    return lIndex;
}

void tst_workspacemodel::editsLandInTheRecords()
{
    FFilter->setFilterText(QStringLiteral("one")); // a filter on top follows every edit

    const QModelIndex lWorkspace = FModel->addWorkspace("New");
    QCOMPARE(lWorkspace, at({2}));
    const tyWorkspace& lNew = FLandscape.Workspaces.back();
    QCOMPARE(lNew.Origin, -1);
    QVERIFY(lNew.hasUUID && lNew.UUID.size() == 36 && lNew.hasName);

    const QModelIndex lFolder = FModel->addFolder(at({0, 0}), "D");
    QCOMPARE(lFolder, at({0, 0, 1}));
    QCOMPARE(FLandscape.Workspaces[0].Node[0].Node[1].Origin, -1);
    const QModelIndex lItem = FModel->addItem(lFolder, "s2");
    QCOMPARE(FModel->nameOf(lItem), QStringLiteral("Two"));
    const tyItem& lAdded = FLandscape.Workspaces[0].Node[0].Node[1].Item[0];
    QVERIFY(lAdded.hasServiceID && lAdded.ServiceID == "s2" && lAdded.Origin == -1 && lAdded.hasUUID);
    QVERIFY(!FModel->addItem(lItem, "s1").isValid()); // an item holds nothing

    QCOMPARE(FModel->rename(at({0, 1}), "Renamed"), at({0, 1}));
    QVERIFY(!FModel->rename(at({0, 1}), "Renamed").isValid()); // unchanged
    QVERIFY(!FModel->rename(at({0, 2}), "x").isValid());       // an item has no name

    FModel->remove(at({0, 0})); // folder A with all it holds
    FModel->remove(at({1, 0})); // the item of V
    QCOMPARE(FLandscape.Workspaces[0].Node.size(), 1u);
    QCOMPARE(FLandscape.Workspaces[0].Node[0].Name, std::string("Renamed"));
    QVERIFY(FLandscape.Workspaces[1].Item.empty());
    FModel->remove(at({0}));
    QCOMPARE(FLandscape.Workspaces.size(), 2u);
    QCOMPARE(FModel->nameOf(at({0})), QStringLiteral("V"));
}

void tst_workspacemodel::movesKeepOriginAndRefuseCycles()
{
    // Folder B out of A into V; item i2 into C; item i0 (now in V's B) to W.
    QCOMPARE(FModel->move(at({0, 0, 0}), at({1})), at({1, 0}));
    QCOMPARE(describe(FLandscape), QStringLiteral("W[A[i1#1] C[] i2#2], V[B[i0#0] i3#3]"));
    QVERIFY(FModel->move(at({0, 2}), at({0, 1})).isValid());
    QVERIFY(FModel->move(at({1, 0, 0}), at({0})).isValid());
    QCOMPARE(describe(FLandscape), QStringLiteral("W[A[i1#1] C[i2#2] i0#0], V[B[] i3#3]"));
    QCOMPARE(FLandscape.Workspaces[1].Node[0].Origin, 1); // B is the second Node element of the file

    // A folder moves after its siblings within the same parent.
    QVERIFY(FModel->move(at({0, 0}), at({0})).isValid());
    QCOMPARE(describe(FLandscape), QStringLiteral("W[C[i2#2] A[i1#1] i0#0], V[B[] i3#3]"));

    // Refused: into itself or below it, onto an item, a workspace, no change.
    QVERIFY(FModel->addFolder(at({0, 1}), "Inner").isValid());
    const QString lBefore = describe(FLandscape);
    QVERIFY(!FModel->move(at({0, 1}), at({0, 1})).isValid());
    QVERIFY(!FModel->move(at({0, 1}), at({0, 1, 0})).isValid());
    QVERIFY(!FModel->move(at({0, 0}), at({0, 2})).isValid());
    QVERIFY(!FModel->move(at({1}), at({0})).isValid());
    QVERIFY(!FModel->move(at({0, 2}), at({0})).isValid());
    QVERIFY(!FModel->move(at({0, 1}), at({0})).isValid());
    QCOMPARE(describe(FLandscape), lBefore);
}

void tst_workspacemodel::servicesChangedRenamesItems()
{
    QCOMPARE(FModel->nameOf(at({1, 0})), QStringLiteral("nowhere"));
    QSignalSpy lChanged(FModel.get(), &QAbstractItemModel::dataChanged);
    tyService& lService = FLandscape.Services.emplace_back();
    lService.UUID = "nowhere";
    lService.Name = "Found";
    FModel->servicesChanged();
    QVERIFY(!lChanged.isEmpty());
    QCOMPARE(FModel->nameOf(at({1, 0})), QStringLiteral("Found"));
    QVERIFY(!at({1, 0}).data(Qt::FontRole).value<QFont>().italic());
}

// The item UUIDs the filter keeps, in tree order.
QStringList keptItems(const QAbstractItemModel& pModel, const QModelIndex& pParent = {})
{
    QStringList lItems;
    for (int lRow = 0; lRow < pModel.rowCount(pParent); ++lRow) {
        const QModelIndex lIndex = pModel.index(lRow, 0, pParent);
        if (lIndex.data(TWorkspaceTreeModel::KindRole).toInt() == static_cast<int>(tyTreeKind::Item))
            lItems << lIndex.data(Qt::DisplayRole).toString();
        lItems << keptItems(pModel, lIndex);
    }
    return lItems;
}

void tst_workspacemodel::filterFollowsTypingAndRenames()
{
    // Typed on, back, and anew: each text keeps exactly its items.
    const QList<QPair<QString, QStringList>> lSteps = {
        {"o", {"One", "Two", "One", "nowhere"}},
        {"on", {"One", "One"}},
        {"ONE", {"One", "One"}},
        {"on", {"One", "One"}},
        {"tw", {"Two"}},
        {"", {"One", "Two", "One", "nowhere"}},
        {"w", {"Two", "nowhere"}},
    };
    for (const auto& [lText, lKept] : lSteps) {
        FFilter->setFilterText(lText);
        QCOMPARE(keptItems(*FFilter), lKept);
    }
    // The item that showed its serviceid now shows its service's name,
    // under the text already typed and under a new one.
    tyService& lService = FLandscape.Services.emplace_back();
    lService.UUID = "nowhere";
    lService.Name = "Found";
    FModel->servicesChanged();
    QCOMPARE(keptItems(*FFilter), QStringList{"Two"});
    FFilter->setFilterText(QStringLiteral("found"));
    QCOMPARE(keptItems(*FFilter), QStringList{"Found"});
}

QTEST_MAIN(tst_workspacemodel)
#include "tst_workspacemodel.moc"
