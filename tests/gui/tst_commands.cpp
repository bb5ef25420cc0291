// The repository commands of the main window driven as a user would: pick a
// grid row, press insert, edit, remove or copy, work the editor or answer the
// question, and look at the grid and its current row afterwards.
#include "tst_editors_modal.h"

#include "widgets/Application.h"
#include "widgets/FileNameEdit.h"
#include "widgets/LabeledEdit.h"
#include "widgets/StringGrid.h"
#include "app/uMain.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using modal::answer;
using modal::retype;
using modal::whenOpen;

namespace {

// Each repository holds three records, so row 2 is a middle one; B alone has a description and I2
// has no index attribute, which the remove and copy tests rely on.
const char* const cFixture =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Landscape version=\"1\">\n"
    "<Messageservers>\n"
    "<Messageserver uuid=\"11111111-1111-4111-8111-111111111111\" name=\"A\" host=\"ha\" port=\"3600\"/>\n"
    "<Messageserver uuid=\"22222222-2222-4222-8222-222222222222\" name=\"B\" host=\"hb\" port=\"3601\" "
    "description=\"second\"/>\n"
    "<Messageserver uuid=\"33333333-3333-4333-8333-333333333333\" name=\"C\" host=\"hc\" port=\"3602\"/>\n"
    "</Messageservers>\n"
    "<Routers>\n"
    "<Router uuid=\"aaaaaaaa-0000-4000-8000-000000000001\" name=\"R1\" router=\"/H/a\"/>\n"
    "<Router uuid=\"aaaaaaaa-0000-4000-8000-000000000002\" name=\"R2\" router=\"/H/b\"/>\n"
    "<Router uuid=\"aaaaaaaa-0000-4000-8000-000000000003\" name=\"R3\" router=\"/H/c\"/>\n"
    "</Routers>\n"
    "<LDAPs>\n"
    "<LDAP uuid=\"bbbbbbbb-0000-4000-8000-000000000001\" name=\"L1\" server=\"ldap://a\" mode=\"0\" node=\"n\" "
    "options=\"o\"/>\n"
    "<LDAP uuid=\"bbbbbbbb-0000-4000-8000-000000000002\" name=\"L2\" server=\"ldap://b\" mode=\"0\" node=\"n\" "
    "options=\"o\"/>\n"
    "<LDAP uuid=\"bbbbbbbb-0000-4000-8000-000000000003\" name=\"L3\" server=\"ldap://c\" mode=\"0\" node=\"n\" "
    "options=\"o\"/>\n"
    "</LDAPs>\n"
    "<Includes>\n"
    "<Include url=\"file:///a.xml\" index=\"1\" name=\"I1\"/>\n"
    "<Include url=\"file:///b.xml\" name=\"I2\"/>\n"
    "<Include url=\"file:///c.xml\" index=\"3\" name=\"I3\"/>\n"
    "</Includes>\n"
    "<Configuration>\n"
    "<Parameter key=\"K1\" value=\"V1\"/>\n"
    "<Parameter key=\"K2\" value=\"V2\"/>\n"
    "<Parameter key=\"K3\" value=\"V3\"/>\n"
    "</Configuration>\n"
    "</Landscape>\n";

// A UUID in lower-case hex grouped 8-4-4-4-12.
const QRegularExpression cUUIDForm("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$");

// qFatal ends the whole run on a missing field, so callers can use the pointer without checking.
QLineEdit* fieldEdit(QWidget* pDialog, const char* pName)
{
    auto* lField = pDialog->findChild<TLabeledEdit*>(pName);
    if (!lField)
        qFatal("no field %s", pName);
    return lField->edit();
}

void clickButton(QWidget* pParent, const char* pName)
{
    auto* lButton = pParent->findChild<QPushButton*>(pName);
    if (!lButton)
        qFatal("no button %s", pName);
    QTest::mouseClick(lButton, Qt::LeftButton);
}

// "Insert", "Edit", "Remove" or "Copy": how a command button's name ends.
const char* kindOf(const QByteArray& pButton)
{
    // Matches the end of a button name, so "bbtRoutersCopy" gives "Copy"; an unknown name gives an
    // empty string.
    for (const char* lKind : {"Insert", "Edit", "Remove", "Copy"})
        if (pButton.endsWith(lKind))
            return lKind;
    return "";
}

// Origin of the record at pIndex of the array that pGrid shows.
int originOf(const tyLandscape& pLandscape, const QByteArray& pGrid, int pIndex)
{
    // An index outside the array gives -2, which differs from every Origin the tests expect (-1, 1
    // and 2).
    const auto lAt = [pIndex](const auto& pRecords) {
        return pIndex >= 0 && std::size_t(pIndex) < pRecords.size() ? pRecords[std::size_t(pIndex)].Origin : -2;
    };
    if (pGrid == "sgMessageServers")
        return lAt(pLandscape.MessageServers);
    if (pGrid == "sgRouters")
        return lAt(pLandscape.Routers);
    if (pGrid == "sgLdaps")
        return lAt(pLandscape.LDAPS);
    if (pGrid == "sgIncludes")
        return lAt(pLandscape.Includes);
    // Any grid name not listed above is treated as the configuration grid.
    return lAt(pLandscape.Configuration);
}

} // namespace

