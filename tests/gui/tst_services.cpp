// The services window: its 48 columns and their text forms, the type filter,
// and the commands that change the caller's landscape through the service
// editor, driven as a user would.
#include "widgets/LabeledEdit.h"
#include "widgets/StringGrid.h"
#include "model/uTools.h"
#include "widgets/StringGridModel.h"
#include "services/ColOrder.h"
#include "services/ColumnSettings.h"
#include "services/uServices.h"
#include "tst_editors_modal.h"

#include <QAbstractItemModelTester>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// clang-format off
const QStringList kHeaders = {
    "Memo",      "Canvas App Type", "Cencoding",  "Client",      "Client Type", "C Locale",  "Cmd",         "Cmd Type",
    "Con ID",    "dcpg",            "Def",        "Description", "Encoding",    "Expert",    "GUI Param",   "Host Spec",
    "Language",  "Link",            "Mnemonic",   "Mode",        "Message server", "Name",      "Parameters",  "Protocol",
    "Reuse",     "RFC ID",          "Router",     "Sap Cpg",     "SapGUI ID",   "Shortcut",  "Server",      "SLC",
    "SNC Name",  "SNC No Sso",      "SNC Op",     "SSO 2",       "System ID",   "Trace",     "Transaction", "Type",
    "uncoff",    "URL",             "User",       "UUID",        "Wan",         "Win Max",   "Work dir",    "WP"};
// clang-format on

// Every field present, with text forms worth checking.
tyService FullService()
{
    // Each value is set together with its presence flag, so every one of them reaches the grid.
    tyService s;
    s.Memo = "memo text", s.hasMemo = true;
    // The grid must show the canvas app type by its name, "BrowserURL".
    s.CanvasAppType = catBrowserURL, s.hasCanvasAppType = true;
    s.Client = 100, s.hasClient = true;
    s.Expert = true, s.hasExpert = true;
    // Reuse is false but present, so it shows as "False/No" rather than an empty cell.
    s.Reuse = false, s.hasReuse = true;
    s.Mode = 2, s.hasMode = true;
    s.Name = "Full SAPGUI", s.hasName = true;
    s.SNCop = -1, s.hasSNCop = true;
    // A negative value must keep its sign, as "-7".
    s.Trace = -7, s.hasTrace = true;
    s.ServiceType = stSAPGUI, s.hasServiceType = true;
    s.UUID = "0a1b2c3d-0000-4000-8000-00000000abcd", s.hasUUID = true;
    // The backslash and the blank must appear in the cell unchanged.
    s.WorkDir = "C:\\Work dir", s.hasWorkDir = true;
    s.WP = true, s.hasWP = true;
    return s;
}

// A Portal service whose type was not read from the file.
tyService PortalWithoutFlag()
{
    // The Portal type is set, but its presence flag is not. The type cell stays empty, yet the
    // Portal filter still lists the service.
    tyService s;
    s.Name = "Portal without type flag", s.hasName = true;
    s.ServiceType = stPortal;
    return s;
}

// Values in every kind of field, but no presence flag set.
tyService AbsentFields()
{
    // Without presence flags none of these values reach the grid, so the row shows 48 empty cells.
    // The unset type makes the NWBC filter list it, under an empty name.
    tyService s;
    s.Memo = "hidden";
    s.Client = 5;
    s.Mode = 1;
    s.Expert = true;
    s.SNCop = 3;
    s.UUID = "hidden";
    return s;
}

// The services come in this order, so they fill grid rows 1 to 3 in this order.
tyLandscape SampleLandscape()
{
    tyLandscape landscape;
    landscape.Services = {FullService(), PortalWithoutFlag(), AbsentFields()};
    return landscape;
}

TStringGrid* Grid(QWidget* pWindow)
{
    // The service grid is found by its object name. The tests use its cell(column, row)
    // coordinates, where row 0 holds the headers.
    return pWindow->findChild<TStringGrid*>(QStringLiteral("sgServices"));
}

QStringList RowTexts(TStringGrid* pGrid, int pRow)
{
    QStringList texts;
    // Every cell of one grid row, from left to right, for comparison with kHeaders or with
    // expected texts.
    for (int col = 0; col < pGrid->colCount(); ++col)
        texts << pGrid->cell(col, pRow);
    return texts;
}

QStringList ListedNames(TStringGrid* pGrid)
{
    // Column 21 is "Name". The loop starts at 1 to skip the header row, so a grid holding only
    // headers lists nothing.
    QStringList names;
    for (int row = 1; row < pGrid->rowCount(); ++row)
        names << pGrid->cell(21, row);
    return names;
}

