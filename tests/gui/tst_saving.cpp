// Saving from the main window as a user does it: the buttons, the "*" in the
// title, the question before changes are discarded, the backup, saves that
// fail without changing anything, and saves after workspace tree edits and
// service edits that read back to what the window holds.
#include "widgets/Application.h"
#include "widgets/FileNameEdit.h"
#include "widgets/LabeledEdit.h"
#include "widgets/StringGrid.h"
#include "app/WorkspaceTreeModel.h"
#include "app/uMain.h"
#include "model/compare/RecordCompare.h"
#include "model/uTools.h"
#include "services/ColOrder.h"
#include "tst_editors_modal.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace modal;

namespace {

const QByteArray cFixture = "<?xml version=\"1.0\"?>\r\n<Landscape version=\"1\">\r\n"
                            "\t<Routers>\r\n"
                            "\t\t<Router uuid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"R1\" router=\"/H/a\" x=\"1\"/>\r\n"
                            "\t\t<Router uuid=\"aaaaaaaa-0000-4000-8000-000000000002\" name=\"R2\" router=\"/H/b\"/>\r\n"
                            "\t</Routers>\r\n"
                            "</Landscape>\r\n";
const QByteArray cWithoutR2 = "<?xml version=\"1.0\"?>\r\n<Landscape version=\"1\">\r\n"
                              "\t<Routers>\r\n"
                              "\t\t<Router uuid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"R1\" router=\"/H/a\" x=\"1\"/>\r\n"
                              "\t</Routers>\r\n"
                              "</Landscape>\r\n";

// Workspace trees with folders two levels deep, an item whose service lives
// in another file, an unknown attribute on a workspace and on an item, a
// comment, and a service with a memo and an unknown attribute of its own.
const QByteArray cTrees = R"(<?xml version="1.0" encoding="UTF-8"?>
<Landscape version="1">
	<!-- kept as it is -->
	<Workspaces>
		<Workspace uuid="0c1b2a39-0000-4000-8000-000000000001" name="Local" expanded="1" color="blue">
			<Node uuid="0c1b2a39-0000-4000-8000-000000000011" name="Production" expanded="1">
				<Item uuid="0c1b2a39-0000-4000-8000-000000000101" serviceid="5b1f6c0e-0000-4000-8000-000000000001"/>
				<Item uuid="0c1b2a39-0000-4000-8000-000000000102" serviceid="5b1f6c0e-0000-4000-8000-000000000002"/>
			</Node>
			<Node uuid="0c1b2a39-0000-4000-8000-000000000012" name="Old">
				<Node uuid="0c1b2a39-0000-4000-8000-000000000013" name="Archive">
					<Item uuid="0c1b2a39-0000-4000-8000-000000000103" serviceid="5b1f6c0e-0000-4000-8000-000000000003" note="keep"/>
				</Node>
			</Node>
			<Item uuid="0c1b2a39-0000-4000-8000-000000000104" serviceid="9d8e7f60-0000-4000-8000-0000000000ff"/>
		</Workspace>
	</Workspaces>
	<Services>
		<Service type="SAPGUI" uuid="5b1f6c0e-0000-4000-8000-000000000001" name="PRD" systemid="PRD" server="prd:3200"/>
		<Service type="SAPGUI" uuid="5b1f6c0e-0000-4000-8000-000000000002" name="QAS" systemid="QAS" server="qas:3200" wan="1" shade="x">
			<Memo>Test &amp; quality</Memo>
		</Service>
		<Service type="SAPGUI" uuid="5b1f6c0e-0000-4000-8000-000000000003" name="DEV" systemid="DEV" server="dev:3200"/>
	</Services>
</Landscape>
)";

QByteArray contentOf(const QString& pFile)
{
    QFile lFile(pFile);
    return lFile.open(QIODevice::ReadOnly) ? lFile.readAll() : QByteArray("(missing)");
}