class tst_commands : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandsOnNoRecordDoNothing();
    void insertRouter();
    void insertAndRemoveOnlyLDAP();
    void insertInclude();
    void edit_data();
    void edit();
    void remove_data();
    void remove();
    void copyMessageServer();
    void copyInclude();
    void everyHandler_data();
    void everyHandler();
    void sortedGridEditsTheRecordOfTheRow();

  private:
    TStringGrid* showGrid(const char* pGrid);
    void load();
    void clickRow(TStringGrid* pGrid, int pRow);

    // FDir holds the fixture for the whole run; FWindow is rebuilt for each test.
    QTemporaryDir FDir;
    std::unique_ptr<TfrmMain> FWindow;
};

void tst_commands::initTestCase()
{
    // Non-native dialogs are Qt widgets, so the file dialog's fileNameEdit can be found and filled
    // in.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(FDir.isValid());
    QFile lFile(FDir.filePath("SAPUILandscape.xml"));
    QVERIFY(lFile.open(QIODevice::WriteOnly));
    lFile.write(cFixture);
}

void tst_commands::init()
{
    // A fresh window per test keeps loaded data and sort state from carrying over.
    FWindow = std::make_unique<TfrmMain>();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void tst_commands::cleanup()
{
    FWindow.reset();
    // Waits until every top-level widget is gone, so a dialog left open by a test fails here.
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 0);
}

TStringGrid* tst_commands::showGrid(const char* pGrid)
{
    auto* lGrid = FWindow->findChild<TStringGrid*>(pGrid);
    if (!lGrid)
        qFatal("no grid %s", pGrid);
    auto* lPages = FWindow->findChild<QTabWidget*>("PageControl");
    // Walks up from the grid and makes each ancestor that is a page of PageControl current, so the
    // grid is visible for clicks and visualRect.
    for (QWidget* lPage = lGrid->parentWidget(); lPage; lPage = lPage->parentWidget()) {
        if (lPages->indexOf(lPage) >= 0)
            lPages->setCurrentWidget(lPage);
    }
    return lGrid;
}

// Loads the fixture through the file box and its dialog. Loading is not
// what is tested here: the whole name is put into the dialog at once, since
// typing it lets the dialog change folders in the background.
void tst_commands::load()
{
    const QString lPath = FDir.filePath("SAPUILandscape.xml");
    whenOpen([&](QWidget* pChooser) {
        auto* lChooser = qobject_cast<QFileDialog*>(pChooser);
        QVERIFY(lChooser);
        auto* lName = lChooser->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(lName);
        lName->setText(lPath); // an absolute name, whatever folder is shown
        // The dialog is accepted directly, so the name does not have to go through its buttons.
        static_cast<QDialog*>(lChooser)->accept();
    });
    QTest::mouseClick(FWindow->findChild<TFileNameEdit*>("jvfnedtSAPUILandscape")->button(), Qt::LeftButton);
    // Four rows are one header plus the three routers, which proves the file was loaded.
    QCOMPARE(FWindow->findChild<TStringGrid*>("sgRouters")->rowCount(), 4);
}

