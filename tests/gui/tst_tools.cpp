// The Tools page driven as a user would: verify the loaded landscape, read
// the findings grid and its summary, double-click a finding to reach its
// record, and see the result marked once the landscape changed.
#include "tst_editors_modal.h"

#include "widgets/FileNameEdit.h"
#include "app/FindingsGrid.h"
#include "widgets/StringGrid.h"
#include "app/uMain.h"

#include <QFileDialog>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using modal::answer;
using modal::whenOpen;

namespace {

// Four errors and five warnings, one or two per page.
const char* const cFixture =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Landscape version=\"1\">\n"
    "<Services>\n"
    "<Service type=\"SAPGUI\" uuid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"PRD 100\" server=\"PUBLIC\" "
    "msid=\"11111111-1111-4111-8111-111111111111\" routerid=\"99999999-9999-4999-8999-999999999999\"/>\n"
    "</Services>\n"
    "<Messageservers>\n"
    "<Messageserver uuid=\"11111111-1111-4111-8111-111111111111\" name=\"PRD\" host=\"ha\" port=\"3600\"/>\n"
    "<Messageserver uuid=\"22222222-2222-4222-8222-222222222222\" name=\"QAS\" port=\"3601\"/>\n"
    "</Messageservers>\n"
    "<Routers>\n"
    "<Router uuid=\"bbbbbbbb-0000-4000-8000-000000000001\" name=\"R1\" router=\"/H/a\"/>\n"
    "<Router uuid=\"bbbbbbbb-0000-4000-8000-000000000002\" name=\"R2\"/>\n"
    "</Routers>\n"
    "<LDAPS>\n"
    "<LDAP uuid=\"cccccccc-0000-4000-8000-000000000001\" name=\"Directory\" server=\"ldap\"/>\n"
    "</LDAPS>\n"
    "<Includes>\n"
    "<Include index=\"0\" name=\"nowhere\"/>\n"
    "</Includes>\n"
    "<Configuration>\n"
    "<Parameter key=\"K1\" value=\"V1\"/>\n"
    "<Parameter key=\"K1\" value=\"V2\"/>\n"
    "</Configuration>\n"
    "</Landscape>\n";

const char* const cOther = "<Landscape><Routers><Router uuid=\"x\" name=\"X\"/></Routers></Landscape>\n";

// A landscape with only one router, X, which has no route string; once loaded and verified it must
// give "2 errors, 1 warning".
template <class T> T* child(QWidget* pParent, const char* pName)
{
    auto* lFound = pParent->findChild<T*>(QLatin1String(pName));
    if (!lFound)
        qFatal("no control named %s", pName);
    return lFound;
}

// Reads the cells column by column. cell() takes the column first and the row second, so row 0
// gives the header texts.
QStringList rowTexts(const TStringGrid* pGrid, int pRow)
{
    QStringList lTexts;
    for (int lCol = 0; lCol < pGrid->colCount(); ++lCol)
        lTexts << pGrid->cell(lCol, pRow);
    return lTexts;
}

QString joinedRow(const TStringGrid* pGrid, int pRow)
{
    // The " | " separator is the one used in the expected strings of
    // verifyListsErrorsThenWarnings, so a whole row can be compared in one QCOMPARE.
    return rowTexts(pGrid, pRow).join(QStringLiteral(" | "));
}

// Only Severity is set. Severity is the only field that summaryCounts needs FindingsSummary to
// count.
tyFinding finding(tySeverity pSeverity)
{
    tyFinding lFinding;
    lFinding.Severity = pSeverity;
    return lFinding;
}

} // namespace

// init and cleanup give every test a new main window. FDir and the two fixture files in it are
// written once in initTestCase and shared by all tests.
class tst_tools : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void verifyListsErrorsThenWarnings();
    void emptyLandscapeHasNoProblems();
    void summaryCounts_data();
    void summaryCounts();
    void doubleClickShowsTheRecord_data();
    void doubleClickShowsTheRecord();
    void changeMarksTheResultUntilVerifiedAgain();
    void verifyReadsTheLandscapeInMemory();
    void loadingAnotherFileClearsTheFindings();

  private:
    void load(const char* pName);
    void verify();
    void doubleClickRow(TStringGrid* pGrid, int pRow);
    // These three look the control up again on each call, so they always find it in the window
    // that init made for the current test.
    QString summary() const { return child<QLabel>(FWindow.get(), "lblVerifySummary")->text(); }
    QString outdated() const { return child<QLabel>(FWindow.get(), "lblVerifyOutdated")->text(); }
    TStringGrid* findings() const { return child<TStringGrid>(FWindow.get(), "sgFindings"); }

    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FWindow;
};

