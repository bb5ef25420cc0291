// The "Workspaces && Services" page driven as a user would: the file's trees
// after a load, the filter, each command with its prompts and question, drag
// and drop, and the double-click that opens the services window.
#include "tst_editors_modal.h"

#include "widgets/FileNameEdit.h"
#include "widgets/StringGrid.h"
#include "app/WorkspaceTreeModel.h"
#include "app/uMain.h"
#include "services/ColOrder.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMimeData>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

using modal::answer;
using modal::whenOpen;

namespace {

// A double click as the window system delivers it: a click, then the
// double-click event (QTest's double click on a widget sends only the latter).
void doubleClick(QAbstractItemView* pView, const QModelIndex& pIndex)
{
    const QPoint lAt = pView->visualRect(pIndex).center();
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, lAt);
    QTest::mouseDClick(pView->viewport(), Qt::LeftButton, {}, lAt);
}

const QString cFixture = QStringLiteral(TEST_DATA_DIR "/gui-workspaces.xml");

template <class T> T* child(QWidget* pParent, const char* pName)
{
    auto* lFound = pParent->findChild<T*>(QLatin1String(pName));
    if (!lFound)
        qFatal("no control named %s", pName);
    return lFound;
}

bool isContainer(const QModelIndex& pIndex)
{
    return pIndex.data(TWorkspaceTreeModel::KindRole).toInt() != static_cast<int>(tyTreeKind::Item);
}

// The tree as shown: a workspace or folder as name[children], an item as
// its text, siblings separated by ", ".
QString describe(const QAbstractItemModel* pModel, const QModelIndex& pParent = {})
{
    QStringList lParts;
    for (int lRow = 0; lRow < pModel->rowCount(pParent); ++lRow) {
        const QModelIndex lIndex = pModel->index(lRow, 0, pParent);
        QString lText = lIndex.data().toString();
        if (isContainer(lIndex))
            lText += u'[' + describe(pModel, lIndex) + u']';
        lParts << lText;
    }
    return lParts.join(QStringLiteral(", "));
}

// The index shown with this text, searched through the whole tree.
QModelIndex find(const QAbstractItemModel* pModel, const QString& pText, const QModelIndex& pParent = {})
{
    for (int lRow = 0; lRow < pModel->rowCount(pParent); ++lRow) {
        const QModelIndex lIndex = pModel->index(lRow, 0, pParent);
        if (lIndex.data().toString() == pText)
            return lIndex;
        if (const QModelIndex lFound = find(pModel, pText, lIndex); lFound.isValid())
            return lFound;
    }
    return {};
}

// Types pName into the name prompt and confirms; a null name cancels it.
void answerNamePrompt(const QString& pName, QString* pShown = nullptr)
{
    whenOpen([=](QWidget* pPrompt) {
        auto* lEdit = pPrompt->findChild<QLineEdit*>();
        QVERIFY(lEdit);
        if (pShown)
            *pShown = lEdit->text();
        if (pName.isNull()) {
            QTest::keyClick(lEdit, Qt::Key_Escape);
            return;
        }
        modal::retype(lEdit, pName);
        auto* lButtons = pPrompt->findChild<QDialogButtonBox*>();
        QVERIFY(lButtons);
        QTest::mouseClick(lButtons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
}

} // namespace

class tst_workspaces : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageAfterLoad();
    void filterKeepsMatchesAndTheirFolders();
    void newWorkplaceAndFolder();
    void newEntryRenameAndDelete();
    void dragAndDropMovesNodes();
    void doubleClickOpensTheService();

  private:
    void load();
    QPushButton* button(const char* pName) { return child<QPushButton>(FWindow.get(), pName); }
    void click(const char* pName);
    void makeCurrent(const QString& pText);

    QTreeView* FTree = nullptr;
    std::unique_ptr<TfrmMain> FWindow;
};

void tst_workspaces::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QStandardPaths::setTestModeEnabled(true); // settings of its own
}