// A sort by a header click changes only the view: the edit command opens
// the record of the row clicked, the landscape keeps its order, and a load
// shows the file's order again.
void tst_commands::sortedGridEditsTheRecordOfTheRow()
{
    load();
    TStringGrid* lGrid = showGrid("sgRouters");
    QHeaderView* lHeader = lGrid->horizontalHeader();
    // A point four pixels inside header section 1, the name column.
    const QPoint lName(lHeader->sectionViewportPosition(1) + 4, lHeader->height() / 2);
    const auto lSortByNameDownward = [&] {
        // The first click sorts upward and the second downward, which puts R3 on top.
        QTest::mouseClick(lHeader->viewport(), Qt::LeftButton, {}, lName);
        QTest::mouseClick(lHeader->viewport(), Qt::LeftButton, {}, lName);
        QCOMPARE(lGrid->model()->index(0, 1).data().toString(), QStringLiteral("R3"));
    };
    lSortByNameDownward();
    load();
    // A load clears the sort indicator and restores the file's order, with R1 first.
    QCOMPARE(lHeader->sortIndicatorSection(), -1);
    QCOMPARE(lGrid->model()->index(0, 1).data().toString(), QStringLiteral("R1"));

    lSortByNameDownward();
    const QRect lTop = lGrid->visualRect(lGrid->model()->index(0, 1));
    QTest::mouseClick(lGrid->viewport(), Qt::LeftButton, {}, lTop.center());
    // row() counts in the landscape's order: R3 is the third router, so with one header row it is
    // row 3 even though it is shown on top.
    QCOMPARE(lGrid->row(), 3);
    whenOpen([](QWidget* pDialog) {
        QCOMPARE(fieldEdit(pDialog, "ledtName")->text(), QStringLiteral("R3"));
        retype(fieldEdit(pDialog, "ledtName"), "R3 edited");
        clickButton(pDialog, "bbtOk");
    });
    clickButton(FWindow.get(), "bbtRoutersEdit");
    // Row 3 minus the header row is index 2; the record is edited in place while R1 stays at index
    // 0.
    QCOMPARE(FWindow->Landscape().Routers[2].Name, std::string("R3 edited"));
    QCOMPARE(FWindow->Landscape().Routers[0].Name, std::string("R1"));
    QCOMPARE(lGrid->model()->index(0, 1).data().toString(), QStringLiteral("R3 edited"));
    QCOMPARE(lGrid->row(), 3);
}

void tst_commands::clickRow(TStringGrid* pGrid, int pRow)
{
    // pRow counts the fixed header rows but model rows do not, so row 2 with one fixed row is
    // model row 1; column 1 is clicked.
    const QModelIndex lCell = pGrid->model()->index(pRow - pGrid->fixedRows(), 1);
    QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {}, pGrid->visualRect(lCell).center());
    QCOMPARE(pGrid->row(), pRow);
}

void tst_commands::commandsOnNoRecordDoNothing()
{
    // Before the first load every button is enabled while no record exists.
    bool lOpened = false;
    {
        QObject lGuard; // ends the wait for a window that must not open
        whenOpen([&](QWidget*) { lOpened = true; }, &lGuard);
        for (const char* lName : {"bbtMessageServersEdit", "bbtMessageServersRemove", "bbtMessageServersCopy",
                                  "bbtRoutersEdit", "bbtRoutersRemove", "bbtRoutersCopy", "bbtLdapsEdit",
                                  "bbtLdapsRemove", "bbtLdapsCopy", "bbtIncludeEdit", "bbtIncludeRemove",
                                  "bbtIncludeCopy", "bbtConfigurationEdit", "bbtConfigurationRemove"}) {
            showGrid("sgRouters");
            auto* lButton = FWindow->findChild<QPushButton*>(lName);
            // Each button is checked to be enabled first, so clicking it really runs its handler.
            QVERIFY2(lButton && lButton->isEnabled(), lName);
            lButton->click();
        }
        // Gives any wrongly opened dialog time to appear before the guard ends the wait.
        QTest::qWait(50);
    }
    QVERIFY(!lOpened);
}