void writeFile(const QString& pFile, const QByteArray& pBytes)
{
    QFile lFile(pFile);
    QVERIFY(lFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lFile.write(pBytes);
}

void clickButton(QWidget* pParent, const char* pName)
{
    auto* lButton = pParent->findChild<QPushButton*>(pName);
    if (!lButton)
        qFatal("no button %s", pName);
    QTest::mouseClick(lButton, Qt::LeftButton);
}

// Types pName into the next file dialog and confirms it; pThen runs on the
// window that opens after it.
void chooseFile(const QString& pName, Step pThen = nullptr)
{
    whenOpen([pName, pThen](QWidget* pDialog) {
        auto* lDialog = qobject_cast<QFileDialog*>(pDialog);
        QVERIFY(lDialog);
        auto* lName = lDialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(lName);
        // The dialog selects its proposed name once it has read the folder;
        // let it do so before the name is typed over it.
        QTest::qWait(200);
        lName->setText(pName);
        if (pThen)
            whenOpen(pThen);
        static_cast<QDialog*>(lDialog)->accept();
    });
}

template <class T> T* child(QWidget* pParent, const char* pName)
{
    auto* lFound = pParent->findChild<T*>(QLatin1String(pName));
    if (!lFound)
        qFatal("no control named %s", pName);
    return lFound;
}

// The tree as shown: a workspace or folder as name[children], an item as its
// text, siblings separated by ", ".
QString describe(const QAbstractItemModel* pModel, const QModelIndex& pParent = {})
{
    QStringList lParts;
    for (int lRow = 0; lRow < pModel->rowCount(pParent); ++lRow) {
        const QModelIndex lIndex = pModel->index(lRow, 0, pParent);
        QString lText = lIndex.data().toString();
        if (lIndex.data(TWorkspaceTreeModel::KindRole).toInt() != static_cast<int>(tyTreeKind::Item))
            lText += u'[' + describe(pModel, lIndex) + u']';
        lParts << lText;
    }
    return lParts.join(QStringLiteral(", "));
}

// The trees as read from a file: folders by name, items by the end of their
// serviceid.
template <class NodeLike> QString describeRecords(const std::vector<NodeLike>& pNodes);
QString describeChildren(const std::vector<tyNode>& pNodes, const std::vector<tyItem>& pItems)
{
    QStringList lParts;
    if (!pNodes.empty())
        lParts << describeRecords(pNodes);
    for (const tyItem& lItem : pItems)
        lParts << QString::fromStdString(lItem.ServiceID).right(3);
    return lParts.join(QStringLiteral(", "));
}
template <class NodeLike> QString describeRecords(const std::vector<NodeLike>& pNodes)
{
    QStringList lParts;
    for (const NodeLike& lNode : pNodes)
        lParts << QString::fromStdString(lNode.Name) + u'[' + describeChildren(lNode.Node, lNode.Item) + u']';
    return lParts.join(QStringLiteral(", "));
}

// True when both landscapes hold the same trees, every field and flag.
bool sameTrees(const tyLandscape& pA, const tyLandscape& pB)
{
    if (pA.Workspaces.size() != pB.Workspaces.size())
        return false;
    for (std::size_t i = 0; i < pA.Workspaces.size(); ++i)
        if (!SameTree(pA.Workspaces[i], pB.Workspaces[i]))
            return false;
    return true;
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

// Types pName into the next name prompt and confirms it.
void answerNamePrompt(const QString& pName)
{
    whenOpen([=](QWidget* pPrompt) {
        auto* lEdit = pPrompt->findChild<QLineEdit*>();
        QVERIFY(lEdit);
        retype(lEdit, pName);
        auto* lButtons = pPrompt->findChild<QDialogButtonBox*>();
        QVERIFY(lButtons);
        QTest::mouseClick(lButtons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
}

// pBytes as lines, for comparing a file line by line.
QList<QByteArray> linesOf(const QByteArray& pBytes)
{
    return pBytes.split('\n');
}

} // namespace

class tst_saving : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveWritesOnlyTheChangeAndKeepsABackup();
    void saveAsMakesTheNewFileTheOpenOne();
    void questionBeforeChangesAreDiscarded();
    void fileChangedOnDiskIsNotOverwrittenOnNo();
    void failedSaveChangesNothing();
    void cutShortFileWarnsAndAsksBeforeSaving();
    void longNameTellsTheBackupsName();
    void saveAfterTreeEditsReadsBack();
    void saveAfterServiceEditChangesOnlyItsTag();

  private:
    void load(const QString& pFile, Step pThen = nullptr);
    void removeSecondRouter();
    void makeCurrent(QTreeView* pTree, const QString& pText);
    void clickEnabled(const char* pName);
    // The title without the file's name: "*" and the application's title.
    QString title() const
    {
        QString lTitle = FWindow->windowTitle();
        const qsizetype lDash = lTitle.indexOf(QStringLiteral(" - "));
        if (lDash >= 0)
            lTitle.remove(lTitle.startsWith(u'*') ? 1 : 0, lDash + 3 - (lTitle.startsWith(u'*') ? 1 : 0));
        return lTitle;
    }

    QTemporaryDir FDir;
    QString FFile;
    std::unique_ptr<TfrmMain> FWindow;
};

void tst_saving::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QStandardPaths::setTestModeEnabled(true); // settings of its own
    QVERIFY(FDir.isValid());
    TApplication::setTitle(QStringLiteral("Editor"));
}

void tst_saving::init()
{
    FFile = FDir.filePath(QStringLiteral("SAPUILandscape.xml"));
    QFile::remove(FFile + ".bak");
    writeFile(FFile, cFixture);
    FWindow = std::make_unique<TfrmMain>();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void tst_saving::cleanup()
{
    QFile::remove(ColOrderFileFor(QCoreApplication::applicationFilePath()));
    if (FWindow)
        FWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    FWindow.reset();
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
}

void tst_saving::load(const QString& pFile, Step pThen)
{
    chooseFile(pFile, pThen);
    QTest::mouseClick(FWindow->findChild<TFileNameEdit*>("jvfnedtSAPUILandscape")->button(), Qt::LeftButton);
}

void tst_saving::removeSecondRouter()
{
    auto* lGrid = FWindow->findChild<TStringGrid*>("sgRouters");
    FWindow->findChild<QTabWidget*>("PageControl")->setCurrentWidget(lGrid->parentWidget());
    const QModelIndex lCell = lGrid->model()->index(2 - lGrid->fixedRows(), 1);
    QTest::mouseClick(lGrid->viewport(), Qt::LeftButton, {}, lGrid->visualRect(lCell).center());
    whenOpen([](QWidget* pBox) { answer(pBox, QMessageBox::Yes); });
    clickButton(FWindow.get(), "bbtRoutersRemove");
    QCOMPARE(lGrid->rowCount(), 2);
}

void tst_saving::saveWritesOnlyTheChangeAndKeepsABackup()
{
    load(FFile);
    QCOMPARE(title(), QStringLiteral("Editor"));
    removeSecondRouter();
    QCOMPARE(title(), QStringLiteral("*Editor"));
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    QTest::keyClick(FWindow.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(contentOf(FFile), cWithoutR2);
    QCOMPARE(contentOf(FFile + ".bak"), cFixture);
    QCOMPARE(title(), QStringLiteral("Editor"));
    // A second save leaves the backup of the file as it was loaded.
    clickButton(FWindow.get(), "bbtSave");
    QCOMPARE(contentOf(FFile + ".bak"), cFixture);
}

void tst_saving::saveAsMakesTheNewFileTheOpenOne()
{
    load(FFile);
    removeSecondRouter();
    const QString lOther = FDir.filePath(QStringLiteral("copy.xml"));
    chooseFile(lOther);
    clickButton(FWindow.get(), "bbtSaveAs");
    QCOMPARE(contentOf(lOther), cWithoutR2);
    QCOMPARE(contentOf(FFile), cFixture);
    QCOMPARE(FWindow->findChild<TFileNameEdit*>("jvfnedtSAPUILandscape")->text(), lOther);
    QCOMPARE(title(), QStringLiteral("Editor"));
}

void tst_saving::questionBeforeChangesAreDiscarded()
{
    load(FFile);
    removeSecondRouter();
    // Cancel: the window stays, with its changes.
    QString lAsked;
    whenOpen([&](QWidget* pBox) {
        lAsked = textOf(pBox);
        answer(pBox, QMessageBox::Cancel);
    });
    FWindow->close();
    QCOMPARE(lAsked, QStringLiteral("Save changes to SAPUILandscape.xml ?"));
    QVERIFY(FWindow->isVisible());
    // Loading again and answering No discards the change.
    load(FFile, [](QWidget* pBox) { answer(pBox, QMessageBox::No); });
    QCOMPARE(FWindow->findChild<TStringGrid*>("sgRouters")->rowCount(), 3);
    QCOMPARE(title(), QStringLiteral("Editor"));
    // Without changes no question is asked.
    FWindow->close();
    QVERIFY(!FWindow->isVisible());
    QCOMPARE(contentOf(FFile), cFixture);
}

void tst_saving::fileChangedOnDiskIsNotOverwrittenOnNo()
{
    load(FFile);
    removeSecondRouter();
    const QByteArray lOther = cFixture + "<!-- edited elsewhere -->\r\n";
    writeFile(FFile, lOther);
    QString lAsked;
    whenOpen([&](QWidget* pBox) {
        lAsked = textOf(pBox);
        answer(pBox, QMessageBox::No);
    });
    clickButton(FWindow.get(), "bbtSave");
    QCOMPARE(lAsked, QStringLiteral("The file has changed on disk since it was loaded. Overwrite it ?"));
    QCOMPARE(contentOf(FFile), lOther);
    QCOMPARE(title(), QStringLiteral("*Editor"));
}

void tst_saving::failedSaveChangesNothing()
{
    load(FFile);
    removeSecondRouter();
    // A name inside a file cannot be created, whoever runs the test.
    const QString lImpossible = FFile + QStringLiteral("/inside.xml");
    QString lError;
    chooseFile(lImpossible, [&](QWidget* pBox) {
        lError = textOf(pBox);
        answer(pBox, QMessageBox::Ok);
    });
    clickButton(FWindow.get(), "bbtSaveAs");
    QVERIFY2(lError.contains(QStringLiteral("Cannot save")), qPrintable(lError));
    QCOMPARE(contentOf(FFile), cFixture);
    QCOMPARE(title(), QStringLiteral("*Editor"));
    QCOMPARE(FWindow->findChild<TFileNameEdit*>("jvfnedtSAPUILandscape")->text(), FFile);
}

// A file that ends before its root element is closed loads with a warning;
// Save asks first, and a change another program makes while that question
// is open stops the save.
void tst_saving::cutShortFileWarnsAndAsksBeforeSaving()
{
    const QByteArray lCut = cFixture.left(cFixture.indexOf("</Landscape>"));
    writeFile(FFile, lCut);
    QString lWarning;
    load(FFile, [&](QWidget* pBox) {
        lWarning = textOf(pBox);
        answer(pBox, QMessageBox::Ok);
    });
    QCOMPARE(lWarning, QStringLiteral("SAPUILandscape.xml is cut short or not well formed after line 6: records "
                                      "after that point may be missing"));
    removeSecondRouter();
    QString lAsked;
    whenOpen([&](QWidget* pBox) {
        lAsked = textOf(pBox);
        answer(pBox, QMessageBox::No);
    });
    clickButton(FWindow.get(), "bbtSave");
    QCOMPARE(lAsked, QStringLiteral("SAPUILandscape.xml was not well formed when it was read. Saving keeps its "
                                    "broken end as it is. Save anyway ?"));
    QCOMPARE(contentOf(FFile), lCut);

    const QByteArray lTheirs = lCut + "<!-- theirs -->";
    QString lError;
    whenOpen([&](QWidget* pBox) {
        writeFile(FFile, lTheirs);
        // The error box opens after this question has gone.
        poll(pBox, false, nullptr, false,
             [&](QWidget* pError) {
                 lError = textOf(pError);
                 answer(pError, QMessageBox::Ok);
             },
             500);
        answer(pBox, QMessageBox::Yes);
    });
    clickButton(FWindow.get(), "bbtSave");
    QVERIFY2(lError.contains(QStringLiteral("was changed by another program while saving; nothing was written")),
             qPrintable(lError));
    QCOMPARE(contentOf(FFile), lTheirs);
    QCOMPARE(title(), QStringLiteral("*Editor"));
}

// A name of 253 bytes leaves no room for ".bak": the window says which name
// the backup got.
void tst_saving::longNameTellsTheBackupsName()
{
    const QString lLong = FDir.filePath(QString(249, u'L') + QStringLiteral(".xml"));
    writeFile(lLong, cFixture);
    load(lLong);
    removeSecondRouter();
    QString lTold;
    whenOpen([&](QWidget* pBox) {
        lTold = textOf(pBox);
        answer(pBox, QMessageBox::Ok);
    });
    clickButton(FWindow.get(), "bbtSave");
    const QString lBackup = QString(249, u'L') + QStringLiteral(".x.bak");
    QCOMPARE(lTold, QStringLiteral("The backup of the old file was saved as %1.").arg(lBackup));
    QCOMPARE(contentOf(FDir.filePath(lBackup)), cFixture);
    QCOMPARE(contentOf(lLong), cWithoutR2);
}

void tst_saving::makeCurrent(QTreeView* pTree, const QString& pText)
{
    const QModelIndex lIndex = find(pTree->model(), pText);
    QVERIFY2(lIndex.isValid(), qPrintable(pText));
    pTree->scrollTo(lIndex);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualRect(lIndex).center());
    QCOMPARE(pTree->currentIndex().data().toString(), pText);
}

void tst_saving::clickEnabled(const char* pName)
{
    auto* lButton = child<QPushButton>(FWindow.get(), pName);
    QVERIFY2(lButton->isEnabled(), pName);
    QTest::mouseClick(lButton, Qt::LeftButton);
}

// New folder, rename, delete and a drop through the window, then two saves:
// each reads back to the trees the window holds, and everything outside the
// changed elements keeps its bytes.
void tst_saving::saveAfterTreeEditsReadsBack()
{
    writeFile(FFile, cTrees);
    load(FFile);
    child<QTabWidget>(FWindow.get(), "PageControl")->setCurrentIndex(0);
    auto* lTree = child<QTreeView>(FWindow.get(), "tvWorkspaces");

    makeCurrent(lTree, "Production");
    answerNamePrompt(QStringLiteral("Sandbox"));
    clickEnabled("bbtWorkspace_NewFolder");
    makeCurrent(lTree, "Old");
    answerNamePrompt(QStringLiteral("Legacy & <older>"));
    clickEnabled("bbtWorkspace_Rename");
    makeCurrent(lTree, "QAS");
    whenOpen([](QWidget* pBox) { answer(pBox, QMessageBox::Yes); });
    clickEnabled("bbtWorkspace_Delete");
    // The view's drop: the dragged node's data handed to the node let go on.
    QAbstractItemModel* lModel = lTree->model();
    std::unique_ptr<QMimeData> lData(lModel->mimeData({find(lModel, "PRD")}));
    QVERIFY(lModel->dropMimeData(lData.get(), Qt::MoveAction, -1, -1, find(lModel, "Archive")));
    QCOMPARE(title(), QStringLiteral("*Editor"));

    const QString lShown = QStringLiteral("Local[Production[Sandbox[]], Legacy & <older>[Archive[DEV, PRD]], "
                                          "9d8e7f60-0000-4000-8000-0000000000ff]");
    QCOMPARE(describe(lModel), lShown);
    clickEnabled("bbtSave");
    QCOMPARE(title(), QStringLiteral("Editor"));
    const QByteArray lSaved = contentOf(FFile);
    tyLandscape lRead = LoadLandscape(FFile.toStdString());
    QCOMPARE(describeRecords(lRead.Workspaces), QStringLiteral("Local[Production[Sandbox[]], Legacy & <older>[Archive["
                                                               "003, 001]], 0ff]"));
    QVERIFY(sameTrees(lRead, FWindow->Landscape()));
    // The changed elements only: the folder's new name written escaped, the
    // moved item gone from Production with its line, the deleted one too;
    // every other line of the file is still there.
    QVERIFY2(lSaved.contains("name=\"Legacy &amp; &lt;older&gt;\">\n"), lSaved.constData());
    // The new folder on a line of its own, indented as a child of Production.
    const qsizetype lNew = lSaved.indexOf("\n\t\t\t\t<Node uuid=\"");
    QVERIFY(lNew > lSaved.indexOf("name=\"Production\""));
    QVERIFY(lSaved.mid(lNew).contains("\" name=\"Sandbox\"/>\n\t\t\t</Node>\n"));
    const QList<QByteArray> lSavedLines = linesOf(lSaved);
    for (const QByteArray& lLine : linesOf(cTrees)) {
        const bool lChanged =
            lLine.contains("name=\"Old\"") || lLine.contains("000000000101") || lLine.contains("000000000102");
        QVERIFY2(lSavedLines.contains(lLine) != lChanged, lLine.constData());
    }
    QVERIFY(lSavedLines.contains("\t\t\t\t\t<Item uuid=\"0c1b2a39-0000-4000-8000-000000000101\" "
                                 "serviceid=\"5b1f6c0e-0000-4000-8000-000000000001\"/>"));
    // The whole of everything after the trees, services and memo included.
    const qsizetype lTail = cTrees.indexOf("\t</Workspaces>");
    QVERIFY(lSaved.endsWith(cTrees.mid(lTail)));
    QVERIFY(lSaved.startsWith(cTrees.left(cTrees.indexOf("\t\t<Workspace "))));

    // A second round of edits on top of the saved file: the records the first
    // save wrote or moved must still be known as the elements now on disk.
    makeCurrent(lTree, "Sandbox");
    answerNamePrompt(QStringLiteral("Scratch"));
    clickEnabled("bbtWorkspace_Rename");
    makeCurrent(lTree, "DEV");
    whenOpen([](QWidget* pBox) { answer(pBox, QMessageBox::Yes); });
    clickEnabled("bbtWorkspace_Delete");
    clickEnabled("bbtSave");
    QCOMPARE(title(), QStringLiteral("Editor"));
    lRead = LoadLandscape(FFile.toStdString());
    QCOMPARE(describeRecords(lRead.Workspaces), QStringLiteral("Local[Production[Scratch[]], Legacy & <older>[Archive["
                                                               "001]], 0ff]"));
    QVERIFY(sameTrees(lRead, FWindow->Landscape()));
    // Against the first save: the renamed folder's tag and the deleted item's
    // line, nothing else.
    QList<QByteArray> lExpected = lSavedLines;
    QVERIFY(lExpected.removeIf([](const QByteArray& pLine) { return pLine.contains("000000000103"); }) == 1);
    for (QByteArray& lLine : lExpected)
        lLine.replace("name=\"Sandbox\"", "name=\"Scratch\"");
    QCOMPARE(linesOf(contentOf(FFile)), lExpected);
}

// A service changed in the services window through its editor dialog: the
// save rewrites that service's start tag and nothing else, its memo and
// unknown attribute included.
void tst_saving::saveAfterServiceEditChangesOnlyItsTag()
{
    writeFile(FFile, cTrees);
    load(FFile);
    whenOpen([](QWidget* pWindow) {
        auto* lGrid = child<TStringGrid>(pWindow, "sgServices");
        // The second row, in the first column shown.
        const QRect lCell = lGrid->visualRect(lGrid->model()->index(1, lGrid->columnOrder().front()));
        QTest::mouseClick(lGrid->viewport(), Qt::LeftButton, {}, lCell.center());
        QCOMPARE(lGrid->cell(21, lGrid->row()), QStringLiteral("QAS"));
        whenOpen([](QWidget* pDialog) {
            retype(child<TLabeledEdit>(pDialog, "ledtServer")->edit(), QStringLiteral("qas2:3201"));
            retype(child<TLabeledEdit>(pDialog, "ledtSNCname")->edit(), QStringLiteral("p:CN=QAS"));
            auto* lOk = child<QPushButton>(pDialog, "bbtOk");
            QVERIFY(lOk->isEnabled());
            QTest::mouseClick(lOk, Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(pWindow, "bbtServicessEdit"), Qt::LeftButton);
        QCOMPARE(lGrid->cell(30, lGrid->row()), QStringLiteral("qas2:3201"));
        QTest::mouseClick(child<QPushButton>(pWindow, "bbtCancel"), Qt::LeftButton);
    });
    clickEnabled("bbtWorkspace_Services");
    QCOMPARE(title(), QStringLiteral("*Editor"));
    clickEnabled("bbtSave");
    QCOMPARE(title(), QStringLiteral("Editor"));

    // Line by line: only the service's start tag differs, its known attribute
    // changed in place and the new one appended after the unknown one.
    const QList<QByteArray> lBefore = linesOf(cTrees);
    const QList<QByteArray> lAfter = linesOf(contentOf(FFile));
    QCOMPARE(lAfter.size(), lBefore.size());
    const qsizetype lChanged = lBefore.indexOf(
        "\t\t<Service type=\"SAPGUI\" uuid=\"5b1f6c0e-0000-4000-8000-000000000002\" name=\"QAS\" systemid=\"QAS\" "
        "server=\"qas:3200\" wan=\"1\" shade=\"x\">");
    QVERIFY(lChanged > 0);
    for (qsizetype i = 0; i < lBefore.size(); ++i)
        if (i != lChanged)
            QCOMPARE(lAfter[i], lBefore[i]);
    QCOMPARE(lAfter[lChanged],
             QByteArray("\t\t<Service type=\"SAPGUI\" uuid=\"5b1f6c0e-0000-4000-8000-000000000002\" name=\"QAS\" "
                        "systemid=\"QAS\" server=\"qas2:3201\" wan=\"1\" shade=\"x\" sncname=\"p:CN=QAS\">"));

    const tyLandscape lRead = LoadLandscape(FFile.toStdString());
    QCOMPARE(lRead.Services.size(), std::size_t(3));
    const tyService& lQas = lRead.Services[1];
    QCOMPARE(lQas.Server, std::string("qas2:3201"));
    QVERIFY(lQas.hasSNCname);
    QCOMPARE(lQas.SNCname, std::string("p:CN=QAS"));
    QCOMPARE(lQas.Memo, std::string("Test & quality"));
    for (std::size_t i = 0; i < lRead.Services.size(); ++i)
        QVERIFY2(SameRecord(lRead.Services[i], FWindow->Landscape().Services[i]), qPrintable(QString::number(i)));
}

QTEST_MAIN(tst_saving)
#include "tst_saving.moc"