void tst_workspaces::init()
{
    FWindow = std::make_unique<TfrmMain>();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    child<QTabWidget>(FWindow.get(), "PageControl")->setCurrentIndex(0);
    FTree = child<QTreeView>(FWindow.get(), "tvWorkspaces");
}

void tst_workspaces::cleanup()
{
    FWindow.reset();
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
}

// Loads the fixture through the file box and its dialog.
void tst_workspaces::load()
{
    whenOpen([&](QWidget* pChooser) {
        auto* lName = pChooser->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(lName);
        lName->setText(cFixture);
        static_cast<QDialog*>(pChooser)->accept();
    });
    QTest::mouseClick(child<TFileNameEdit>(FWindow.get(), "jvfnedtSAPUILandscape")->button(), Qt::LeftButton);
}

void tst_workspaces::click(const char* pName)
{
    QPushButton* lButton = button(pName);
    QVERIFY2(lButton->isEnabled(), pName);
    QTest::mouseClick(lButton, Qt::LeftButton);
}

void tst_workspaces::makeCurrent(const QString& pText)
{
    const QModelIndex lIndex = find(FTree->model(), pText);
    QVERIFY2(lIndex.isValid(), qPrintable(pText));
    FTree->scrollTo(lIndex);
    QTest::mouseClick(FTree->viewport(), Qt::LeftButton, {}, FTree->visualRect(lIndex).center());
    QCOMPARE(FTree->currentIndex().data().toString(), pText);
}

void tst_workspaces::pageAfterLoad()
{
    // The sample tree: nothing to edit yet.
    for (const char* lName : {"bbtWorkspace_NewWorkplace", "bbtWorkspace_NewFolder", "bbtWorkspace_NewEntry",
                              "bbtWorkspace_Rename", "bbtWorkspace_Delete"})
        QVERIFY2(!button(lName)->isEnabled(), lName);
    QVERIFY(button("bbtWorkspace_Services")->isEnabled());

    load();
    const QAbstractItemModel* lModel = FTree->model();
    QCOMPARE(describe(lModel), QStringLiteral("Local[Production[PRD Production, 9d8e7f60-0000-4000-8000-0000000000ff], "
                                              "Energía[Old systems[QAS Quality]], Launchpad], Other[]"));

    // Folders open as the file says.
    QVERIFY(FTree->isExpanded(find(lModel, "Local")));
    QVERIFY(FTree->isExpanded(find(lModel, "Production")));
    QVERIFY(!FTree->isExpanded(find(lModel, "Energía")));
    QVERIFY(!FTree->isExpanded(find(lModel, "Other")));

    // A resolved item: its service's type and system ID; the service's UUID
    // matches whatever the letter case.
    const QModelIndex lPrd = find(lModel, "PRD Production");
    QCOMPARE(lPrd.data(Qt::ToolTipRole).toString(), QStringLiteral("Type: SAPGUI\nSystem ID: PRD"));
    QVERIFY(!lPrd.data(Qt::FontRole).value<QFont>().italic());
    QCOMPARE(find(lModel, "Launchpad").data(Qt::ToolTipRole).toString(), QStringLiteral("Type: FIORI\nSystem ID: FLP"));
    // An item whose service is not in this file.
    const QModelIndex lMissing = find(lModel, "9d8e7f60-0000-4000-8000-0000000000ff");
    QVERIFY(lMissing.data(Qt::FontRole).value<QFont>().italic());
    QCOMPARE(lMissing.data(Qt::ToolTipRole).toString(), QStringLiteral("Service not in this file"));
    // Hidden nodes are shown, greyed.
    QVERIFY(find(lModel, "Old systems").data(Qt::ForegroundRole).isValid());
    QVERIFY(find(lModel, "QAS Quality").data(Qt::ForegroundRole).isValid());
    QVERIFY(!lPrd.data(Qt::ForegroundRole).isValid());
    // Icons: workspace, folder and item differ.
    const auto lIconKey = [&](const char* pText) {
        return find(lModel, pText).data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
    };
    QVERIFY(!lIconKey("Local").isNull());
    QVERIFY(lIconKey("Local") != lIconKey("Production"));
    QVERIFY(lIconKey("Production") != lIconKey("PRD Production"));

    // Without a current node only New Workplace acts; an item can be
    // deleted but holds nothing and has no name of its own.
    QVERIFY(button("bbtWorkspace_NewWorkplace")->isEnabled());
    QVERIFY(!button("bbtWorkspace_Delete")->isEnabled());
    makeCurrent("PRD Production");
    QVERIFY(button("bbtWorkspace_Delete")->isEnabled());
    for (const char* lName : {"bbtWorkspace_NewFolder", "bbtWorkspace_NewEntry", "bbtWorkspace_Rename"})
        QVERIFY2(!button(lName)->isEnabled(), lName);
    makeCurrent("Production");
    for (const char* lName : {"bbtWorkspace_NewFolder", "bbtWorkspace_NewEntry", "bbtWorkspace_Rename",
                              "bbtWorkspace_Delete"})
        QVERIFY2(button(lName)->isEnabled(), lName);
}