void ChooseType(QWidget* pWindow, const QString& pType)
{
    auto* types = pWindow->findChild<QComboBox*>(QStringLiteral("cbxServiceType"));
    // A type missing from the list fails here before the index is set.
    QVERIFY(types->findText(pType) >= 0);
    // The index is set in code rather than by mouse. The window must still react to the changed
    // choice, since every filter test relies on it.
    types->setCurrentIndex(types->findText(pType));
}

// Types pPath into the file dialog that opens next and confirms it; pThen,
// when given, runs on the window named pThenName that opens after it (found
// by name: the file dialog is gone by then).
void ChooseFile(const QString& pPath, const QString& pThenName = {}, modal::Step pThen = nullptr)
{
    // The step is queued before the caller clicks the button that opens the file dialog.
    modal::whenOpen([=](QWidget* pDialog) {
        auto* dialog = qobject_cast<QFileDialog*>(pDialog);
        QVERIFY(dialog);
        QTest::qWait(200); // the dialog proposes its name once it has read the folder
        // The path goes into the line edit with this object name, so the dialog takes it as the
        // chosen file.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(pPath);
        // pThen is for a window that opens only after the file dialog has closed. whenOpen cannot
        // catch that window, so a timer polls for it by object name.
        if (pThen) {
            // The function holds itself only weakly, so it is freed once
            // no timer waits for it any more.
            auto poll = std::make_shared<std::function<void(int)>>();
            std::weak_ptr<std::function<void(int)>> weakPoll = poll;
            *poll = [=](int pTries) {
                QWidget* modal = QApplication::activeModalWidget();
                // Only a visible modal widget with the expected object name counts. Anything else
                // opened in between is left alone.
                if (modal && modal->objectName() == pThenName && modal->isVisible()) {
                    pThen(modal);
                    // If pThen left the window open, it is rejected so the window's modal loop
                    // ends and the test goes on.
                    if (auto* window = qobject_cast<QDialog*>(modal); window && window->isVisible())
                        window->reject();
                } else if (pTries > 0) {
                    // The pending timer holds a strong copy of the function, so it stays alive
                    // between tries. The function itself holds only the weak pointer, so no cycle
                    // keeps it alive.
                    if (auto self = weakPoll.lock())
                        QTimer::singleShot(10, [self, pTries] { (*self)(pTries - 1); });
                }
            };
            // The first poll is armed before the accept below. It is already waiting when the
            // caller's click opens the next window.
            QTimer::singleShot(10, [poll] { (*poll)(500); });
        }
        // Accepting confirms the typed path, and the dialog's modal loop returns to the click that
        // opened it.
        static_cast<QDialog*>(dialog)->accept();
    });
}

void CloseWindow(QWidget* pWindow)
{
    // Cancel ends the window. The tests compare ManageServices's result with whether a command
    // changed the landscape.
    QTest::mouseClick(pWindow->findChild<QPushButton*>(QStringLiteral("bbtCancel")), Qt::LeftButton);
}

QPushButton* Button(QWidget* pWindow, const char* pName)
{
    return pWindow->findChild<QPushButton*>(QString::fromLatin1(pName));
}

// Clicks a service row (in its first shown column, which is always in view).
void ClickRow(TStringGrid* pGrid, int pRow)
{
    // Grid rows are mapped to model rows through modelRowOf, so the click hits the right row even
    // when they differ.
    const int modelRow = pGrid->gridModel()->modelRowOf(pRow);
    // columnOrder().front() is the first column shown, so the cell clicked is in view.
    const QRect cell = pGrid->visualRect(pGrid->model()->index(modelRow, pGrid->columnOrder().front()));
    QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {}, cell.center());
    // The grid's current row must follow the click. Edit, Copy and Remove act on that row.
    QCOMPARE(pGrid->row(), pRow);
}

void Retype(QWidget* pDialog, const char* pField, const QString& pText)
{
    // A missing field fails here by name instead of crashing on a null edit.
    auto* field = pDialog->findChild<TLabeledEdit*>(QString::fromLatin1(pField));
    QVERIFY2(field, pField);
    modal::retype(field->edit(), pText);
}

