// A local landscape over a global one in the main window: the include's
// status below the Include grid and as its row's tooltip, the global
// records in grey after the local ones (copy only), the pickers, the
// verification across both files, the services window, and the "Include
// locations" dialog.
#include "tst_editors_modal.h"

#include "app/uMain.h"
#include "services/ColumnLayout.h"
#include "services/ServiceColumns.h"
#include "widgets/Application.h"
#include "widgets/LabeledEdit.h"
#include "widgets/StringGrid.h"
#include "widgets/StringGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

using modal::whenOpen;

namespace {

// The global file has one message server, one router, two services and one workspace whose item
// names GLB. It has no includes of its own. Its service PRD old shares its UUID with the local
// service PRD, and the local workspace item names GLB, which only this file defines.
const char* const cGlobal =
    "<Landscape>\n"
    "<Messageservers>\n"
    "<Messageserver uuid=\"11111111-1111-4111-8111-111111111111\" name=\"PRD\" host=\"prd\" port=\"3600\"/>\n"
    "</Messageservers>\n"
    "<Routers><Router uuid=\"aaaaaaaa-0000-4000-8000-000000000009\" name=\"GR\" router=\"/H/g\"/></Routers>\n"
    "<Services>\n"
    "<Service type=\"SAPGUI\" uuid=\"22222222-2222-4222-8222-222222222222\" name=\"PRD old\" "
    "server=\"h:3200\"/>\n"
    "<Service type=\"SAPGUI\" uuid=\"55555555-5555-4555-8555-555555555555\" name=\"GLB\" systemid=\"GLB\" "
    "server=\"g:3200\"/>\n"
    "</Services>\n"
    "<Workspaces><Workspace uuid=\"77777777-7777-4777-8777-777777777771\" name=\"Global\">\n"
    "<Item uuid=\"77777777-7777-4777-8777-777777777772\" "
    "serviceid=\"55555555-5555-4555-8555-555555555555\"/>\n"
    "</Workspace></Workspaces>\n"
    "</Landscape>\n";

// The local file: its own message server, a service on the global one and
// one that shares a UUID with a global service.
const char* const cLocal =
    "<Landscape version=\"1\">\n"
    "<Includes><Include url=\"%1\" index=\"0\" description=\"SAP Reserved\"/></Includes>\n"
    "<Messageservers>\n"
    "<Messageserver uuid=\"33333333-3333-4333-8333-333333333333\" name=\"DEV\" host=\"dev\" port=\"3600\"/>\n"
    "</Messageservers>\n"
    "<Services>\n"
    "<Service type=\"SAPGUI\" uuid=\"22222222-2222-4222-8222-222222222222\" name=\"PRD\" "
    "msid=\"11111111-1111-4111-8111-111111111111\" server=\"PUBLIC\"/>\n"
    "<Service type=\"SAPGUI\" uuid=\"44444444-4444-4444-8444-444444444444\" name=\"DEV\" "
    "msid=\"33333333-3333-4333-8333-333333333333\" server=\"PUBLIC\"/>\n"
    "</Services>\n"
    "<Workspaces><Workspace uuid=\"66666666-6666-4666-8666-666666666661\" name=\"Local\">\n"
    "<Item uuid=\"66666666-6666-4666-8666-666666666662\" "
    "serviceid=\"55555555-5555-4555-8555-555555555555\"/>\n"
    "</Workspace></Workspaces>\n"
    "</Landscape>\n";

// Looks up a named descendant of pParent with type T. A missing name calls qFatal, which aborts
// the whole test run rather than failing one test, so a renamed control stops every later test
// too.
template <class T> T* child(QObject* pParent, const char* pName)
{
    auto* lChild = pParent->findChild<T*>(QString::fromLatin1(pName));
    if (!lChild)
        qFatal("no control %s", pName);
    return lChild;
}

// pRow counts the grid's fixed header rows, while the model does not. With one fixed row, grid row
// 2 is model row 1. The tooltip is read from column 0.
QString tipOf(TStringGrid* pGrid, int pRow)
{
    return pGrid->model()->index(pRow - pGrid->fixedRows(), 0).data(Qt::ToolTipRole).toString();
}

} // namespace