void tst_workspaces::filterKeepsMatchesAndTheirFolders()
{
    load();
    auto* lFilter = child<QLineEdit>(FWindow.get(), "edtWorkspacesFilter");
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case lCases[] = {
        {"müller", "Local[Energía[Old systems[QAS Quality]]]"},    // description, any letter case
        {"flp", "Local[Launchpad]"},                                // system ID
        {"PRODUCTION", "Local[Production[PRD Production]]"},        // service name, not folder name
        {"9d8e7f60", "Local[Production[9d8e7f60-0000-4000-8000-0000000000ff]]"}, // shown serviceid
        {"nothing like it", ""},
    };
    for (const Case& lCase : lCases) {
        lFilter->clear();
        lFilter->insert(QString::fromUtf8(lCase.typed)); // pasted: the test keyboard types ASCII only
        QCOMPARE(describe(FTree->model()), QString::fromUtf8(lCase.shown));
    }
    // Matches inside closed folders are opened; clearing closes them again.
    lFilter->clear();
    QTest::keyClicks(lFilter, QStringLiteral("qas"));
    QVERIFY(FTree->isExpanded(find(FTree->model(), "Energía")));
    lFilter->clear();
    QCOMPARE(FTree->model()->rowCount(), 2);
    QVERIFY(!FTree->isExpanded(find(FTree->model(), "Energía")));
}

void tst_workspaces::newWorkplaceAndFolder()
{
    load();
    // A cancelled prompt, and a blank name, change nothing.
    answerNamePrompt(QString());
    click("bbtWorkspace_NewWorkplace");
    answerNamePrompt(QStringLiteral("   "));
    click("bbtWorkspace_NewWorkplace");
    QCOMPARE(FTree->model()->rowCount(), 2);

    answerNamePrompt(QStringLiteral("Team"));
    click("bbtWorkspace_NewWorkplace");
    QCOMPARE(FTree->model()->rowCount(), 3);
    QCOMPARE(FTree->currentIndex().data().toString(), QStringLiteral("Team"));

    // A folder becomes the last folder of the current one, before its items,
    // and is current and visible even inside a closed folder.
    makeCurrent("Local");
    FTree->collapse(FTree->currentIndex());
    answerNamePrompt(QStringLiteral("Sandbox"));
    click("bbtWorkspace_NewFolder");
    QCOMPARE(describe(FTree->model(), find(FTree->model(), "Local")).section(", ", 3),
             QStringLiteral("Sandbox[], Launchpad"));
    QCOMPARE(FTree->currentIndex().data().toString(), QStringLiteral("Sandbox"));
    QVERIFY(FTree->isExpanded(find(FTree->model(), "Local")));
    QVERIFY(FTree->selectionModel()->isSelected(FTree->currentIndex()));
    QVERIFY(FTree->viewport()->rect().intersects(FTree->visualRect(FTree->currentIndex())));

    // A new folder hidden by the filter clears the filter.
    auto* lFilter = child<QLineEdit>(FWindow.get(), "edtWorkspacesFilter");
    QTest::keyClicks(lFilter, QStringLiteral("prd"));
    makeCurrent("Production");
    answerNamePrompt(QStringLiteral("Empty"));
    click("bbtWorkspace_NewFolder");
    QCOMPARE(lFilter->text(), QString());
    QCOMPARE(FTree->currentIndex().data().toString(), QStringLiteral("Empty"));
}