void ClickOk(QWidget* pDialog)
{
    auto* ok = Button(pDialog, "bbtOk");
    // OK must already be enabled. Otherwise the click would do nothing and leave the dialog open.
    QVERIFY(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
}

// Fixed UUIDs, so the tests can name each record and compare the stored references with them.
const std::string kMessageServer = "5e1f0a2b-0000-4000-8000-00000000e501";
const std::string kGui = "5e1f0a2b-0000-4000-8000-000000005a01";
const std::string kFiori = "5e1f0a2b-0000-4000-8000-00000000f001";
const std::string kRef = "5e1f0a2b-0000-4000-8000-00000000ae01";

// A workspace item that refers to a service by ID, with its flag set.
tyItem ItemFor(const std::string& pServiceID)
{
    tyItem item;
    item.ServiceID = pServiceID, item.hasServiceID = true;
    return item;
}

// A SAP GUI connection, a Fiori launchpad and a reference that both point at
// it, and a workspace with two entries for the connection (one in a folder
// two levels down) and one for the launchpad.
tyLandscape LinkedLandscape()
{
    tyLandscape l;
    tyMessageServer server;
    // The message server has its UUID flag set, so it is offered in the editor's picker.
    server.Name = "PRD", server.UUID = kMessageServer, server.hasUUID = true;
    l.MessageServers = {server};
    l.Services = {
        Decode_Service("type=\"SAPGUI\" name=\"PRD GUI\" systemid=\"PRD\" server=\"h:3200\" uuid=\"" + kGui + "\"", ""),
        Decode_Service("type=\"FIORI\" name=\"Launchpad\" url=\"https://old\" uuid=\"" + kFiori +
                           "\" sapguiid=\"" + kGui + "\"",
                       "memo"),
        Decode_Service("type=\"Reference\" name=\"Ref\" uuid=\"" + kRef + "\" link=\"" + kGui + "\"", ""),
    };
    // Each service's Origin is its index. The tests use it to check that an edited service is
    // still the element it was read from, while new ones and copies get -1.
    for (std::size_t i = 0; i < l.Services.size(); ++i)
        l.Services[i].Origin = std::int32_t(i);
    // The SAP GUI connection appears twice among the workspace items: once at the top and once two
    // nodes down. The Fiori service appears once. Remove counts these as "2 workspace items".
    tyNode inner;
    inner.Item = {ItemFor(kGui)};
    tyNode outer;
    outer.Node = {inner};
    tyWorkspace workspace;
    workspace.Item = {ItemFor(kGui), ItemFor(kFiori)};
    workspace.Node = {outer};
    l.Workspaces = {workspace};
    return l;
}

} // namespace

class tst_Services : public QObject {
    Q_OBJECT
  private slots:
    // Test mode sends QStandardPaths to a test location. The path is checked before anything is
    // written.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The user's own settings are never touched.
        QVERIFY(OpenUserSettings()->fileName().contains(QStringLiteral(".qttest")));
    }
    void init()
    {
        // The column order file and the settings are removed before each test, so every test
        // starts with the default columns and widths.
        QFile::remove(ColOrderFileFor(QCoreApplication::applicationFilePath()));
        OpenUserSettings()->clear();
    }
    // Cleaning up the same way keeps one test's settings out of later runs.
    void cleanup() { init(); }

    void showsEveryServiceInTextForm();
    void filterByType_data();
    void filterByType();
    void noServicesLeaveHeaderRowOnly();
    void closingWithoutCommandChangesNothing();
    void insertSAPGUIWithMessageServer();
    void editFioriURLByDoubleClick();
    void editedServiceFollowsItsType();
    void copyGetsNewUUID();
    void removeNamesWhatRefersToIt();
    void buttonsFollowTheCurrentRow();
    void showUUIDHidesTheColumn();
    void opensOnTheServiceNamed_data();
    void opensOnTheServiceNamed();
    void exportsTheShownServicesAndImports();
};

// "Export..." writes the services the filter shows, every field a column;
// "Import..." of an edited file changes the caller's landscape after its
// preview.
void tst_Services::exportsTheShownServicesAndImports()
{
    // The export and the edited import file live in a temporary folder that is deleted at the end.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("services.csv"));
    tyLandscape landscape = SampleLandscape();
    bool previewed = false;
    modal::whenOpen([&](QWidget* pWindow) {
        // Only the SAPGUI service is listed, so only it is exported.
        ChooseType(pWindow, QStringLiteral("SAPGUI"));
        // The file dialog step is queued before the click that opens the dialog.
        ChooseFile(file);
        QTest::mouseClick(pWindow->findChild<QPushButton*>(QStringLiteral("bbtServicesExport")), Qt::LeftButton);
        QFile exported(file);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = exported.readAll().split('\n');
        QCOMPARE(lines.size(), 3); // header, the one SAPGUI service, the final line end
        // The file starts with the UTF-8 byte order mark. The export uses its own field names,
        // such as "Auth" and "CanvasAppType", which differ from the grid's headers.
        QVERIFY(lines[0].startsWith("\xEF\xBB\xBFMemo,Auth,CanvasAppType,"));
        QVERIFY(lines[1].contains("Full SAPGUI"));
        exported.close();

        QFile edited(file);
        QVERIFY(edited.open(QIODevice::WriteOnly));
        // The first row carries the UUID of "Full SAPGUI", so it counts as changed. The second row
        // has no UUID, so it counts as new, which gives "1 new, 1 changed".
        edited.write("Name,UUID\nRenamed,0a1b2c3d-0000-4000-8000-00000000abcd\nAdded,\n");
        edited.close();
        // The preview opens after the file dialog closes, so it is caught by its name
        // "frmImportPreview".
        ChooseFile(file, QStringLiteral("frmImportPreview"), [&](QWidget* pPreview) {
            QCOMPARE(pPreview->findChild<QLabel*>(QStringLiteral("lblImportSummary"))->text(),
                     QStringLiteral("1 new, 1 changed, 0 unchanged, 0 rows not taken"));
            previewed = true;
            QTest::mouseClick(pPreview->findChild<QPushButton*>(QStringLiteral("bbtOk")), Qt::LeftButton);
        });
        QTest::mouseClick(pWindow->findChild<QPushButton*>(QStringLiteral("bbtServicesImport")), Qt::LeftButton);
        // Under the SAPGUI filter still in place, the renamed service is the only one listed.
        QCOMPARE(ListedNames(Grid(pWindow)), QStringList{QStringLiteral("Renamed")});
        CloseWindow(pWindow);
    });
    // The import changed the landscape, so ManageServices reports it.
    QVERIFY(ManageServices(landscape));
    QVERIFY(previewed);
    // The renamed service keeps index 0, and the added one is appended after the three that were
    // there.
    QCOMPARE(landscape.Services.size(), std::size_t(4));
    QCOMPARE(landscape.Services[0].Name, std::string("Renamed"));
    QCOMPARE(landscape.Services[3].Name, std::string("Added"));
}

