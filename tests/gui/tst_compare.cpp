// Compare, Take and the spreadsheet commands of the main window, driven as a
// user would: "Compare with..." and its differences window with the filter,
// a double-click and Take; "Import..." with its preview; "Export...".
#include "tst_editors_modal.h"

#include "app/uMain.h"
#include "widgets/FileNameEdit.h"
#include "widgets/StringGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using modal::whenOpen;

namespace {

// The landscape loaded as this file: message server PRD and router R1 with router string /H/a. The
// message server's UUID is the one cOther reuses for its router Clash, which makes Take refuse
// that router.
const char* const cThis =
    "<Landscape version=\"1\">\n"
    "<Messageservers>\n"
    "<Messageserver uuid=\"11111111-1111-4111-8111-111111111111\" name=\"PRD\" host=\"ha\" port=\"3600\"/>\n"
    "</Messageservers>\n"
    "<Routers>\n"
    "<Router uuid=\"bbbbbbbb-0000-4000-8000-000000000001\" name=\"R1\" router=\"/H/a\"/>\n"
    "</Routers>\n"
    "</Landscape>\n";

// R1 changed, a service only here that names a message server only here,
// and a router whose UUID is the message server's of this file.
const char* const cOther =
    "<Landscape version=\"1\">\n"
    "<Services>\n"
    "<Service type=\"SAPGUI\" uuid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"QAS 200\" "
    "msid=\"22222222-2222-4222-8222-222222222222\"/>\n"
    "</Services>\n"
    "<Messageservers>\n"
    "<Messageserver uuid=\"11111111-1111-4111-8111-111111111111\" name=\"PRD\" host=\"ha\" port=\"3600\"/>\n"
    "<Messageserver uuid=\"22222222-2222-4222-8222-222222222222\" name=\"QAS\" host=\"hq\"/>\n"
    "</Messageservers>\n"
    "<Routers>\n"
    "<Router uuid=\"bbbbbbbb-0000-4000-8000-000000000001\" name=\"R1\" router=\"/H/b\"/>\n"
    "<Router uuid=\"11111111-1111-4111-8111-111111111111\" name=\"Clash\"/>\n"
    "</Routers>\n"
    "</Landscape>\n";

// Finds a descendant control by object name. qFatal ends the whole run rather than failing one
// check, so a renamed control stops everything at once instead of handing a null pointer to the
// caller.
template <class T> T* child(QWidget* pParent, const char* pName)
{
    auto* lFound = pParent->findChild<T*>(QLatin1String(pName));
    if (!lFound)
        qFatal("no control named %s", pName);
    return lFound;
}

// Runs pStep on the modal window named pName once it is open (the file
// dialog before it may be gone by then, so it is found by its name).
void whenNamed(const QString& pName, const modal::Step& pStep, int pTries = 500)
{
    // Polls every 10 ms, at most 500 more times, so it waits at least five seconds. Each retry is
    // a fresh single-shot timer, so the event loop of whatever modal window is running keeps
    // going. The lambda copies its arguments because it runs after whenNamed has returned.
    QTimer::singleShot(10, [=] {
        QWidget* lModal = QApplication::activeModalWidget();
        if (lModal && lModal->objectName() == pName && lModal->isVisible()) {
            pStep(lModal);
            // If the step left the dialog open, it is rejected so the caller's nested event loop
            // ends and the run does not hang on it.
            if (auto* lDialog = qobject_cast<QDialog*>(lModal); lDialog && lDialog->isVisible())
                lDialog->reject();
        } else if (pTries > 0) {
            // Once the tries run out, the step never runs; callers notice through a flag the step
            // sets, such as lSeen.
            whenNamed(pName, pStep, pTries - 1);
        }
    });
}

// Types pName into the file dialog that opens next and confirms it; pThen
// runs on the window named pThenName that opens after it.
void chooseFile(const QString& pName, const char* pThenName = nullptr, modal::Step pThen = nullptr)
{
    // The step captures by value because it runs later, inside the file dialog's own event loop.
    whenOpen([pName, pThenName, pThen](QWidget* pDialog) {
        auto* lDialog = qobject_cast<QFileDialog*>(pDialog);
        QVERIFY(lDialog);
        auto* lName = lDialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(lName);
        QTest::qWait(200); // the dialog proposes its name once it has read the folder
        lName->setText(pName);
        // The wait for the next window is armed before accept(), because the window opened after
        // the file dialog runs its own event loop and a timer started later would not be waiting
        // in time.
        if (pThen)
            whenNamed(QString::fromLatin1(pThenName), pThen);
        static_cast<QDialog*>(lDialog)->accept();
    });
}

// pRow counts the grid's fixed rows, while the model does not. With one fixed row, pRow 1 becomes
// model row 0. The click and the double click land on the centre of column 2 of that row.
void doubleClickRow(TStringGrid* pGrid, int pRow)
{
    const QModelIndex lCell = pGrid->model()->index(pRow - pGrid->fixedRows(), 2);
    const QPoint lAt = pGrid->visualRect(lCell).center();
    QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {}, lAt);
    QTest::mouseDClick(pGrid->viewport(), Qt::LeftButton, {}, lAt);
}