void tst_tools::initTestCase()
{
    // Without native dialogs the file chooser is a QFileDialog widget with a child named
    // "fileNameEdit", which load() fills in.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(FDir.isValid());
    // Writes both fixtures into the temporary folder, under the names that load() is later called
    // with.
    for (const auto& [lName, lText] : {std::pair{"SAPUILandscape.xml", cFixture}, std::pair{"other.xml", cOther}}) {
        QFile lFile(FDir.filePath(lName));
        QVERIFY(lFile.open(QIODevice::WriteOnly));
        lFile.write(lText);
    }
}

void tst_tools::init()
{
    // A new window for each test, so a landscape, a verify result or a history left by one test
    // cannot change the next one.
    FWindow = std::make_unique<TfrmMain>();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void tst_tools::cleanup()
{
    FWindow.reset();
    // Waits until every top-level widget is gone, including dialogs opened by whenOpen steps, so
    // the next init starts with nothing open.
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
}

// Loads a file of the test folder through the file box and its dialog.
void tst_tools::load(const char* pName)
{
    const QString lPath = FDir.filePath(pName);
    // The step must be registered before the click, because the dialog is modal. It runs inside
    // the dialog's own event loop while mouseClick is still waiting to return.
    whenOpen([&](QWidget* pChooser) {
        auto* lChooser = qobject_cast<QFileDialog*>(pChooser);
        QVERIFY(lChooser);
        auto* lName = lChooser->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(lName);
        lName->setText(lPath);
        static_cast<QDialog*>(lChooser)->accept();
    });
    QTest::mouseClick(child<TFileNameEdit>(FWindow.get(), "jvfnedtSAPUILandscape")->button(), Qt::LeftButton);
    // QTRY_COMPARE polls, so the path only has to show up in the file box shortly after the click,
    // not at the moment it returns.
    QTRY_COMPARE(child<TFileNameEdit>(FWindow.get(), "jvfnedtSAPUILandscape")->text(), lPath);
}

// As a user would: on the Tools page, press the button.
void tst_tools::verify()
{
    // The page is switched directly, not with a click on its tab. The button is pressed with the
    // mouse below.
    child<QTabWidget>(FWindow.get(), "PageControl")->setCurrentWidget(child<QWidget>(FWindow.get(), "tshTools"));
    auto* lButton = child<QPushButton>(FWindow.get(), "BitBtn1");
    // Checking the caption catches a "BitBtn1" that has ended up on some other button.
    QCOMPARE(lButton->text(), QStringLiteral("Verify unicity of UUID"));
    QTest::mouseClick(lButton, Qt::LeftButton);
}

void tst_tools::doubleClickRow(TStringGrid* pGrid, int pRow)
{
    // Grid rows count the fixed header row, but model rows do not, so 1 is subtracted. For row 0
    // with one fixed row this asks for index(-1, 2), an invalid index, so the click hits no
    // finding.
    const QModelIndex lCell = pGrid->model()->index(pRow - pGrid->fixedRows(), 2);
    // Column 2 is the "Where" column. The click lands in the middle of that cell.
    const QPoint lAt = pGrid->visualRect(lCell).center();
    // For a widget, QTest sends the double-click event alone: the press
    // that comes before it in a real double-click is sent first.
    QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {}, lAt);
    QTest::mouseDClick(pGrid->viewport(), Qt::LeftButton, {}, lAt);
}