void tst_Services::showsEveryServiceInTextForm()
{
    tyLandscape landscape = SampleLandscape();
    modal::whenOpen([](QWidget* pWindow) {
        QCOMPARE(pWindow->windowTitle(), QStringLiteral("Services"));
        auto* types = pWindow->findChild<QComboBox*>(QStringLiteral("cbxServiceType"));
        // 15 entries, with *ALL* chosen when the window opens.
        QCOMPARE(types->count(), 15);
        QCOMPARE(types->currentText(), QStringLiteral("*ALL*"));

        TStringGrid* grid = Grid(pWindow);
        QCOMPARE(grid->colCount(), 48);
        // The header row plus the three services, with the header row fixed.
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->fixedRows(), 1);
        QCOMPARE(RowTexts(grid, 0), kHeaders);

        const QStringList full = RowTexts(grid, 1);
        // Booleans show as "True/Yes" or "False/No". The canvas app type shows by name. Cencoding
        // (column 2) was never set, so it stays empty.
        const QList<QPair<int, QString>> expected = {{0, "memo text"},
                                                     {1, "BrowserURL"},
                                                     {3, "100"},
                                                     {13, "True/Yes"},
                                                     {19, "2"},
                                                     {21, "Full SAPGUI"},
                                                     {24, "False/No"},
                                                     {34, "-1"},
                                                     {37, "-7"},
                                                     {39, "SAPGUI"},
                                                     {43, "0a1b2c3d-0000-4000-8000-00000000abcd"},
                                                     {46, "C:\\Work dir"},
                                                     {47, "True/Yes"},
                                                     {2, ""}};
        for (const auto& [col, text] : expected)
            QVERIFY2(full[col] == text, qPrintable(kHeaders[col] + ": " + full[col]));

        // The service's type is Portal, but without the flag the cell is empty.
        QCOMPARE(grid->cell(39, 2), QString()); // its type flag is false
        // Values without presence flags are never shown, so all 48 cells are empty.
        QCOMPARE(RowTexts(grid, 3), QStringList(48, QString()));

        // Every column fits its widest text, the header included.
        const QFontMetrics metrics(pWindow->font());
        // Each column is at least as wide as its header text plus 8 pixels.
        for (int col = 0; col < 48; ++col)
            QVERIFY(grid->colWidth(col) >= metrics.horizontalAdvance(kHeaders[col]) + 8);
        // The name column also fits the longest name, 'Portal without type flag'.
        QVERIFY(grid->colWidth(21) >=
                metrics.horizontalAdvance(QStringLiteral("Portal without type flag")) + 8);

        CloseWindow(pWindow);
    });
    // The window was only viewed, so nothing changed and ManageServices returns false.
    QCOMPARE(ManageServices(landscape), false);
}

void tst_Services::filterByType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("names");
    // A service whose type flag is false still matches its type's filter.
    QTest::newRow("all") << "*ALL*" << QStringList{"Full SAPGUI", "Portal without type flag", ""};
    QTest::newRow("one type") << "SAPGUI" << QStringList{"Full SAPGUI"};
    QTest::newRow("type flag false") << "Portal" << QStringList{"Portal without type flag"};
    QTest::newRow("default type, no flag") << "NWBC" << QStringList{""};
    QTest::newRow("no such service") << "FIORI" << QStringList{};
}