void tst_commands::insertRouter()
{
    load();
    TStringGrid* lGrid = showGrid("sgRouters");
    clickRow(lGrid, 2);

    // Cancelled: nothing changes.
    whenOpen([](QWidget* pDialog) { QTest::keyClick(pDialog, Qt::Key_Escape); });
    // Escape cancels the editor, leaving both the row count and the current row unchanged.
    clickButton(FWindow.get(), "bbtRoutersInsert");
    QCOMPARE(lGrid->rowCount(), 4);
    QCOMPARE(lGrid->row(), 2);

    QString lUUID;
    whenOpen([&](QWidget* pDialog) {
        // The insert editor comes with a UUID already filled in and an empty name.
        lUUID = fieldEdit(pDialog, "ledtUUID")->text();
        QCOMPARE(fieldEdit(pDialog, "ledtName")->text(), QString());
        QTest::keyClicks(fieldEdit(pDialog, "ledtName"), "R4");
        QTest::keyClicks(fieldEdit(pDialog, "ledtRouter"), "/H/d");
        QTest::keyClicks(fieldEdit(pDialog, "ledtDescription"), "fourth");
        clickButton(pDialog, "bbtOk");
    });
    clickButton(FWindow.get(), "bbtRoutersInsert");
    QVERIFY(cUUIDForm.match(lUUID).hasMatch());
    QCOMPARE(lGrid->rowCount(), 5);
    // The new record is appended as row 4 and made current.
    QCOMPARE(lGrid->row(), 4);
    QCOMPARE(lGrid->cell(0, 4), lUUID);
    QCOMPARE(lGrid->cell(1, 4), QString("R4"));
    QCOMPARE(lGrid->cell(2, 4), QString("/H/d"));
    QCOMPARE(lGrid->cell(3, 4), QString("fourth"));
    QCOMPARE(lGrid->cell(1, 3), QString("R3"));
}

// On the empty landscape of a new window.
void tst_commands::insertAndRemoveOnlyLDAP()
{
    // The new window's landscape is empty, so the grid holds only its header row.
    TStringGrid* lGrid = showGrid("sgLdaps");
    whenOpen([&](QWidget* pDialog) {
        // OK stays disabled until the required fields are filled.
        QVERIFY(!pDialog->findChild<QPushButton*>("bbtOk")->isEnabled());
        QTest::keyClicks(fieldEdit(pDialog, "ledtName"), "Dir");
        QTest::keyClicks(fieldEdit(pDialog, "ledtServer"), "ldap://dir");
        QTest::keyClicks(fieldEdit(pDialog, "ledtMode"), "0");
        QTest::keyClicks(fieldEdit(pDialog, "ledtNode"), "ou=sap");
        QTest::keyClicks(fieldEdit(pDialog, "ledtOptions"), "o");
        clickButton(pDialog, "bbtOk");
    });
    clickButton(FWindow.get(), "bbtLdapsInsert");
    QCOMPARE(lGrid->rowCount(), 2);
    QCOMPARE(lGrid->row(), 1);
    QCOMPARE(lGrid->cell(1, 1), QString("Dir"));
    QVERIFY(FWindow->findChild<QPushButton*>("bbtLdapsRemove")->isEnabled());

    QString lQuestion;
    whenOpen([&](QWidget* pBox) {
        lQuestion = modal::textOf(pBox);
        answer(pBox, QMessageBox::Yes);
    });
    clickButton(FWindow.get(), "bbtLdapsRemove");
    QCOMPARE(lQuestion, QString("Remove LDAP \"Dir\" ?"));
    QCOMPARE(lGrid->rowCount(), 1);
    // With the last record gone only the header row is left: Edit, Remove and Copy are off, while
    // Insert stays on.
    for (const char* lName : {"bbtLdapsEdit", "bbtLdapsRemove", "bbtLdapsCopy"})
        QVERIFY2(!FWindow->findChild<QPushButton*>(lName)->isEnabled(), lName);
    QVERIFY(FWindow->findChild<QPushButton*>("bbtLdapsInsert")->isEnabled());
}