void tst_tools::verifyListsErrorsThenWarnings()
{
    load("SAPUILandscape.xml");
    verify();
    QCOMPARE(summary(), QStringLiteral("4 errors, 5 warnings"));
    QCOMPARE(outdated(), QString());
    TStringGrid* lGrid = findings();
    // Nine findings, four errors and five warnings, plus the header row make 10 rows. The header
    // is the only fixed row.
    QCOMPARE(lGrid->rowCount(), 10);
    QCOMPARE(lGrid->fixedRows(), 1);
    QCOMPARE(joinedRow(lGrid, 0), QStringLiteral("Severity | Kind | Where | Finding"));
    const QStringList lExpected{
        "Error | dangling-reference | Services, row 1 | routerid \"99999999-9999-4999-8999-999999999999\" names no "
        "router in this file",
        "Error | incomplete-message-server | Message Servers, row 2 | Message server \"QAS\" has no host",
        "Error | router-without-route | Routers, row 2 | Router \"R2\" has no route string",
        "Error | duplicate-parameter | Configuration, row 2 | Key \"K1\" is also set in Configuration, row 1",
        "Warning | unused-record | Message Servers, row 2 | Nothing in this file refers to message server \"QAS\"",
        "Warning | unused-record | Routers, row 1 | Nothing in this file refers to router \"R1\"",
        "Warning | unused-record | Routers, row 2 | Nothing in this file refers to router \"R2\"",
        "Warning | unused-record | LDAP, row 1 | Nothing in this file refers to LDAP entry \"Directory\"",
        "Warning | include-without-url | Include, row 1 | The include has no URL",
    };
    // Row 0 is the header, so grid row lRow matches lExpected[lRow - 1]. The order also checks
    // that every error comes before every warning.
    for (int lRow = 1; lRow < lGrid->rowCount(); ++lRow)
        QCOMPARE(joinedRow(lGrid, lRow), lExpected[lRow - 1]);
    // The page stays where the user is.
    QCOMPARE(child<QTabWidget>(FWindow.get(), "PageControl")->currentWidget()->objectName(),
             QStringLiteral("tshTools"));
}

void tst_tools::emptyLandscapeHasNoProblems()
{
    // No file has been loaded: the fresh window's landscape is empty, and the summary stays blank
    // until the first verify.
    QCOMPARE(summary(), QString());
    verify();
    QCOMPARE(summary(), QStringLiteral("No problems found"));
    // A single row is the header alone. Its fourth cell is the "Finding" caption.
    QCOMPARE(findings()->rowCount(), 1);
    QCOMPARE(findings()->cell(3, 0), QStringLiteral("Finding"));
    // The header row stands for no finding: a double-click there does nothing.
    doubleClickRow(findings(), 0);
    QCOMPARE(child<QTabWidget>(FWindow.get(), "PageControl")->currentWidget()->objectName(),
             QStringLiteral("tshTools"));
}

void tst_tools::summaryCounts_data()
{
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<QString>("summary");
    // The three rows cover the singular form for 1 and the plural form for 0 and 2, in both
    // counts.
    QTest::newRow("one each") << 1 << 1 << "1 error, 1 warning";
    QTest::newRow("errors only") << 2 << 0 << "2 errors, 0 warnings";
    QTest::newRow("warnings only") << 0 << 3 << "0 errors, 3 warnings";
}

void tst_tools::summaryCounts()
{
    QFETCH(int, errors);
    QFETCH(int, warnings);
    QFETCH(QString, summary);
    // Warnings come first and errors are appended after them, so the summary must count by
    // severity and not by position in the list.
    std::vector<tyFinding> lFindings(std::size_t(warnings), finding(tySeverity::Warning));
    lFindings.insert(lFindings.end(), std::size_t(errors), finding(tySeverity::Error));
    QCOMPARE(FindingsSummary(lFindings), summary);
}

void tst_tools::doubleClickShowsTheRecord_data()
{
    QTest::addColumn<int>("finding");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row");
    // "finding" is a grid row of the findings list. For example, row 2 is the QAS message server
    // without a host, which is "Message Servers, row 2", so sgMessageServers must have row 2
    // current.
    QTest::newRow("message server") << 2 << "tshMessageServers" << "sgMessageServers" << 2;
    QTest::newRow("router") << 3 << "tshRouters" << "sgRouters" << 2;
    // Finding 6 is the unused router R1, in Routers row 1. It checks that the row number is taken
    // from the finding and not fixed per kind.
    QTest::newRow("first router") << 6 << "tshRouters" << "sgRouters" << 1;
    // The Configuration page's object name is "Configuration", without the "tsh" prefix the other
    // pages have.
    QTest::newRow("parameter") << 4 << "Configuration" << "sgConfiguration" << 2;
    QTest::newRow("LDAP entry") << 8 << "tshLDAP" << "sgLdaps" << 1;
    QTest::newRow("include") << 9 << "tshInclude" << "sgIncludes" << 1;
    // Services live in the services window, opened from the workspaces page.
    QTest::newRow("service") << 1 << "tshWorkspaces" << "" << 0;
}