void tst_Services::filterByType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, names);
    tyLandscape landscape = SampleLandscape();
    modal::whenOpen([&](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        // The tester checks the grid model's signals and data while the filter refills it.
        QAbstractItemModelTester tester(grid->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The widths as first fitted, for the "*ALL*" list.
        std::vector<int> widths;
        for (int col = 0; col < 48; ++col)
            widths.push_back(grid->colWidth(col));

        // Each row's list replaces the SAPGUI list rather than the one the window opened with.
        ChooseType(pWindow, QStringLiteral("SAPGUI")); // a different list first
        ChooseType(pWindow, type);
        QCOMPARE(ListedNames(grid), names);
        QCOMPARE(RowTexts(grid, 0), kHeaders);
        if (names.isEmpty()) {
            // The headers are an ordinary row, and the widths of the last
            // list stay.
            QCOMPARE(grid->rowCount(), 1);
            QCOMPARE(grid->fixedRows(), 0);
            // The SAPGUI list fits the name column to "Full SAPGUI". An empty list keeps that
            // width, which differs from the first width, fitted to "Portal without type flag".
            ChooseType(pWindow, QStringLiteral("SAPGUI"));
            const int nameWidth = grid->colWidth(21);
            ChooseType(pWindow, type);
            QCOMPARE(grid->colWidth(21), nameWidth);
            QVERIFY(grid->colWidth(21) != widths[21]);
        }
        CloseWindow(pWindow);
    });
    // Only the grid is checked here, so ManageServices's result is not used.
    ManageServices(landscape);
}

void tst_Services::noServicesLeaveHeaderRowOnly()
{
    // An empty landscape: the headers must stay, as an ordinary row, under any filter.
    tyLandscape landscape;
    modal::whenOpen([](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        for (const QString& type : {QStringLiteral("*ALL*"), QStringLiteral("SAPGUI")}) {
            ChooseType(pWindow, type);
            QCOMPARE(grid->rowCount(), 1);
            QCOMPARE(grid->fixedRows(), 0);
            QCOMPARE(RowTexts(grid, 0), kHeaders);
        }
        CloseWindow(pWindow);
    });
    ManageServices(landscape);
}

void tst_Services::closingWithoutCommandChangesNothing()
{
    tyLandscape landscape = SampleLandscape();
    // Closed by the window's close box this time.
    modal::whenOpen([](QWidget* pWindow) {
        ChooseType(pWindow, QStringLiteral("Portal"));
        // Closing by the close box must end the window just as Cancel does.
        pWindow->close();
    });
    // Viewing and filtering set no presence flag and change no value.
    QCOMPARE(ManageServices(landscape), false);
    QCOMPARE(landscape.Services.size(), std::size_t(3));
    QCOMPARE(landscape.Services[0].Name, std::string("Full SAPGUI"));
    QCOMPARE(landscape.Services[1].ServiceType, stPortal);
    QVERIFY(!landscape.Services[1].hasServiceType);
    QCOMPARE(landscape.Services[2].Memo, std::string("hidden"));
    QVERIFY(!landscape.Services[2].hasMemo);
}

void tst_Services::insertSAPGUIWithMessageServer()
{
    tyLandscape landscape = LinkedLandscape();
    QString uuid;
    modal::whenOpen([&](QWidget* pWindow) {
        // The filter chosen here becomes the type of the new service.
        ChooseType(pWindow, QStringLiteral("SAPGUI"));
        // The editor step is queued before the click on Insert opens the editor.
        modal::whenOpen([&](QWidget* pDialog) {
            // A new service of the listed type, with a new UUID.
            QCOMPARE(pDialog->findChild<QComboBox*>(QStringLiteral("cbxType"))->currentText(),
                     QStringLiteral("SAPGUI"));
            // The new UUID is kept, so it can be compared with the stored one after the window
            // closes.
            uuid = pDialog->findChild<TLabeledEdit*>(QStringLiteral("ledtUUID"))->text();
            Retype(pDialog, "ledtName", QStringLiteral("QAS"));
            Retype(pDialog, "ledtSystemID", QStringLiteral("QAS"));
            QVERIFY(!Button(pDialog, "bbtOk")->isEnabled()); // no server and no message server yet
            modal::choose(pDialog->findChild<QComboBox*>(QStringLiteral("cbxMessageServer")), 1);
            ClickOk(pDialog);
        });
        // The new service joins the list and becomes the current row.
        QTest::mouseClick(Button(pWindow, "bbtServicessInsert"), Qt::LeftButton);
        TStringGrid* grid = Grid(pWindow);
        QCOMPARE(ListedNames(grid), (QStringList{"PRD GUI", "QAS"}));
        QCOMPARE(grid->row(), 2);
        // The message server by its name, its UUID in the cell's tooltip.
        QCOMPARE(grid->cell(20, 2), QStringLiteral("PRD"));
        // The cell is read through the model, so its tooltip and font can be checked.
        const QModelIndex cell = grid->model()->index(grid->gridModel()->modelRowOf(2), 20);
        QVERIFY(cell.data(Qt::ToolTipRole).toString().contains(QString::fromStdString(kMessageServer)));
        // No special font is set for a known message server.
        QVERIFY(!cell.data(Qt::FontRole).isValid());
        QVERIFY(Button(pWindow, "bbtServicessEdit")->isEnabled());
        CloseWindow(pWindow);
    });
    QVERIFY(ManageServices(landscape));
    QCOMPARE(landscape.Services.size(), std::size_t(4));
    const tyService& added = landscape.Services.back();
    QCOMPARE(added.Name, std::string("QAS"));
    // Only the message server is stored. The server stays absent.
    QVERIFY(added.hasMSID);
    QCOMPARE(added.MSID, kMessageServer);
    QVERIFY(!added.hasServer);
    QCOMPARE(uuid.size(), 36);
    QCOMPARE(QString::fromStdString(added.UUID), uuid);
    // The new UUID differs from every UUID already in the landscape.
    for (std::size_t i = 0; i + 1 < landscape.Services.size(); ++i)
        QVERIFY(landscape.Services[i].UUID != added.UUID);
    // A service that was never read from a file has Origin -1.
    QCOMPARE(added.Origin, -1);
}