// Joins the texts of column pCol from grid row 1 on, skipping the heading row 0, with commas. A
// grid holding only its heading gives an empty string.
QString column(const TStringGrid* pGrid, int pCol)
{
    QStringList lTexts;
    for (int r = 1; r < pGrid->rowCount(); ++r)
        lTexts << pGrid->cell(pCol, r);
    return lTexts.join(QLatin1Char(','));
}

} // namespace

// FDir holds the two landscape files, written once for the whole run. FWindow is built anew in
// init and destroyed in cleanup, so every test starts from this.xml freshly loaded with an empty
// undo history.
class tst_compare : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void compareFilterShowAndTake();
    void importShowsThePreviewAndAppliesOnOk();
    void exportWritesTheRecords();

  private:
    void load();
    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FWindow;
};

void tst_compare::initTestCase()
{
    // The toolkit's own file dialog has the child line edit "fileNameEdit" that chooseFile types
    // into; native dialogs have no such child. The attribute is set here, before any dialog
    // exists.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(FDir.isValid());
    // The CSV files written by the import and export tests go into the same folder, next to these
    // two files.
    for (const auto& [lName, lText] : {std::pair{"this.xml", cThis}, std::pair{"other.xml", cOther}}) {
        QFile lFile(FDir.filePath(lName));
        QVERIFY(lFile.open(QIODevice::WriteOnly));
        lFile.write(lText);
    }
}

void tst_compare::init()
{
    FWindow = std::make_unique<TfrmMain>();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    load();
}

void tst_compare::cleanup()
{
    FWindow.reset();
    // Waits until every top-level window, including modal ones deleted later, is gone, so nothing
    // left over can catch the next test's modal steps.
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
}

// The file dialog is prepared before the click because the click opens it and only returns once it
// is closed. The name is then awaited with QTRY, since it appears only after the file has been
// read.
void tst_compare::load()
{
    const QString lPath = FDir.filePath("this.xml");
    chooseFile(lPath);
    QTest::mouseClick(child<TFileNameEdit>(FWindow.get(), "jvfnedtSAPUILandscape")->button(), Qt::LeftButton);
    QTRY_COMPARE(child<TFileNameEdit>(FWindow.get(), "jvfnedtSAPUILandscape")->text(), lPath);
}