void tst_tools::doubleClickShowsTheRecord()
{
    QFETCH(int, finding);
    QFETCH(QString, page);
    QFETCH(QString, grid);
    QFETCH(int, row);
    load("SAPUILandscape.xml");
    verify();
    doubleClickRow(findings(), finding);
    // The double-click also makes the clicked finding the current row of the findings grid.
    QCOMPARE(findings()->row(), finding);
    QCOMPARE(child<QTabWidget>(FWindow.get(), "PageControl")->currentWidget()->objectName(), page);
    // A service finding only switches to the workspaces page, so there is no grid to check.
    if (grid.isEmpty())
        return;
    auto* lGrid = child<TStringGrid>(FWindow.get(), grid.toLatin1());
    QCOMPARE(lGrid->row(), row);
    // row() counts the header row, while the view's current index does not. Row 2 in the grid is
    // model row 1.
    QCOMPARE(lGrid->currentIndex().row(), row - 1); // the view shows that row as current
    QCOMPARE(FWindow->focusWidget(), lGrid); // the window gives it the keyboard when active
}

void tst_tools::changeMarksTheResultUntilVerifiedAgain()
{
    load("SAPUILandscape.xml");
    // Nothing verified yet: nothing to mark.
    FWindow->LandscapeChanged();
    QCOMPARE(outdated(), QString());

    verify();
    FWindow->LandscapeChanged();
    QCOMPARE(outdated(), QStringLiteral("Changed since verified"));
    QCOMPARE(summary(), QStringLiteral("4 errors, 5 warnings")); // the old result stays readable
    QCOMPARE(findings()->rowCount(), 10);

    // A second verify takes the place of the outdated result and clears the mark.
    verify();
    QCOMPARE(outdated(), QString());
}

// The check reads the records as they are now, not the file: a router
// removed with its command takes its findings with it.
void tst_tools::verifyReadsTheLandscapeInMemory()
{
    load("SAPUILandscape.xml");
    auto* lPages = child<QTabWidget>(FWindow.get(), "PageControl");
    lPages->setCurrentWidget(child<QWidget>(FWindow.get(), "tshRouters"));
    auto* lRouters = child<TStringGrid>(FWindow.get(), "sgRouters");
    // Row 2 is R2. After the Yes answer, the grid drops from 3 rows (header, R1, R2) to 2.
    lRouters->setRow(2);
    whenOpen([](QWidget* pBox) { answer(pBox, QMessageBox::Yes); });
    QTest::mouseClick(child<QPushButton>(FWindow.get(), "bbtRoutersRemove"), Qt::LeftButton);
    QCOMPARE(lRouters->rowCount(), 2);

    verify();
    // R2 had one error (router without route) and one warning (unused), so 4 errors and 5 warnings
    // become 3 and 4.
    QCOMPARE(summary(), QStringLiteral("3 errors, 4 warnings"));
    for (int lRow = 1; lRow < findings()->rowCount(); ++lRow)
        QVERIFY2(!findings()->cell(2, lRow).startsWith(QStringLiteral("Routers, row 2")),
                 qPrintable(joinedRow(findings(), lRow)));
}

// The findings of one file name rows of another after a load: they go.
void tst_tools::loadingAnotherFileClearsTheFindings()
{
    load("SAPUILandscape.xml");
    verify();
    // The mark is set before the next load, so the test also shows that loading clears the
    // "changed" mark and not just the grid.
    FWindow->LandscapeChanged();
    load("other.xml");
    QCOMPARE(summary(), QString());
    QCOMPARE(outdated(), QString());
    QCOMPARE(findings()->rowCount(), 1);

    verify();
    QCOMPARE(summary(), QStringLiteral("2 errors, 1 warning"));
}

QTEST_MAIN(tst_tools)
#include "tst_tools.moc"