void tst_commands::insertInclude()
{
    load();
    TStringGrid* lGrid = showGrid("sgIncludes");
    whenOpen([&](QWidget* pDialog) {
        // A new include proposes index 0.
        QCOMPARE(fieldEdit(pDialog, "ledtIndex")->text(), QString("0"));
        QTest::keyClicks(fieldEdit(pDialog, "ledtURL"), "file:///d.xml");
        clickButton(pDialog, "bbtOk");
    });
    clickButton(FWindow.get(), "bbtIncludeInsert");
    QCOMPARE(lGrid->rowCount(), 5);
    QCOMPARE(lGrid->row(), 4);
    QCOMPARE(lGrid->cell(0, 4), QString("0"));
    QCOMPARE(lGrid->cell(1, 4), QString("file:///d.xml"));
}

void tst_commands::edit_data()
{
    // column is the grid column showing the edited field, and before is the value that record 2
    // holds there.
    QTest::addColumn<QByteArray>("grid");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("before");

    QTest::newRow("message server") << QByteArray("sgMessageServers") << QByteArray("bbtMessageServersEdit")
                                    << QByteArray("ledtHost") << 2 << "hb";
    QTest::newRow("router") << QByteArray("sgRouters") << QByteArray("bbtRoutersEdit")
                            << QByteArray("ledtName") << 1 << "R2";
    QTest::newRow("include") << QByteArray("sgIncludes") << QByteArray("bbtIncludeEdit")
                             << QByteArray("ledtName") << 2 << "I2";
    QTest::newRow("parameter") << QByteArray("sgConfiguration") << QByteArray("bbtConfigurationEdit")
                               << QByteArray("ledtValue") << 1 << "V2";
}

void tst_commands::edit()
{
    QFETCH(QByteArray, grid);
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, field);
    QFETCH(int, column);
    QFETCH(QString, before);

    load();
    TStringGrid* lGrid = showGrid(grid.constData());
    clickRow(lGrid, 2);
    // The user drags the last column to the front: only a refresh puts it back.
    QHeaderView* lHeader = lGrid->horizontalHeader();
    const int lLast = lGrid->colCount() - 1;
    // Moving the last logical column to the front lets the next check show whether the grid was
    // refreshed, since only a refresh restores the order.
    lHeader->moveSection(lHeader->visualIndex(lLast), 0);
    whenOpen([&](QWidget* pDialog) {
        QCOMPARE(fieldEdit(pDialog, field.constData())->text(), before);
        retype(fieldEdit(pDialog, field.constData()), "changed");
        clickButton(pDialog, "bbtCancel");
    });
    clickButton(FWindow.get(), button.constData());
    QCOMPARE(lGrid->cell(column, 2), before);
    QCOMPARE(lHeader->logicalIndex(0), lLast); // no refresh after a cancel

    whenOpen([&](QWidget* pDialog) {
        retype(fieldEdit(pDialog, field.constData()), "changed");
        clickButton(pDialog, "bbtOk");
    });
    clickButton(FWindow.get(), button.constData());
    QCOMPARE(lGrid->cell(column, 2), QString("changed"));
    QCOMPARE(lGrid->rowCount(), 4);
    // An accepted edit keeps both the row count and the current row.
    QCOMPARE(lGrid->row(), 2);
}