void tst_workspaces::newEntryRenameAndDelete()
{
    load();
    makeCurrent("Other");

    // The picker: cancelled, then narrowed by the filter and confirmed.
    whenOpen([](QWidget* pPicker) { QTest::mouseClick(child<QPushButton>(pPicker, "bbtCancel"), Qt::LeftButton); });
    click("bbtWorkspace_NewEntry");
    QCOMPARE(describe(FTree->model(), FTree->currentIndex()), QString());

    QStringList lListed;
    whenOpen([&](QWidget* pPicker) {
        auto* lList = child<QTreeView>(pPicker, "lvServices");
        QVERIFY(!child<QPushButton>(pPicker, "bbtOk")->isEnabled());
        QTest::keyClicks(child<QLineEdit>(pPicker, "edtFilter"), QStringLiteral("qas"));
        for (int lRow = 0; lRow < lList->model()->rowCount(); ++lRow)
            lListed << lList->model()->index(lRow, 0).data().toString();
        const QRect lRow = lList->visualRect(lList->model()->index(0, 1));
        QTest::mouseClick(lList->viewport(), Qt::LeftButton, {}, lRow.center());
        QTest::mouseClick(child<QPushButton>(pPicker, "bbtOk"), Qt::LeftButton);
    });
    click("bbtWorkspace_NewEntry");
    QCOMPARE(lListed, QStringList{"QAS Quality"});
    QCOMPARE(describe(FTree->model(), find(FTree->model(), "Other")), QStringLiteral("QAS Quality"));
    QCOMPARE(FTree->currentIndex().parent().data().toString(), QStringLiteral("Other"));

    // Rename: the prompt shows the old name; an unchanged or cancelled name
    // changes nothing.
    makeCurrent("Other");
    QString lShown;
    answerNamePrompt(QStringLiteral("Mine"), &lShown);
    click("bbtWorkspace_Rename");
    QCOMPARE(lShown, QStringLiteral("Other"));
    QCOMPARE(FTree->currentIndex().data().toString(), QStringLiteral("Mine"));

    // Delete asks; No keeps the node, Yes removes it with all it holds and
    // makes its neighbour current.
    makeCurrent("Energía");
    QString lQuestion;
    whenOpen([&](QWidget* pBox) {
        lQuestion = modal::textOf(pBox);
        answer(pBox, QMessageBox::No);
    });
    click("bbtWorkspace_Delete");
    QCOMPARE(lQuestion, QStringLiteral("Delete folder \"Energía\" ?"));
    QVERIFY(find(FTree->model(), "QAS Quality").isValid());
    whenOpen([&](QWidget* pBox) { answer(pBox, QMessageBox::Yes); });
    click("bbtWorkspace_Delete");
    QCOMPARE(describe(FTree->model(), find(FTree->model(), "Local")),
             QStringLiteral("Production[PRD Production, 9d8e7f60-0000-4000-8000-0000000000ff], Launchpad"));
    QCOMPARE(FTree->currentIndex().data().toString(), QStringLiteral("Launchpad"));

    whenOpen([&](QWidget* pBox) {
        lQuestion = modal::textOf(pBox);
        answer(pBox, QMessageBox::Yes);
    });
    click("bbtWorkspace_Delete");
    QCOMPARE(lQuestion, QStringLiteral("Delete item \"Launchpad\" ?"));
    QCOMPARE(FTree->currentIndex().data().toString(), QStringLiteral("Production"));

    makeCurrent("Mine");
    whenOpen([&](QWidget* pBox) {
        lQuestion = modal::textOf(pBox);
        answer(pBox, QMessageBox::Yes);
    });
    click("bbtWorkspace_Delete");
    QCOMPARE(lQuestion, QStringLiteral("Delete workspace \"Mine\" ?"));
    QCOMPARE(FTree->model()->rowCount(), 1);
    QCOMPARE(FTree->currentIndex().data().toString(), QStringLiteral("Local"));
}