void tst_Services::editFioriURLByDoubleClick()
{
    tyLandscape landscape = LinkedLandscape();
    modal::whenOpen([&](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        // The Launchpad row is selected first. The double-click below must open the editor on it.
        ClickRow(grid, 2);
        modal::whenOpen([&](QWidget* pDialog) {
            Retype(pDialog, "ledtURL", QStringLiteral("https://new.example.com/sap/bc/ui2/flp"));
            ClickOk(pDialog);
        });
        // The double-click lands on the Launchpad row, as the check of row() then confirms.
        const QRect cell = grid->visualRect(grid->model()->index(1, 0));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // Editing replaces the row in place: there are still four rows, and the current row stays
        // 2.
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->row(), 2);
        QCOMPARE(grid->cell(41, 2), QStringLiteral("https://new.example.com/sap/bc/ui2/flp"));
        // The URL column is fitted again to the longer URL.
        QVERIFY(grid->colWidth(41) >=
                pWindow->fontMetrics().horizontalAdvance(QStringLiteral("https://new.example.com/sap/bc/ui2/flp")) +
                    8);
        CloseWindow(pWindow);
    });
    QVERIFY(ManageServices(landscape));
    // Only the URL changed. The link to the SAP GUI service, the memo and Origin are kept.
    const tyService& fiori = landscape.Services[1];
    QCOMPARE(fiori.URL, std::string("https://new.example.com/sap/bc/ui2/flp"));
    QCOMPARE(fiori.SAPGuiID, kGui);
    QCOMPARE(fiori.Memo, std::string("memo"));
    QCOMPARE(fiori.Origin, 1);
}

void tst_Services::editedServiceFollowsItsType()
{
    tyLandscape landscape = LinkedLandscape();
    modal::whenOpen([&](QWidget* pWindow) {
        // Under the FIORI filter, Launchpad is the only row listed and is current, so Edit opens
        // it.
        ChooseType(pWindow, QStringLiteral("FIORI"));
        modal::whenOpen([&](QWidget* pDialog) {
            auto* types = pDialog->findChild<QComboBox*>(QStringLiteral("cbxType"));
            modal::choose(types, types->findText(QStringLiteral("URL")));
            ClickOk(pDialog);
        });
        QTest::mouseClick(Button(pWindow, "bbtServicessEdit"), Qt::LeftButton);
        // The filter would hide it now: the window lists its new type.
        QCOMPARE(pWindow->findChild<QComboBox*>(QStringLiteral("cbxServiceType"))->currentText(),
                 QStringLiteral("URL"));
        QCOMPARE(ListedNames(Grid(pWindow)), QStringList{"Launchpad"});
        QCOMPARE(Grid(pWindow)->row(), 1);
        CloseWindow(pWindow);
    });
    QVERIFY(ManageServices(landscape));
    // The new type reaches the caller's landscape.
    QCOMPARE(landscape.Services[1].ServiceType, stURL);
}