void tst_commands::remove_data()
{
    QTest::addColumn<QByteArray>("grid");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("after"); // the column's texts of rows 1..

    QTest::newRow("message server, No")
        << QByteArray("sgMessageServers") << QByteArray("bbtMessageServersRemove") << 1
        << "Remove message server \"A\" ?" << false << 1 << QStringList{"A", "B", "C"};
    QTest::newRow("message server, Yes")
        << QByteArray("sgMessageServers") << QByteArray("bbtMessageServersRemove") << 1
        << "Remove message server \"A\" ?" << true << 1 << QStringList{"B", "C"};
    QTest::newRow("router") << QByteArray("sgRouters") << QByteArray("bbtRoutersRemove") << 2
                            << "Remove router \"R2\" ?" << true << 1 << QStringList{"R1", "R3"};
    // The include's index is asked about even when the file gave none.
    QTest::newRow("include without index")
        << QByteArray("sgIncludes") << QByteArray("bbtIncludeRemove") << 2 << "Remove include \"0\" ?" << true
        << 2 << QStringList{"I1", "I3"};
    QTest::newRow("last parameter") << QByteArray("sgConfiguration") << QByteArray("bbtConfigurationRemove")
                                    << 3 << "Remove parameter \"K3\" ?" << true << 0
                                    << QStringList{"K1", "K2"};
}

void tst_commands::remove()
{
    QFETCH(QByteArray, grid);
    QFETCH(QByteArray, button);
    QFETCH(int, row);
    QFETCH(QString, question);
    QFETCH(bool, yes);
    QFETCH(int, column);
    QFETCH(QStringList, after);

    load();
    TStringGrid* lGrid = showGrid(grid.constData());
    clickRow(lGrid, row);
    QString lAsked;
    whenOpen([&](QWidget* pBox) {
        auto* lBox = qobject_cast<QMessageBox*>(pBox);
        QVERIFY(lBox);
        lAsked = lBox->text();
        // Yes is the default button, so Enter removes the record.
        QCOMPARE(lBox->defaultButton(), lBox->button(QMessageBox::Yes));
        answer(pBox, yes ? QMessageBox::Yes : QMessageBox::No);
    });
    clickButton(FWindow.get(), button.constData());
    QCOMPARE(lAsked, question);
    QStringList lTexts;
    for (int r = 1; r < lGrid->rowCount(); ++r)
        lTexts << lGrid->cell(column, r);
    QCOMPARE(lTexts, after);
    // The current row stays where it was, or moves up to the new last row.
    QCOMPARE(lGrid->row(), std::min(row, lGrid->rowCount() - 1));
}

void tst_commands::copyMessageServer()
{
    load();
    TStringGrid* lGrid = showGrid("sgMessageServers");
    clickRow(lGrid, 2);
    // Column 0 holds the UUID.
    const QString lSourceUUID = lGrid->cell(0, 2);

    QString lCopyUUID;
    // A copy opens with all of B's fields but a new UUID.
    const auto lCheckCopy = [&](QWidget* pDialog) {
        lCopyUUID = fieldEdit(pDialog, "ledtUUID")->text();
        QVERIFY(cUUIDForm.match(lCopyUUID).hasMatch());
        QVERIFY(lCopyUUID != lSourceUUID);
        QCOMPARE(fieldEdit(pDialog, "ledtName")->text(), QString("B"));
        QCOMPARE(fieldEdit(pDialog, "ledtHost")->text(), QString("hb"));
        QCOMPARE(fieldEdit(pDialog, "ledtPort")->text(), QString("3601"));
        QCOMPARE(fieldEdit(pDialog, "ledtDescription")->text(), QString("second"));
    };
    whenOpen([&](QWidget* pDialog) {
        lCheckCopy(pDialog);
        clickButton(pDialog, "bbtCancel");
    });
    clickButton(FWindow.get(), "bbtMessageServersCopy");
    QCOMPARE(lGrid->rowCount(), 4);
    QCOMPARE(lGrid->row(), 2);

    whenOpen([&](QWidget* pDialog) {
        lCheckCopy(pDialog);
        retype(fieldEdit(pDialog, "ledtName"), "B2");
        clickButton(pDialog, "bbtOk");
    });
    clickButton(FWindow.get(), "bbtMessageServersCopy");
    QCOMPARE(lGrid->rowCount(), 5);
    QCOMPARE(lGrid->row(), 4);
    QCOMPARE(lGrid->cell(0, 4), lCopyUUID);
    QCOMPARE(lGrid->cell(1, 4), QString("B2"));
    // Column 4 shows the copied description.
    QCOMPARE(lGrid->cell(4, 4), QString("second"));
    QCOMPARE(lGrid->cell(0, 2), lSourceUUID);
    QCOMPARE(lGrid->cell(1, 2), QString("B"));
}