// The view's drop hands the model the dragged node's data and the node let
// go on; the same two calls are made here.
void tst_workspaces::dragAndDropMovesNodes()
{
    load();
    QAbstractItemModel* lModel = FTree->model();
    const auto lDrop = [&](const QString& pDragged, const QString& pTarget) {
        std::unique_ptr<QMimeData> lData(lModel->mimeData({find(lModel, pDragged)}));
        if (!lData)
            return false;
        const QModelIndex lTarget = find(lModel, pTarget);
        if (!lModel->canDropMimeData(lData.get(), Qt::MoveAction, -1, -1, lTarget))
            return false;
        return lModel->dropMimeData(lData.get(), Qt::MoveAction, -1, -1, lTarget);
    };
    QVERIFY(lDrop("PRD Production", "Other"));
    QCOMPARE(FTree->currentIndex().data().toString(), QStringLiteral("PRD Production"));
    QCOMPARE(FTree->currentIndex().parent().data().toString(), QStringLiteral("Other"));

    QVERIFY(lDrop("Energía", "Production"));
    QCOMPARE(describe(lModel),
             QStringLiteral("Local[Production[Energía[Old systems[QAS Quality]], 9d8e7f60-0000-4000-8000-0000000000ff], "
                            "Launchpad], Other[PRD Production]"));
    QCOMPARE(FTree->currentIndex().data().toString(), QStringLiteral("Energía"));

    // Refused: onto an item, into itself or below itself, a workspace, and
    // onto the place it already has.
    QVERIFY(!lDrop("Launchpad", "PRD Production"));
    QVERIFY(!lDrop("Production", "Production"));
    QVERIFY(!lDrop("Production", "Old systems"));
    QVERIFY(!lDrop("Other", "Local"));
    QVERIFY(!lDrop("Launchpad", "Local"));
    QCOMPARE(describe(lModel),
             QStringLiteral("Local[Production[Energía[Old systems[QAS Quality]], 9d8e7f60-0000-4000-8000-0000000000ff], "
                            "Launchpad], Other[PRD Production]"));
}

void tst_workspaces::doubleClickOpensTheService()
{
    load();
    const QString lColFile = ColOrderFileFor(QCoreApplication::applicationFilePath());
    const QModelIndex lItem = find(FTree->model(), "Launchpad");
    QString lType;
    int lRow = -1;
    whenOpen([&](QWidget* pWindow) {
        lType = child<QComboBox>(pWindow, "cbxServiceType")->currentText();
        lRow = child<TStringGrid>(pWindow, "sgServices")->row();
        QTest::mouseClick(child<QPushButton>(pWindow, "bbtCancel"), Qt::LeftButton);
    });
    doubleClick(FTree, lItem);
    QFile::remove(lColFile);
    QCOMPARE(lType, QStringLiteral("FIORI"));
    QCOMPARE(lRow, 1);

    // An item whose service is in another file: the window shows all services.
    whenOpen([&](QWidget* pWindow) {
        lType = child<QComboBox>(pWindow, "cbxServiceType")->currentText();
        QTest::mouseClick(child<QPushButton>(pWindow, "bbtCancel"), Qt::LeftButton);
    });
    const QModelIndex lMissing = find(FTree->model(), "9d8e7f60-0000-4000-8000-0000000000ff");
    doubleClick(FTree, lMissing);
    QFile::remove(lColFile);
    QCOMPARE(lType, QStringLiteral("*ALL*"));
}

QTEST_MAIN(tst_workspaces)
#include "tst_workspaces.moc"