void tst_Services::copyGetsNewUUID()
{
    tyLandscape landscape = LinkedLandscape();
    modal::whenOpen([&](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        // Copy starts from the current row, Launchpad.
        ClickRow(grid, 2);
        modal::whenOpen([&](QWidget* pDialog) {
            // The copy's editor offers a fresh 36-character UUID rather than the source's.
            const QString uuid = pDialog->findChild<TLabeledEdit*>(QStringLiteral("ledtUUID"))->text();
            QCOMPARE(uuid.size(), 36);
            QVERIFY(uuid != QString::fromStdString(kFiori));
            Retype(pDialog, "ledtName", QStringLiteral("Launchpad copy"));
            ClickOk(pDialog);
        });
        QTest::mouseClick(Button(pWindow, "bbtServicessCopy"), Qt::LeftButton);
        // The copy is appended at the end and becomes the current row.
        QCOMPARE(ListedNames(grid), (QStringList{"PRD GUI", "Launchpad", "Ref", "Launchpad copy"}));
        QCOMPARE(grid->row(), 4);
        CloseWindow(pWindow);
    });
    QVERIFY(ManageServices(landscape));
    // The source keeps its name. The copy takes its URL, SAP GUI link and memo, with a new UUID
    // and Origin -1.
    const tyService& source = landscape.Services[1];
    const tyService& copy = landscape.Services[3];
    QVERIFY(copy.UUID != source.UUID);
    QCOMPARE(copy.Origin, -1);
    QCOMPARE(source.Name, std::string("Launchpad"));
    QCOMPARE(copy.URL, source.URL);
    QCOMPARE(copy.SAPGuiID, source.SAPGuiID);
    QCOMPARE(copy.Memo, source.Memo);
}

void tst_Services::removeNamesWhatRefersToIt()
{
    tyLandscape landscape = LinkedLandscape();
    QStringList questions;
    modal::whenOpen([&](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        // Queues the answer to the question box, then clicks Remove. Each question's text is
        // collected.
        const auto remove = [&](QMessageBox::StandardButton pAnswer) {
            modal::whenOpen([&, pAnswer](QWidget* pBox) {
                questions << modal::textOf(pBox);
                modal::answer(pBox, pAnswer);
            });
            QTest::mouseClick(Button(pWindow, "bbtServicessRemove"), Qt::LeftButton);
        };
        ClickRow(grid, 1);
        // Answering No removes nothing.
        remove(QMessageBox::No);
        QCOMPARE(grid->rowCount(), 4);
        // Answering Yes removes the service even though other records refer to it.
        remove(QMessageBox::Yes);
        QCOMPARE(ListedNames(grid), (QStringList{"Launchpad", "Ref"}));
        QCOMPARE(grid->row(), 1); // the row that took its place
        // After the removal, Ref is row 2.
        ClickRow(grid, 2);
        remove(QMessageBox::Yes);
        QCOMPARE(ListedNames(grid), QStringList{"Launchpad"});
        QCOMPARE(grid->row(), 1);
        CloseWindow(pWindow);
    });
    QVERIFY(ManageServices(landscape));
    // The SAP GUI connection is named by two workspace items and by two services, through
    // Launchpad's sapguiid and Ref's link. Ref has no referrers, so its question is the short
    // form.
    const QString gui =
        QStringLiteral("Remove service \"PRD GUI\" (2 workspace items and 2 other services refer to it) ?");
    QCOMPARE(questions, (QStringList{gui, gui, QStringLiteral("Remove service \"Ref\" ?")}));
    // Only Launchpad remains.
    QCOMPARE(landscape.Services.size(), std::size_t(1));
    QCOMPARE(landscape.Services[0].UUID, kFiori);
}