void tst_compare::compareFilterShowAndTake()
{
    bool lSeen = false;
    // The step runs on the differences window that opens after other.xml is chosen. PRD is
    // identical in both files, so it is absent from the expected rows.
    chooseFile(FDir.filePath("other.xml"), "frmDifferences", [&](QWidget* pWindow) {
        auto* lGrid = child<TStringGrid>(pWindow, "sgDifferences");
        QCOMPARE(column(lGrid, 0), QStringLiteral("Only in the other file,Only in the other file,Different,"
                                                  "Only in the other file"));
        QCOMPARE(column(lGrid, 3), QStringLiteral("QAS 200,QAS,R1,Clash"));
        // cell takes the column first: row 3 is the third data row, R1, and columns 5 and 6 hold
        // this file's value and the other file's value.
        QCOMPARE(lGrid->cell(5, 3) + " > " + lGrid->cell(6, 3), QStringLiteral("/H/a > /H/b"));

        // The filter, then the changed router shown in the main window.
        modal::choose(child<QComboBox>(pWindow, "cbxDifferenceKind"), 3);
        QCOMPARE(lGrid->rowCount(), 2);
        doubleClickRow(lGrid, 1);
        QCOMPARE(child<QTabWidget>(FWindow.get(), "PageControl")->currentWidget()->objectName(),
                 QStringLiteral("tshRouters"));

        // The service takes its message server along.
        modal::choose(child<QComboBox>(pWindow, "cbxDifferenceKind"), 0);
        // Clicking model row 0 selects the service QAS 200 alone. Its msid names QAS, a message
        // server only in the other file, so the message server is taken with it and both rows
        // leave the grid.
        QTest::mouseClick(lGrid->viewport(), Qt::LeftButton, {},
                          lGrid->visualRect(lGrid->model()->index(0, 2)).center());
        QTest::mouseClick(child<QPushButton>(pWindow, "bbtTake"), Qt::LeftButton);
        QString lResult = child<QLabel>(pWindow, "lblTakeResult")->text();
        QVERIFY2(lResult.contains("Also taken: message server \"QAS\""), qPrintable(lResult));
        QCOMPARE(column(lGrid, 3), QStringLiteral("R1,Clash"));
        // The rest: the router with a UUID held here is refused, naming both.
        lGrid->selectAll();
        QTest::mouseClick(child<QPushButton>(pWindow, "bbtTake"), Qt::LeftButton);
        lResult = child<QLabel>(pWindow, "lblTakeResult")->text();
        QVERIFY2(lResult.contains("Not taken: router \"Clash\"") && lResult.contains("message server \"PRD\""),
                 qPrintable(lResult));
        // What is left is the refused router.
        QCOMPARE(column(lGrid, 3), QStringLiteral("Clash"));
        lSeen = true;
        QTest::mouseClick(child<QPushButton>(pWindow, "bbtClose"), Qt::LeftButton);
    });
    // This click opens the file dialog prepared above and returns only after the differences
    // window is closed, so lSeen proves the step ran.
    QTest::mouseClick(child<QPushButton>(FWindow.get(), "bbtCompare"), Qt::LeftButton);
    QVERIFY(lSeen);
    // The same reference is read again after the undos below.
    const tyLandscape& lLandscape = FWindow->Landscape();
    // Results of the two Takes: R1 now points to /H/b, Clash was not added, the service came in,
    // and QAS joined PRD.
    QCOMPARE(lLandscape.Routers.size(), std::size_t(1));
    QCOMPARE(lLandscape.Routers[0].Router, std::string("/H/b"));
    QCOMPARE(lLandscape.Services.size(), std::size_t(1));
    QCOMPARE(lLandscape.MessageServers.size(), std::size_t(2));
    // A leading '*' in the title marks unsaved changes.
    QVERIFY(FWindow->windowTitle().startsWith('*'));

    // Each Take is one step of the history: two undos give the file back.
    QAction* lUndo = FWindow->findChild<QAction*>("actUndo");
    QVERIFY(lUndo->text().startsWith("Undo Take from other.xml"));
    // Two Take clicks made two history steps, so two undos return to the loaded state, and the '*'
    // goes with them.
    lUndo->trigger();
    lUndo->trigger();
    QCOMPARE(lLandscape.Routers[0].Router, std::string("/H/a"));
    QVERIFY(lLandscape.Services.empty());
    QCOMPARE(lLandscape.MessageServers.size(), std::size_t(1));
    QVERIFY(!FWindow->windowTitle().startsWith('*'));
}