void tst_commands::copyInclude()
{
    load();
    TStringGrid* lGrid = showGrid("sgIncludes");
    clickRow(lGrid, 1);
    whenOpen([&](QWidget* pDialog) {
        // The copy of I1, whose index is 1, proposes index 4, and the source keeps its 1.
        QCOMPARE(fieldEdit(pDialog, "ledtIndex")->text(), QString("4"));
        QCOMPARE(fieldEdit(pDialog, "ledtURL")->text(), QString("file:///a.xml"));
        clickButton(pDialog, "bbtOk");
    });
    clickButton(FWindow.get(), "bbtIncludeCopy");
    QCOMPARE(lGrid->rowCount(), 5);
    QCOMPARE(lGrid->row(), 4);
    QCOMPARE(lGrid->cell(0, 4), QString("4"));
    QCOMPARE(lGrid->cell(2, 4), QString("I1"));
    QCOMPARE(lGrid->cell(0, 1), QString("1"));
}

// The nineteen handlers, one row each, through the window's buttons: what the
// user types or answers, then the grid and the landscape afterwards. Every
// repository starts with three records and row 2 current.
void tst_commands::everyHandler_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("grid");
    QTest::addColumn<QStringList>("typed"); // field=text pairs; none: answer Yes
    QTest::addColumn<int>("rows");          // grid rows afterwards, header included
    QTest::addColumn<int>("current");       // current row afterwards
    QTest::addColumn<int>("column");        // a column to look at in the current row
    QTest::addColumn<QString>("shown");     // its text there
    QTest::addColumn<int>("origin");        // Origin of the current row's record

    const auto lAdd = [](const char* pButton, const char* pGrid, const QStringList& pTyped, int pRows,
                         int pCurrent, int pColumn, const QString& pShown) {
        const QByteArray lKind = kindOf(pButton);
        // The expected origin follows the command: Edit keeps element 1 at row 2; after Remove,
        // row 2 holds the record that moved up from element 2; Insert and Copy make records read
        // from no element, so -1.
        const int lOrigin = lKind == "Edit" ? 1 : lKind == "Remove" ? 2 : -1;
        QTest::newRow(pButton) << QByteArray(pButton) << QByteArray(pGrid) << pTyped << pRows << pCurrent
                               << pColumn << pShown << lOrigin;
    };
    // An empty list means the command asks a question and the test answers Yes.
    const QStringList lYes;
    // An insert ends with five rows, a header plus four records, and the new record current in row
    // 4.
    lAdd("bbtMessageServersInsert", "sgMessageServers", {"ledtName=T", "ledtHost=h", "ledtPort=1"}, 5, 4, 1, "T");
    lAdd("bbtMessageServersEdit", "sgMessageServers", {"ledtName=T"}, 4, 2, 1, "T");
    // A removal ends with three rows, row 2 current and showing C, which moved up.
    lAdd("bbtMessageServersRemove", "sgMessageServers", lYes, 3, 2, 1, "C");
    // A copy adds row 4, which shows B's host "hb" in column 2.
    lAdd("bbtMessageServersCopy", "sgMessageServers", {"ledtName=T"}, 5, 4, 2, "hb");
    lAdd("bbtRoutersInsert", "sgRouters", {"ledtName=T", "ledtRouter=/H/t"}, 5, 4, 2, "/H/t");
    lAdd("bbtRoutersEdit", "sgRouters", {"ledtName=T"}, 4, 2, 1, "T");
    lAdd("bbtRoutersRemove", "sgRouters", lYes, 3, 2, 1, "R3");
    lAdd("bbtRoutersCopy", "sgRouters", {"ledtName=T"}, 5, 4, 2, "/H/b");
    lAdd("bbtLdapsInsert", "sgLdaps",
         {"ledtName=T", "ledtServer=s", "ledtMode=0", "ledtNode=n", "ledtOptions=o"}, 5, 4, 1, "T");
    lAdd("bbtLdapsEdit", "sgLdaps", {"ledtName=T"}, 4, 2, 1, "T");
    lAdd("bbtLdapsRemove", "sgLdaps", lYes, 3, 2, 1, "L3");
    lAdd("bbtLdapsCopy", "sgLdaps", {"ledtName=T"}, 5, 4, 3, "ldap://b");
    lAdd("bbtIncludeInsert", "sgIncludes", {"ledtURL=u"}, 5, 4, 1, "u");
    lAdd("bbtIncludeEdit", "sgIncludes", {"ledtName=T"}, 4, 2, 2, "T");
    lAdd("bbtIncludeRemove", "sgIncludes", lYes, 3, 2, 2, "I3");
    // The include copy shows index 4 in column 0.
    lAdd("bbtIncludeCopy", "sgIncludes", {"ledtName=T"}, 5, 4, 0, "4");
    lAdd("bbtConfigurationInsert", "sgConfiguration", {"ledtKey=T", "ledtValue=v"}, 5, 4, 0, "T");
    lAdd("bbtConfigurationEdit", "sgConfiguration", {"ledtKey=T"}, 4, 2, 0, "T");
    lAdd("bbtConfigurationRemove", "sgConfiguration", lYes, 3, 2, 0, "K3");
}