void tst_Services::buttonsFollowTheCurrentRow()
{
    tyLandscape landscape;
    modal::whenOpen([&](QWidget* pWindow) {
        // Each button's tooltip and accessible name must match. With no services, only Insert is
        // enabled.
        const QList<QPair<const char*, QString>> buttons = {{"bbtServicessInsert", "Insert service"},
                                                           {"bbtServicessEdit", "Edit service"},
                                                           {"bbtServicessRemove", "Remove service"},
                                                           {"bbtServicessCopy", "Copy service"}};
        for (const auto& [name, what] : buttons) {
            QCOMPARE(Button(pWindow, name)->toolTip(), what);
            QCOMPARE(Button(pWindow, name)->accessibleName(), what);
            QCOMPARE(Button(pWindow, name)->isEnabled(), QByteArray(name) == "bbtServicessInsert");
        }
        // Cancelled: nothing is added.
        modal::whenOpen([](QWidget* pDialog) { QTest::keyClick(pDialog, Qt::Key_Escape); });
        QTest::mouseClick(Button(pWindow, "bbtServicessInsert"), Qt::LeftButton);
        // A cancelled insert leaves the grid with the header row only.
        QCOMPARE(Grid(pWindow)->rowCount(), 1);

        modal::whenOpen([](QWidget* pDialog) {
            auto* types = pDialog->findChild<QComboBox*>(QStringLiteral("cbxType"));
            modal::choose(types, types->findText(QStringLiteral("Portal")));
            Retype(pDialog, "ledtName", QStringLiteral("Portal"));
            Retype(pDialog, "ledtURL", QStringLiteral("https://portal"));
            ClickOk(pDialog);
        });
        QTest::mouseClick(Button(pWindow, "bbtServicessInsert"), Qt::LeftButton);
        TStringGrid* grid = Grid(pWindow);
        // The headers become fixed once there is a service below them.
        QCOMPARE(grid->fixedRows(), 1);
        QCOMPARE(ListedNames(grid), QStringList{"Portal"});
        QCOMPARE(grid->row(), 1);
        // With a current row, all four buttons are enabled.
        for (const auto& [name, what] : buttons)
            QVERIFY2(Button(pWindow, name)->isEnabled(), name);
        // SAPGUI lists nothing, so no current row is left to edit or copy.
        ChooseType(pWindow, QStringLiteral("SAPGUI")); // lists nothing
        QVERIFY(!Button(pWindow, "bbtServicessEdit")->isEnabled());
        QVERIFY(!Button(pWindow, "bbtServicessCopy")->isEnabled());
        CloseWindow(pWindow);
    });
    QVERIFY(ManageServices(landscape));
    QCOMPARE(landscape.Services.size(), std::size_t(1));
}

void tst_Services::showUUIDHidesTheColumn()
{
    tyLandscape landscape = LinkedLandscape();
    modal::whenOpen([&](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        auto* box = pWindow->findChild<QCheckBox*>(QStringLiteral("chkShowServicesUUID"));
        // After init cleared the settings, the UUID column is shown.
        QVERIFY(box->isChecked());
        // The UUID column is fitted to the UUIDs it lists.
        const int width = grid->colWidth(43);
        QVERIFY(width >= pWindow->fontMetrics().horizontalAdvance(QString::fromStdString(kGui)) + 8);
        // Unticking the box sets the column's width to 0. The cells keep their text.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QCOMPARE(grid->colWidth(43), 0);
        // Refiltering does not bring back the hidden column.
        ChooseType(pWindow, QStringLiteral("FIORI")); // a refresh keeps it hidden
        QCOMPARE(grid->colWidth(43), 0);
        QCOMPARE(grid->cell(43, 1), QString::fromStdString(kFiori));
        // Shown again at the width fitted for what the grid now lists.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QVERIFY(grid->colWidth(43) >= pWindow->fontMetrics().horizontalAdvance(QString::fromStdString(kFiori)) + 8);
        // Hiding and showing again, then listing "*ALL*", fits the column back to the width it had
        // at first.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        ChooseType(pWindow, QStringLiteral("*ALL*"));
        QCOMPARE(grid->colWidth(43), width);
        CloseWindow(pWindow);
    });
    // Toggling the column changes no service, so ManageServices returns false.
    QVERIFY(!ManageServices(landscape));
}

void tst_Services::opensOnTheServiceNamed_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("row");
    // The window opens filtered to the named service's type, with that service's row current.
    QTest::newRow("Fiori") << QString::fromStdString(kFiori) << "FIORI" << QStringList{"Launchpad", "Second"} << 1;
    QTest::newRow("reference") << QString::fromStdString(kRef) << "Reference" << QStringList{"Ref"} << 1;
    // A UUID matching no service opens the *ALL* list on row 1.
    QTest::newRow("no such service") << "nothing" << "*ALL*"
                                     << QStringList{"PRD GUI", "Launchpad", "Ref", "Second"} << 1;
}

void tst_Services::opensOnTheServiceNamed()
{
    QFETCH(QString, uuid);
    QFETCH(QString, type);
    QFETCH(QStringList, names);
    QFETCH(int, row);
    tyLandscape landscape = LinkedLandscape();
    // A second Fiori service listed after Launchpad. Row 1 being current then shows the named
    // service was chosen, not merely the last one in the list.
    landscape.Services.push_back(landscape.Services[1]); // a second Fiori service, listed after it
    landscape.Services.back().UUID = "other", landscape.Services.back().Name = "Second";
    modal::whenOpen([&](QWidget* pWindow) {
        QCOMPARE(pWindow->findChild<QComboBox*>(QStringLiteral("cbxServiceType"))->currentText(), type);
        QCOMPARE(ListedNames(Grid(pWindow)), names);
        QCOMPARE(Grid(pWindow)->row(), row);
        CloseWindow(pWindow);
    });
    // The UUID to open on is passed as the third argument. The window changes nothing, so the
    // result is false.
    QVERIFY(!ManageServices(landscape, nullptr, uuid.toStdString()));
}

QTEST_MAIN(tst_Services)
#include "tst_services.moc"