void tst_compare::importShowsThePreviewAndAppliesOnOk()
{
    const QString lCsv = FDir.filePath("routers.csv");
    QFile lFile(lCsv);
    QVERIFY(lFile.open(QIODevice::WriteOnly));
    // A UTF-8 byte order mark, semicolons and CRLF line ends. Row 2 matches R1 by UUID and carries
    // a quoted value holding a semicolon. Row 3 has no UUID and becomes a new router. Row 4,
    // counting the heading as row 1, has an invalid UUID and is not taken. This gives 1 new, 1
    // changed, 1 not taken.
    lFile.write("\xEF\xBB\xBFUUID;Name;Router\r\n"
                "bbbbbbbb-0000-4000-8000-000000000001;R1;\"/H/c;x\"\r\n"
                ";New;/H/n\r\n"
                "not-a-uuid;Bad;\r\n");
    lFile.close();
    bool lSeen = false;
    chooseFile(lCsv, "frmImportPreview", [&](QWidget* pPreview) {
        QCOMPARE(child<QLabel>(pPreview, "lblImportSummary")->text(),
                 QStringLiteral("1 new, 1 changed, 0 unchanged, 1 rows not taken"));
        const QString lDetails = child<QPlainTextEdit>(pPreview, "memImportDetails")->toPlainText();
        QVERIFY2(lDetails.contains("Router: \"/H/a\" -> \"/H/c;x\""), qPrintable(lDetails));
        QVERIFY2(lDetails.contains("Row 4 not taken: UUID \"not-a-uuid\""), qPrintable(lDetails));
        lSeen = true;
        QTest::mouseClick(child<QPushButton>(pPreview, "bbtOk"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(FWindow.get(), "bbtRoutersImport"), Qt::LeftButton);
    QVERIFY(lSeen);
    const tyLandscape& lLandscape = FWindow->Landscape();
    // The changed router keeps its place, and the new one is appended after it. The grid counts
    // its heading, which makes 3 rows.
    QCOMPARE(lLandscape.Routers.size(), std::size_t(2));
    QCOMPARE(lLandscape.Routers[0].Router, std::string("/H/c;x"));
    QCOMPARE(lLandscape.Routers[1].Name, std::string("New"));
    QCOMPARE(child<TStringGrid>(FWindow.get(), "sgRouters")->rowCount(), 3);
    // The import is one step of the history.
    FWindow->findChild<QAction*>("actUndo")->trigger();
    QCOMPARE(lLandscape.Routers.size(), std::size_t(1));
    QCOMPARE(lLandscape.Routers[0].Router, std::string("/H/a"));
}

void tst_compare::exportWritesTheRecords()
{
    const QString lCsv = FDir.filePath("exported.csv");
    chooseFile(lCsv);
    QTest::mouseClick(child<QPushButton>(FWindow.get(), "bbtMessageServersExport"), Qt::LeftButton);
    QFile lFile(lCsv);
    // QTRY because the file is written only after the dialog has closed and the export has run.
    QTRY_VERIFY(lFile.exists());
    QVERIFY(lFile.open(QIODevice::ReadOnly));
    // The export writes a byte order mark, commas rather than the semicolons the import accepted,
    // and CRLF. The columns come in this fixed order, with empty cells for values PRD does not
    // have.
    QCOMPARE(lFile.readAll(), QByteArray("\xEF\xBB\xBF"
                                         "Description,Host,Name,Port,RouterID,LdapID,HttpPort,UUID\r\n"
                                         ",ha,PRD,3600,,,,11111111-1111-4111-8111-111111111111\r\n"));
}

QTEST_MAIN(tst_compare)
#include "tst_compare.moc"