void tst_commands::everyHandler()
{
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, grid);
    QFETCH(QStringList, typed);
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(int, column);
    QFETCH(QString, shown);
    QFETCH(int, origin);

    load();
    TStringGrid* lGrid = showGrid(grid.constData());
    clickRow(lGrid, 2);
    // Another window has the focus: the editor or question still belongs to
    // the main window, whose button was pressed.
    QWidget lOther;
    lOther.show();
    lOther.activateWindow();
    // Activation is asynchronous, so the test waits until the other window really has the focus.
    QTRY_COMPARE(QApplication::activeWindow(), &lOther);
    bool lAnswered = false;
    whenOpen([&](QWidget* pWindow) {
        lAnswered = true;
        // The editor or question is parented to the main window, not to the window that has the
        // focus.
        QCOMPARE(pWindow->parentWidget(), FWindow.get());
        if (typed.isEmpty()) {
            answer(pWindow, QMessageBox::Yes);
            return;
        }
        for (const QString& lPair : typed) {
            const QStringList lParts = lPair.split(u'=');
            // The field name comes before '=' and the text to type after it.
            retype(fieldEdit(pWindow, lParts[0].toLatin1().constData()), lParts[1]);
        }
        clickButton(pWindow, "bbtOk");
    });
    clickButton(FWindow.get(), button.constData());
    QVERIFY(lAnswered);
    QCOMPARE(lGrid->rowCount(), rows);
    QCOMPARE(lGrid->row(), current);
    QCOMPARE(lGrid->cell(column, current), shown);
    // The record in the current row: a new one or a copy was read from no
    // element of the file; an edited or moved-up one keeps its own.
    QCOMPARE(originOf(FWindow->Landscape(), grid, current - 1), origin);
    // A record row is current: its commands are on.
    const QByteArray lPrefix = button.left(button.size() - QByteArray(kindOf(button)).size());
    // The prefix is the button name minus its kind, so "bbtRoutersInsert" gives "bbtRouters"; each
    // sibling that exists must be enabled, and a missing one is skipped.
    for (const char* lKind : {"Edit", "Remove", "Copy"})
        if (auto* lButton = FWindow->findChild<QPushButton*>(QString::fromLatin1(lPrefix + lKind)))
            QVERIFY2(lButton->isEnabled(), lKind);
}

// Run under the program's application object, so that an error in a
// command goes through the real crash reporter.
int main(int argc, char* argv[])
{
    // The program's own application object is built before the test object, and qExec then runs
    // the private slots in the order they are declared.
    TApplication app(argc, argv);
    tst_commands test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_commands.moc"