// QtTest runs the private slots in declaration order, with init before and cleanup after each one.
// Every test therefore starts on a fresh main window. The test that stores a location mapping is
// declared last, so the mapping it keeps cannot reach the tests before it.
class tst_includes : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void localOverGlobal();
    void copyOfAnIncludedRecordIsOwn();
    void verificationAcrossFiles();
    void workspaceItemsAndNewEntry();
    void serviceEditorListsIncludedRecords();
    void servicesWindowShowsIncludedServices();
    void itemOnAnIncludedServiceOpensItsRow();
    void locationsDialogMapsWindowsPaths();

  private:
    void writeFile(const QString& pName, const QByteArray& pText);
    void open(const QString& pName);
    void clickRow(TStringGrid* pGrid, int pRow, int pColumn = 1);

    // Serves as the settings folder for the whole run. It outlives every test, so settings written
    // by one test stay for the tests after it.
    QTemporaryDir FConfig;
    // Holds global.xml and local.xml. global.xml is written once per run, and local.xml is written
    // again before each test.
    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FWindow;
};

void tst_includes::initTestCase()
{
    // The include locations live in the user's settings: these tests keep theirs apart.
    QVERIFY(FConfig.isValid());
    // Set in initTestCase, before init creates any TfrmMain, so every window reads and writes its
    // settings in FConfig.
    qputenv("XDG_CONFIG_HOME", FConfig.path().toLocal8Bit());
    QVERIFY(FDir.isValid());
    // localOverGlobal overwrites this file and writes cGlobal back at its end, so the tests after
    // it read the original text.
    writeFile("global.xml", cGlobal);
}

void tst_includes::init()
{
    // %1 becomes the include url, here the relative name global.xml. It is rewritten before each
    // test because locationsDialogMapsWindowsPaths replaces it with a drive path.
    writeFile("local.xml", QString::fromLatin1(cLocal).arg(QStringLiteral("global.xml")).toUtf8());
    FWindow = std::make_unique<TfrmMain>();
    FWindow->show();
    // Waits until the window is shown on screen, so later mouse clicks reach mapped widgets.
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void tst_includes::cleanup()
{
    FWindow.reset();
    // Polls until every top-level widget is gone, including dialogs deleted later through the
    // event loop. A window a test left open then fails that test instead of leaking into the next
    // one.
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
}

void tst_includes::writeFile(const QString& pName, const QByteArray& pText)
{
    QFile lFile(FDir.filePath(pName));
    // Truncate matters when a shorter text replaces a longer one, such as "no landscape at all"
    // over cGlobal. A failed QVERIFY here returns only from this helper.
    QVERIFY(lFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lFile.write(pText);
}

void tst_includes::open(const QString& pName)
{
    FWindow->OpenLandscapeFile(FDir.filePath(pName));
    // Services holds the file's own records only. Both variants of local.xml define two, and the
    // two global services must not be added to that list.
    QCOMPARE(FWindow->Landscape().Services.size(), std::size_t(2));
}

void tst_includes::clickRow(TStringGrid* pGrid, int pRow, int pColumn)
{
    // modelRowOf maps the grid row to its model row. The helper then clicks the centre of that
    // cell and checks that the grid's current row followed the click.
    const QModelIndex lCell = pGrid->model()->index(pGrid->gridModel()->modelRowOf(pRow), pColumn);
    QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {}, pGrid->visualRect(lCell).center());
    QCOMPARE(pGrid->row(), pRow);
}

void tst_includes::localOverGlobal()
{
    open("local.xml");
    auto* lStatus = child<TStringGrid>(FWindow.get(), "sgIncludeStatus");
    // cell takes the column first. The status grid has a header row plus one row per include.
    // Column 0 holds the url as written, column 1 the path it resolved to, and column 2 the result
    // of the read.
    QCOMPARE(lStatus->rowCount(), 2);
    QCOMPARE(lStatus->cell(0, 1), QStringLiteral("global.xml"));
    QCOMPARE(lStatus->cell(1, 1), FDir.filePath("global.xml"));
    const QString lRead = QStringLiteral(
        "read: 2 services, 1 message servers, 1 routers, 0 LDAP entries, 1 workspaces, 0 includes");
    // The counts are those of cGlobal: two services, one message server, one router, no LDAP
    // entries, one workspace and no includes.
    QCOMPARE(lStatus->cell(2, 1), lRead);
    // The Include grid keeps its columns; the status is the row's tooltip.
    auto* lIncludes = child<TStringGrid>(FWindow.get(), "sgIncludes");
    QCOMPARE(lIncludes->colCount(), 4);
    // Grid row 1 is the single include, just below the header.
    QCOMPARE(tipOf(lIncludes, 1), lRead);

    // The global message server after the local one, grey, with its file.
    auto* lServers = child<TStringGrid>(FWindow.get(), "sgMessageServers");
    // Three rows: the header, the local DEV and the global PRD. greyRowsFrom names the first grey
    // grid row.
    QCOMPARE(lServers->rowCount(), 3);
    QCOMPARE(lServers->cell(1, 1), QStringLiteral("DEV"));
    QCOMPARE(lServers->cell(1, 2), QStringLiteral("PRD"));
    QCOMPARE(lServers->gridModel()->greyRowsFrom(), 2);
    QCOMPARE(tipOf(lServers, 2), QStringLiteral("from global.xml"));
    QVERIFY(tipOf(lServers, 1).isEmpty());
    // The included server appears in the grid but stays out of the file's own list, which still
    // has one entry.
    QCOMPARE(FWindow->Landscape().MessageServers.size(), std::size_t(1));

    // Edit and Remove only on the file's own rows; Copy on both.
    auto* lPages = child<QTabWidget>(FWindow.get(), "PageControl");
    // Shows the page so its grid and buttons can take clicks. Grid row 2 is the global server.
    lPages->setCurrentWidget(child<QWidget>(FWindow.get(), "tshMessageServers"));
    clickRow(lServers, 2);
    QVERIFY(!child<QPushButton>(FWindow.get(), "bbtMessageServersEdit")->isEnabled());
    QVERIFY(!child<QPushButton>(FWindow.get(), "bbtMessageServersRemove")->isEnabled());
    QVERIFY(child<QPushButton>(FWindow.get(), "bbtMessageServersCopy")->isEnabled());
    clickRow(lServers, 1);
    QVERIFY(child<QPushButton>(FWindow.get(), "bbtMessageServersEdit")->isEnabled());
    QVERIFY(child<QPushButton>(FWindow.get(), "bbtMessageServersRemove")->isEnabled());

    // The router picker of the message server editor lists the global router
    // with its file.
    QString lPickerLines;
    // Queued before the click, because the editor runs modally and the click returns only after
    // the editor has closed.
    whenOpen([&](QWidget* pDialog) {
        auto* lRouter = child<QComboBox>(pDialog, "cbxRouter");
        for (int i = 0; i < lRouter->count(); ++i)
            lPickerLines += lRouter->itemText(i).simplified() + QLatin1Char('\n');
        // Closing the editor lets the Edit click return. poll's own reject only covers a step that
        // stops half-way.
        static_cast<QDialog*>(pDialog)->reject();
    });
    QTest::mouseClick(child<QPushButton>(FWindow.get(), "bbtMessageServersEdit"), Qt::LeftButton);
    // simplified collapses runs of whitespace in each item, so spacing in the picker text does not
    // affect the match.
    QVERIFY2(lPickerLines.contains(QStringLiteral("GR (from global.xml)")), qPrintable(lPickerLines));

    // A changed include is read again on "Reload includes".
    writeFile("global.xml", "no landscape at all");
    QTest::mouseClick(child<QPushButton>(FWindow.get(), "bbtIncludesReload"), Qt::LeftButton);
    // After the reload the broken file yields this status text. Its records are dropped: two rows
    // remain (header and DEV), and -1 means no row is grey.
    QCOMPARE(lStatus->cell(2, 1), QStringLiteral("not a landscape file"));
    QCOMPARE(lServers->rowCount(), 2);
    QCOMPARE(lServers->gridModel()->greyRowsFrom(), -1);
    // Restores the global file for the tests that follow.
    writeFile("global.xml", cGlobal);
}

void tst_includes::copyOfAnIncludedRecordIsOwn()
{
    open("local.xml");
    auto* lPages = child<QTabWidget>(FWindow.get(), "PageControl");
    lPages->setCurrentWidget(child<QWidget>(FWindow.get(), "tshMessageServers"));
    auto* lServers = child<TStringGrid>(FWindow.get(), "sgMessageServers");
    // Row 2 is the grey global PRD. Pressing OK in the copy editor keeps the copy as the editor
    // filled it in.
    clickRow(lServers, 2);
    whenOpen(
        [](QWidget* pDialog) { QTest::mouseClick(child<QPushButton>(pDialog, "bbtOk"), Qt::LeftButton); });
    QTest::mouseClick(child<QPushButton>(FWindow.get(), "bbtMessageServersCopy"), Qt::LeftButton);
    const tyMessageServers& lOwn = FWindow->Landscape().MessageServers;
    // The copy joins the own list, keeping the name but not the global UUID.
    QCOMPARE(lOwn.size(), std::size_t(2));
    QCOMPARE(lOwn[1].Name, std::string("PRD"));
    QVERIFY(lOwn[1].UUID != "11111111-1111-4111-8111-111111111111");
    // The copy is the last own row, before the included one.
    QCOMPARE(lServers->rowCount(), 4);
    QCOMPARE(lServers->gridModel()->greyRowsFrom(), 3);
    QCOMPARE(lServers->row(), 2); // the copy is the current row
}

void tst_includes::verificationAcrossFiles()
{
    open("local.xml");
    // The click on BitBtn1 fills sgFindings, which is read right after it.
    QTest::mouseClick(child<QPushButton>(FWindow.get(), "BitBtn1"), Qt::LeftButton);
    auto* lFindings = child<TStringGrid>(FWindow.get(), "sgFindings");
    QStringList lRows;
    // Starts at row 1 to skip the header, and joins column 1 with column 3 for each finding.
    for (int r = 1; r < lFindings->rowCount(); ++r)
        lRows << lFindings->cell(1, r) + QLatin1String(" | ") + lFindings->cell(3, r);
    // The msid naming the global message server is no finding; the shared
    // UUID is.
    QCOMPARE(lRows,
             QStringList{QStringLiteral(
                 "uuid-in-two-files | UUID \"22222222-2222-4222-8222-222222222222\" of service \"PRD\" is "
                 "also used by service \"PRD old\" in global.xml")});
}

// An item on a service of the global file shows its name and file; New
// Entry lists the global services with their file.
void tst_includes::workspaceItemsAndNewEntry()
{
    // Model row 0 is the local workspace, and its item names the UUID of GLB, which exists only in
    // the global file.
    open("local.xml");
    auto* lTree = child<QTreeView>(FWindow.get(), "tvWorkspaces");
    const QModelIndex lWorkspace = lTree->model()->index(0, 0);
    const QModelIndex lItem = lTree->model()->index(0, 0, lWorkspace);
    QCOMPARE(lItem.data().toString(), QStringLiteral("GLB"));
    // Checks only the end of the tooltip, so text placed before the file name does not matter.
    QVERIFY2(lItem.data(Qt::ToolTipRole).toString().endsWith(QLatin1String("from global.xml")),
             qPrintable(lItem.data(Qt::ToolTipRole).toString()));

    // Shows the workspaces page; isVisible below is false while that page is hidden.
    child<QTabWidget>(FWindow.get(), "PageControl")
        ->setCurrentWidget(child<QWidget>(FWindow.get(), "tshWorkspaces"));

    // The global workspace below the file's own, read-only.
    auto* lIncluded = child<QTreeView>(FWindow.get(), "tvIncludedWorkspaces");
    QVERIFY(lIncluded->isVisible());
    QCOMPARE(lIncluded->model()->rowCount(), 1);
    const QModelIndex lGlobal = lIncluded->model()->index(0, 0);
    QCOMPARE(lGlobal.data().toString(), QStringLiteral("Global"));
    QCOMPARE(lGlobal.data(Qt::ToolTipRole).toString(), QStringLiteral("from global.xml"));
    const QModelIndex lGlobalItem = lIncluded->model()->index(0, 0, lGlobal);
    QCOMPARE(lGlobalItem.data().toString(), QStringLiteral("GLB"));
    // Neither the global item can be dragged nor the global workspace accept drops.
    QVERIFY(!(lIncluded->model()->flags(lGlobalItem) & Qt::ItemIsDragEnabled));
    QVERIFY(!(lIncluded->model()->flags(lGlobal) & Qt::ItemIsDropEnabled));
    QCOMPARE(lTree->model()->rowCount(), 1); // the file's own tree holds its own workspace only

    // New Entry is pressed with the local workspace current.
    lTree->setCurrentIndex(lWorkspace);
    QStringList lListed;
    whenOpen([&](QWidget* pPicker) {
        auto* lList = child<QTreeView>(pPicker, "lvServices");
        for (int lRow = 0; lRow < lList->model()->rowCount(); ++lRow)
            lListed << lList->model()->index(lRow, 0).data().toString() + QLatin1Char('|') +
                           lList->model()->index(lRow, 3).data().toString();
        static_cast<QDialog*>(pPicker)->reject();
    });
    QTest::mouseClick(child<QPushButton>(FWindow.get(), "bbtWorkspace_NewEntry"), Qt::LeftButton);
    // Own services come first in file order with an empty column 3, then the global ones with
    // their file in that column.
    QCOMPARE(lListed, (QStringList{"PRD|", "DEV|", "PRD old|global.xml", "GLB|global.xml"}));
}

// The service editor of the services window offers the global message
// servers after the local ones, each with its file.
void tst_includes::serviceEditorListsIncludedRecords()
{
    open("local.xml");
    QStringList lServers;
    // Nested waits: the inner whenOpen runs while the services window is the active modal window.
    // It therefore waits for a window opened above the services window, not for the services
    // window itself.
    whenOpen([&](QWidget* pWindow) {
        auto* lGrid = child<TStringGrid>(pWindow, "sgServices");
        QVERIFY(lGrid->rowCount() > 1);
        // Row 1 is PRD, an own row, the only kind on which Edit is enabled.
        lGrid->setRow(1);
        whenOpen([&](QWidget* pEditor) {
            const auto lLines = [](QComboBox* pBox, QStringList& pOut) {
                for (int i = 0; i < pBox->count(); ++i)
                    pOut << pBox->itemText(i).simplified();
            };
            lLines(child<QComboBox>(pEditor, "cbxMessageServer"), lServers);
            static_cast<QDialog*>(pEditor)->reject();
        });
        // Returns once the editor has closed. Rejecting the services window afterwards lets the
        // outer click return.
        QTest::mouseClick(child<QPushButton>(pWindow, "bbtServicessEdit"), Qt::LeftButton);
        static_cast<QDialog*>(pWindow)->reject();
    });
    QTest::mouseClick(child<QPushButton>(FWindow.get(), "bbtWorkspace_Services"), Qt::LeftButton);
    QVERIFY2(lServers.join(QLatin1Char('\n')).contains(QStringLiteral("PRD (from global.xml)")),
             qPrintable(lServers.join(QLatin1Char('\n'))));
    QVERIFY(lServers.join(QLatin1Char('\n')).contains(QStringLiteral("DEV")));
}

// The global services after the local ones, grey and read-only, through the
// type filter, the search and sorting; Copy makes an own service of one.
void tst_includes::servicesWindowShowsIncludedServices()
{
    open("local.xml");
    // Column indices come from the keys, so the test does not depend on the column order.
    const int lName = ServiceColumnOfKey("name");
    const int lServer = ServiceColumnOfKey("msid");
    QString lCopiedUUID;
    whenOpen([&](QWidget* pWindow) {
        auto* lGrid = child<TStringGrid>(pWindow, "sgServices");
        auto* lCount = child<QLabel>(pWindow, "lblServicesCount");
        QStringList lNames;
        for (int r = 1; r < lGrid->rowCount(); ++r)
            lNames << lGrid->cell(lName, r);
        // File order: own PRD and DEV, then the global PRD old and GLB, with grey rows from row 3.
        QCOMPARE(lNames, (QStringList{"PRD", "DEV", "PRD old", "GLB"}));
        QCOMPARE(lGrid->colCount(), kServiceColumnCount);
        QCOMPARE(lGrid->gridModel()->greyRowsFrom(), 3);
        QCOMPARE(lCount->text(), QStringLiteral("4 of 4 services"));
        // Unlike tipOf, this takes model rows: model row 0 is PRD and model row 3 is GLB.
        const auto lTip = [&](int pModelRow, int pCol) {
            return lGrid->model()->index(pModelRow, pCol).data(Qt::ToolTipRole).toString();
        };
        QVERIFY(lTip(0, lName).isEmpty());
        QCOMPARE(lTip(3, lName), QStringLiteral("from global.xml"));
        // The local service on the global message server shows its name.
        QCOMPARE(lGrid->cell(lServer, 1), QStringLiteral("PRD"));

        // The search and the type filter take the included rows along.
        auto* lSearch = child<QLineEdit>(pWindow, "edtSearch");
        // The lower-case "glb" still finds GLB, and the row the search keeps stays grey.
        lSearch->setText(QStringLiteral("glb"));
        QCOMPARE(lCount->text(), QStringLiteral("1 of 4 services"));
        QCOMPARE(lGrid->model()->index(0, lName).data().toString(), QStringLiteral("GLB"));
        QCOMPARE(lGrid->model()->index(0, lName).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
        lSearch->clear();
        auto* lType = child<QComboBox>(pWindow, "cbxServiceType");
        lType->setCurrentText(QStringLiteral("URL"));
        // Neither file holds a service of type URL, so none is shown.
        QCOMPARE(lCount->text(), QStringLiteral("0 of 4 services"));
        lType->setCurrentText(QStringLiteral("SAPGUI"));
        // Back on SAPGUI, all four services are shown again below the header.
        QCOMPARE(lGrid->rowCount(), 5);

        // Sorting moves the grey rows among the others; each keeps its colour.
        lGrid->gridModel()->sort(lName);
        QStringList lGrey;
        for (int r = 0; r < lGrid->model()->rowCount(); ++r) {
            const QModelIndex lCell = lGrid->model()->index(r, lName);
            // Only grey rows set a ForegroundRole, so the asterisk marks an included service
            // wherever sorting puts it.
            lGrey << lCell.data().toString() + (lCell.data(Qt::ForegroundRole).isValid() ? "*" : "");
        }
        QCOMPARE(lGrey, (QStringList{"DEV", "GLB*", "PRD", "PRD old*"}));
        // sort(-1) restores file order, which the grid row numbers below rely on: row 4 is GLB and
        // row 2 is DEV.
        lGrid->gridModel()->sort(-1);

        // Edit and Remove only on the file's own rows; Copy on both.
        clickRow(lGrid, 4, lName);
        QVERIFY(!child<QPushButton>(pWindow, "bbtServicessEdit")->isEnabled());
        QVERIFY(!child<QPushButton>(pWindow, "bbtServicessRemove")->isEnabled());
        QVERIFY(child<QPushButton>(pWindow, "bbtServicessCopy")->isEnabled());
        clickRow(lGrid, 2, lName);
        QVERIFY(child<QPushButton>(pWindow, "bbtServicessEdit")->isEnabled());
        QVERIFY(child<QPushButton>(pWindow, "bbtServicessRemove")->isEnabled());

        // The copy is the last own row, before the included ones.
        clickRow(lGrid, 4, lName);
        whenOpen([&](QWidget* pEditor) {
            // Keeps the UUID the editor proposes so it can be compared with the saved copy after
            // the window closes.
            lCopiedUUID = child<TLabeledEdit>(pEditor, "ledtUUID")->text();
            QTest::mouseClick(child<QPushButton>(pEditor, "bbtOk"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(pWindow, "bbtServicessCopy"), Qt::LeftButton);
        // The copy lands at row 3 after PRD and DEV, which pushes the grey rows to row 4 and makes
        // the total five services.
        QCOMPARE(lGrid->rowCount(), 6);
        QCOMPARE(lGrid->cell(lName, 3), QStringLiteral("GLB"));
        QCOMPARE(lGrid->gridModel()->greyRowsFrom(), 4);
        QCOMPARE(lGrid->row(), 3);
        QCOMPARE(lCount->text(), QStringLiteral("5 of 5 services"));
        // The checks after the click show that rejecting the services window keeps the copy in the
        // file's own services.
        static_cast<QDialog*>(pWindow)->reject();
    });
    QTest::mouseClick(child<QPushButton>(FWindow.get(), "bbtWorkspace_Services"), Qt::LeftButton);
    const tyServices& lOwn = FWindow->Landscape().Services;
    QCOMPARE(lOwn.size(), std::size_t(3));
    QCOMPARE(lOwn[2].Name, std::string("GLB"));
    QCOMPARE(QString::fromStdString(lOwn[2].UUID), lCopiedUUID);
    QVERIFY(lOwn[2].UUID != "55555555-5555-4555-8555-555555555555");
    // The included file still holds its two services, so copying left the global data unchanged.
    QCOMPARE(FWindow->IncludedFiles().front().Landscape->Services.size(), std::size_t(2));
}

// Double-clicking a local item on a global service opens the services
// window on that service's grey row.
void tst_includes::itemOnAnIncludedServiceOpensItsRow()
{
    open("local.xml");
    child<QTabWidget>(FWindow.get(), "PageControl")
        ->setCurrentWidget(child<QWidget>(FWindow.get(), "tshWorkspaces"));
    auto* lTree = child<QTreeView>(FWindow.get(), "tvWorkspaces");
    // The first item of the local workspace, which names GLB.
    const QModelIndex lItem = lTree->model()->index(0, 0, lTree->model()->index(0, 0));
    // Expanding gives the item a visual rect; a collapsed child has an empty one and could not be
    // clicked.
    lTree->expandAll();
    int lRow = -1;
    QString lName;
    whenOpen([&](QWidget* pWindow) {
        auto* lGrid = child<TStringGrid>(pWindow, "sgServices");
        lRow = lGrid->row();
        lName = lGrid->cell(ServiceColumnOfKey("name"), lRow);
        static_cast<QDialog*>(pWindow)->reject();
    });
    const QPoint lAt = lTree->visualRect(lItem).center();
    QTest::mouseClick(lTree->viewport(), Qt::LeftButton, {}, lAt);
    QTest::mouseDClick(lTree->viewport(), Qt::LeftButton, {}, lAt);
    // QTRY_COMPARE keeps processing events until the step has run. Row 4 is GLB in file order:
    // header, PRD, DEV, PRD old, GLB.
    QTRY_COMPARE(lRow, 4);
    QCOMPARE(lName, QStringLiteral("GLB"));
}

void tst_includes::locationsDialogMapsWindowsPaths()
{
    // The include url is now a drive path with backslashes. Nothing maps it yet, so the status
    // reports this and only the header and DEV remain.
    writeFile("local.xml",
              QString::fromLatin1(cLocal).arg(QStringLiteral("S:\\Shared\\global.xml")).toUtf8());
    open("local.xml");
    auto* lStatus = child<TStringGrid>(FWindow.get(), "sgIncludeStatus");
    QCOMPARE(lStatus->cell(2, 1), QStringLiteral("no mapping for S:"));
    QCOMPARE(child<TStringGrid>(FWindow.get(), "sgMessageServers")->rowCount(), 2);

    // The Add button gives the table one row, which the step fills with a mapping.
    whenOpen([&](QWidget* pDialog) {
        QCOMPARE(pDialog->windowTitle(), QStringLiteral("Include locations"));
        auto* lWeb = child<QCheckBox>(pDialog, "chkReadWebIncludes");
        QCOMPARE(lWeb->text(), QStringLiteral("Read web includes"));
        QVERIFY(!lWeb->isChecked()); // off by default
        QTest::mouseClick(child<QPushButton>(pDialog, "bbtMappingAdd"), Qt::LeftButton);
        auto* lTable = child<QTableWidget>(pDialog, "sgLocationMappings");
        QCOMPARE(lTable->rowCount(), 1);
        // The prefix uses slashes while the include url uses backslashes, yet the read succeeds
        // afterwards. S:\Shared\global.xml is thus found as global.xml in FDir.
        lTable->item(0, 0)->setText(QStringLiteral("S:/Shared/"));
        lTable->item(0, 1)->setText(FDir.path() + QLatin1Char('/'));
        QTest::mouseClick(child<QPushButton>(pDialog, "bbtOk"), Qt::LeftButton);
    });
    // Pressing OK reads the include again: the status turns to "read:" and the global server's row
    // returns.
    QTest::mouseClick(child<QPushButton>(FWindow.get(), "bbtIncludeLocations"), Qt::LeftButton);
    QVERIFY2(lStatus->cell(2, 1).startsWith(QLatin1String("read: ")), qPrintable(lStatus->cell(2, 1)));
    QCOMPARE(child<TStringGrid>(FWindow.get(), "sgMessageServers")->rowCount(), 3);

    // The mapping is kept: a new window reads the include at once.
    FWindow = std::make_unique<TfrmMain>();
    FWindow->show();
    open("local.xml");
    QVERIFY(
        child<TStringGrid>(FWindow.get(), "sgIncludeStatus")->cell(2, 1).startsWith(QLatin1String("read: ")));
}

// Builds the application's own TApplication rather than using QTEST_MAIN, then runs every slot of
// the test object.
int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    tst_includes test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_includes.moc"
