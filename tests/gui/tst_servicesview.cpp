// The services window's view: columns arranged by the layout of the chosen
// type and by what the user changed (kept in the user's settings), the
// header's menu, sorting by a header click with commands acting on the
// record of the current row, and the search box with its count.
#include "model/uTools.h"
#include "services/ColOrder.h"
#include "services/ColumnSettings.h"
#include "services/uServices.h"
#include "tst_editors_modal.h"
#include "widgets/LabeledEdit.h"
#include "widgets/StringGrid.h"
#include "widgets/StringGridModel.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>

namespace {

// Looks the services grid up by its object name; every test goes through this, so a renamed grid
// makes each one fail on a null pointer.
TStringGrid* Grid(QWidget* pWindow)
{
    return pWindow->findChild<TStringGrid*>(QStringLiteral("sgServices"));
}

QString ColFile()
{
    // The column-order file is named after the running executable, so init() can delete exactly
    // the file this window would read and every test starts from the built-in layouts.
    return ColOrderFileFor(QCoreApplication::applicationFilePath());
}

// The header texts of the shown columns, left to right.
QStringList ShownHeaders(TStringGrid* pGrid)
{
    QStringList headers;
    // Follows columnOrder() and skips hidden columns, reading each header from row 0 of the grid's
    // cells, so the list matches what the user sees across the top.
    for (const int col : pGrid->columnOrder())
        if (!pGrid->isColumnHidden(col))
            headers << pGrid->cell(col, 0);
    return headers;
}

// The texts of one column as the view lists them, top to bottom.
QStringList ShownColumn(TStringGrid* pGrid, const QString& pHeader)
{
    // Stays -1 when no header matches; if two headers match, the last one wins (SectionOf takes
    // the first).
    int column = -1;
    for (int col = 0; col < pGrid->colCount(); ++col)
        if (pGrid->cell(col, 0) == pHeader)
            column = col;
    QStringList texts;
    // Reads the view's model rather than the grid's cells, so the texts follow the current sort
    // and search filter instead of the order of the landscape.
    for (int row = 0; row < pGrid->model()->rowCount(); ++row)
        texts << pGrid->model()->index(row, column).data().toString();
    return texts;
}

void ChooseType(QWidget* pWindow, const QString& pType)
{
    auto* types = pWindow->findChild<QComboBox*>(QStringLiteral("cbxServiceType"));
    // An unknown type gives findText -1, which clears the combo box; changing the index is what
    // makes the window refill the grid, and the tests rely on that refill.
    types->setCurrentIndex(types->findText(pType));
}

void CloseWindow(QWidget* pWindow)
{
    // Cancel closes the window, which lets the pending ManageServices call return.
    QTest::mouseClick(pWindow->findChild<QPushButton*>(QStringLiteral("bbtCancel")), Qt::LeftButton);
}

int SectionOf(TStringGrid* pGrid, const QString& pHeader)
{
    // Returns the logical column of the first matching header, or -1, which header and model calls
    // take as a column index.
    for (int col = 0; col < pGrid->colCount(); ++col)
        if (pGrid->cell(col, 0) == pHeader)
            return col;
    return -1;
}

void ClickHeader(TStringGrid* pGrid, const QString& pHeader)
{
    QHeaderView* header = pGrid->horizontalHeader();
    const int col = SectionOf(pGrid, pHeader);
    // Clicks 4 pixels inside the section's left edge at mid height; sectionViewportPosition takes
    // the logical index, so the click still lands correctly after columns have been moved.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(col) + 4, header->height() / 2));
}

// Right-clicks the header and runs pStep on the menu that opens.
void WithHeaderMenu(TStringGrid* pGrid, const std::function<void(QMenu*)>& pStep)
{
    QHeaderView* header = pGrid->horizontalHeader();
    // The point only needs to lie on the header, since the menu lists every column whatever
    // section is under it.
    const QPoint at(10, header->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &event);
    // After the event has been delivered synchronously, the menu is found as the active popup;
    // QVERIFY returns only from this helper, so a missing menu records a failure and pStep is not
    // run.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    pStep(menu);
    // Closed so that no popup is left open to catch later clicks or key presses.
    menu->close();
}

QAction* MenuItem(QMenu* pMenu, const QString& pText)
{
    // Exact text match; returns nullptr when nothing matches, and callers that dereference the
    // result directly crash instead of failing cleanly.
    for (QAction* action : pMenu->actions())
        if (action->text() == pText)
            return action;
    return nullptr;
}

tyLandscape Landscape()
{
    // Four services in a fixed order: b10 points by msid at the PRD server's UUID, Launchpad is
    // the only FIORI, B9 alone carries a memo, and a1's msid "gone" matches no server; the mixed
    // case and digits in the names test the sort.
    tyLandscape l;
    tyMessageServer server;
    // The comma operator chains three assignments into one statement.
    server.Name = "PRD", server.UUID = "5e1f0a2b-0000-4000-8000-00000000e501", server.hasUUID = true;
    l.MessageServers = {server};
    l.Services = {
        Decode_Service("type=\"SAPGUI\" name=\"b10\" systemid=\"PRD\" msid=\"" + server.UUID +
                           "\" uuid=\"00000000-0000-4000-8000-000000000001\"",
                       ""),
        Decode_Service("type=\"FIORI\" name=\"Launchpad\" url=\"https://flp\" "
                       "uuid=\"00000000-0000-4000-8000-000000000002\"",
                       ""),
        Decode_Service("type=\"SAPGUI\" name=\"B9\" systemid=\"QAS\" server=\"qas:3200\" "
                       "uuid=\"00000000-0000-4000-8000-000000000003\"",
                       "a memo"),
        Decode_Service("type=\"SAPGUI\" name=\"a1\" systemid=\"DEV\" msid=\"gone\" "
                       "uuid=\"00000000-0000-4000-8000-000000000004\"",
                       ""),
    };
    return l;
}

} // namespace

// initTestCase runs once; init and cleanup run around each test, and cleanup simply calls init.
class tst_ServicesView : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        // Test mode moves settings to a test location; the check makes sure that clear() in init
        // can only wipe test settings, never the user's real ones.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(OpenUserSettings()->fileName().contains(QStringLiteral(".qttest")));
    }
    void init()
    {
        // Removes the column file and clears the settings, which hold the shown columns, their
        // order and widths, and the window size, so no arrangement carries over between tests.
        QFile::remove(ColFile());
        OpenUserSettings()->clear();
    }
    void cleanup() { init(); }

    void layoutAppliedPerType();
    void layoutFileEntriesThatNameNothingAreSkipped();
    void hiddenColumnShownFromMenuAndRemembered();
    void movedColumnsRememberedUntilReset();
    void sortedGridEditsTheRecordOfTheRow();
    void searchCombinesWithTypeFilter();
    void unknownMessageServerShownInItalics();
};

void tst_ServicesView::layoutAppliedPerType()
{
    tyLandscape landscape = Landscape();
    // The step is registered before ManageServices is called because that call only returns after
    // the window closes, and the step is what closes it.
    modal::whenOpen([](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        // The layout shown before any type is chosen; it has no Memo column.
        QCOMPARE(ShownHeaders(grid), (QStringList{"Name", "Type", "System ID", "Server", "Message server",
                                                  "Description", "Router", "Client", "URL", "UUID"}));
        ChooseType(pWindow, QStringLiteral("SAPGUI"));
        const QStringList sapgui = ShownHeaders(grid);
        QCOMPARE(sapgui.mid(0, 5), (QStringList{"Name", "Type", "System ID", "Server", "Message server"}));
        QVERIFY(sapgui.contains(QStringLiteral("Memo")) && !sapgui.contains(QStringLiteral("URL")));
        // Every header says what its column holds.
        const auto tip = [&](const QString& pHeader) {
            return grid->model()
                ->headerData(SectionOf(grid, pHeader), Qt::Horizontal, Qt::ToolTipRole)
                .toString();
        };
        // A known attribute has a descriptive tip, while one without a description falls back to
        // "service attribute " followed by its name.
        QCOMPARE(tip(QStringLiteral("dcpg")), QStringLiteral("dcpg: SAP GUI code page for data"));
        QCOMPARE(tip(QStringLiteral("uncoff")), QStringLiteral("service attribute uncoff"));
        CloseWindow(pWindow);
    });
    ManageServices(landscape);
}

void tst_ServicesView::layoutFileEntriesThatNameNothingAreSkipped()
{
    QFile file(ColFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Lines are view, column, position. FIORI ends up showing only URL then Name: nosuchcolumn is
    // dropped, the second url entry does not move URL behind Name (which would give Name, URL),
    // uuid at -1 is not shown, and NOSUCHVIEW is ignored.
    file.write("FIORI\turl\t0\r\nFIORI\tnosuchcolumn\t1\r\nFIORI\tname\t2\r\nFIORI\turl\t3\r\n"
               "NOSUCHVIEW\tname\t0\r\nFIORI\tuuid\t-1\r\n");
    file.close();
    tyLandscape landscape = Landscape();
    modal::whenOpen([](QWidget* pWindow) {
        ChooseType(pWindow, QStringLiteral("FIORI"));
        QCOMPARE(ShownHeaders(Grid(pWindow)), (QStringList{"URL", "Name"}));
        // A view the file does not have keeps its built-in layout.
        ChooseType(pWindow, QStringLiteral("SAPGUI"));
        QCOMPARE(ShownHeaders(Grid(pWindow)).first(), QStringLiteral("Name"));
        CloseWindow(pWindow);
    });
    ManageServices(landscape);
}

void tst_ServicesView::hiddenColumnShownFromMenuAndRemembered()
{
    tyLandscape landscape = Landscape();
    modal::whenOpen([](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        QVERIFY(!ShownHeaders(grid).contains(QStringLiteral("Memo")));
        WithHeaderMenu(grid, [](QMenu* pMenu) {
            // 48 checkable column items plus the separator and "Reset columns" give 50 actions.
            QCOMPARE(pMenu->actions().size(), 48 + 2); // every column, a separator, "Reset columns"
            QAction* memo = MenuItem(pMenu, QStringLiteral("Memo"));
            QVERIFY(memo && memo->isCheckable() && !memo->isChecked());
            QVERIFY(MenuItem(pMenu, QStringLiteral("Name"))->isChecked());
            // Triggering the unchecked item shows the Memo column; the second window below checks
            // that this was written to the settings.
            memo->trigger();
        });
        QVERIFY(ShownHeaders(grid).contains(QStringLiteral("Memo")));
        CloseWindow(pWindow);
    });
    ManageServices(landscape);

    // init() does not run between these two windows, so what the first window saved is still in
    // place.
    modal::whenOpen([](QWidget* pWindow) {
        QVERIFY(ShownHeaders(Grid(pWindow)).contains(QStringLiteral("Memo")));
        // Other types keep their own arrangement.
        ChooseType(pWindow, QStringLiteral("FIORI"));
        QVERIFY(!ShownHeaders(Grid(pWindow)).contains(QStringLiteral("Memo")));
        CloseWindow(pWindow);
    });
    ManageServices(landscape);
}

void tst_ServicesView::movedColumnsRememberedUntilReset()
{
    tyLandscape landscape = Landscape();
    QStringList layout;
    int fittedWidth = 0;
    modal::whenOpen([&](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        ChooseType(pWindow, QStringLiteral("SAPGUI"));
        layout = ShownHeaders(grid);
        QHeaderView* header = grid->horizontalHeader();
        // The user drags "System ID" to the front and widens "Name".
        header->moveSection(header->visualIndex(SectionOf(grid, QStringLiteral("System ID"))), 0);
        // The width before widening, later used to check that "Reset columns" restores the fitted
        // width.
        fittedWidth = grid->colWidth(SectionOf(grid, QStringLiteral("Name")));
        header->resizeSection(SectionOf(grid, QStringLiteral("Name")), fittedWidth + 50);
        // A refill of the same type keeps what the user arranged.
        ChooseType(pWindow, QStringLiteral("*ALL*"));
        ChooseType(pWindow, QStringLiteral("SAPGUI"));
        QCOMPARE(ShownHeaders(grid).first(), QStringLiteral("System ID"));
        // The window size is saved along with the columns and checked when the window opens again.
        pWindow->resize(700, 450);
        CloseWindow(pWindow);
    });
    ManageServices(landscape, nullptr, "00000000-0000-4000-8000-000000000001"); // opens on the type SAPGUI

    modal::whenOpen([&](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        QCOMPARE(ShownHeaders(grid).first(), QStringLiteral("System ID"));
        // Moving "System ID" to the front leaves "Name" right behind it.
        QCOMPARE(ShownHeaders(grid).mid(1, 1), QStringList{"Name"});
        QCOMPARE(grid->colWidth(SectionOf(grid, QStringLiteral("Name"))), fittedWidth + 50);
        QCOMPARE(pWindow->size(), QSize(700, 450));
        WithHeaderMenu(grid,
                       [](QMenu* pMenu) { MenuItem(pMenu, QStringLiteral("Reset columns"))->trigger(); });
        // Reset brings back the layout read before the drag, and the widened "Name" shrinks back
        // to its fitted width.
        QCOMPARE(ShownHeaders(grid), layout);
        QCOMPARE(grid->colWidth(SectionOf(grid, QStringLiteral("Name"))), fittedWidth);
        CloseWindow(pWindow);
    });
    ManageServices(landscape, nullptr, "00000000-0000-4000-8000-000000000001");

    // The reset is saved as well: a fresh window still shows the built-in layout.
    modal::whenOpen([&](QWidget* pWindow) {
        QCOMPARE(ShownHeaders(Grid(pWindow)), layout);
        CloseWindow(pWindow);
    });
    ManageServices(landscape, nullptr, "00000000-0000-4000-8000-000000000001");
}

void tst_ServicesView::sortedGridEditsTheRecordOfTheRow()
{
    tyLandscape landscape = Landscape();
    modal::whenOpen([](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        ClickHeader(grid, QStringLiteral("Name"));
        // The first click sorts ascending, ignoring case and comparing digits as numbers: a1, B9,
        // b10, Launchpad, which is neither byte order (uppercase first) nor plain text order (b10
        // before b9).
        QCOMPARE(ShownColumn(grid, QStringLiteral("Name")), (QStringList{"a1", "B9", "b10", "Launchpad"}));
        ClickHeader(grid, QStringLiteral("Name"));
        QCOMPARE(ShownColumn(grid, QStringLiteral("Name")), (QStringList{"Launchpad", "b10", "B9", "a1"}));

        // The user double-clicks the third row shown: "B9", the third service.
        const QRect cell = grid->visualRect(grid->model()->index(2, SectionOf(grid, QStringLiteral("Name"))));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(grid->row(), 3);
        // The editor's step is registered before the double-click that opens it.
        modal::whenOpen([](QWidget* pDialog) {
            auto* name = pDialog->findChild<TLabeledEdit*>(QStringLiteral("ledtName"));
            QCOMPARE(name->text(), QStringLiteral("B9"));
            modal::retype(name->edit(), QStringLiteral("B9 edited"));
            auto* ok = pDialog->findChild<QPushButton*>(QStringLiteral("bbtOk"));
            QVERIFY(ok->isEnabled());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // "B9 edited" still sorts between b10 and a1 in descending order (9 is less than 10), so
        // view row 2 still holds the edited service, and the current row still points at its
        // record.
        QCOMPARE(grid->model()->index(2, SectionOf(grid, QStringLiteral("Name"))).data().toString(),
                 QStringLiteral("B9 edited"));
        QCOMPARE(grid->row(), 3);
        CloseWindow(pWindow);
    });
    QVERIFY(ManageServices(landscape));
    // The landscape, and so the saved file, keeps its order.
    QStringList names;
    for (const tyService& service : landscape.Services)
        names << QString::fromStdString(service.Name);
    // Only the name changed; sorting the view never reorders landscape.Services.
    QCOMPARE(names, (QStringList{"b10", "Launchpad", "B9 edited", "a1"}));
}

void tst_ServicesView::searchCombinesWithTypeFilter()
{
    tyLandscape landscape = Landscape();
    modal::whenOpen([](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        auto* search = pWindow->findChild<QLineEdit*>(QStringLiteral("edtSearch"));
        auto* count = pWindow->findChild<QLabel*>(QStringLiteral("lblServicesCount"));
        // Shown services out of all services in the landscape.
        QCOMPARE(count->text(), QStringLiteral("4 of 4 services"));

        // The Ctrl+F shortcut only reaches the window once it is active, so the test waits for
        // that first.
        pWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pWindow));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(search->hasFocus());
        // The search ignores case; a1 (DEV, "gone") and B9 (QAS) do not match, and b10 becomes the
        // current row, which is grid row 1.
        QTest::keyClicks(search, QStringLiteral("prd"));
        // "PRD" as system ID and as the name of b10's message server.
        QCOMPARE(ShownColumn(grid, QStringLiteral("Name")), QStringList{"b10"});
        QCOMPARE(count->text(), QStringLiteral("1 of 4 services"));
        QCOMPARE(grid->row(), 1);

        search->clear();
        QTest::keyClicks(search, QStringLiteral("a"));
        // Every SAPGUI row matches "a" through its type, and Launchpad through its name.
        QCOMPARE(ShownColumn(grid, QStringLiteral("Name")), (QStringList{"b10", "Launchpad", "B9", "a1"}));
        ChooseType(pWindow, QStringLiteral("SAPGUI"));
        // keyClicks appends, so the search text is now "aS"; of the SAPGUI services only B9 has
        // it, in its system ID QAS, and the total stays 4 because it counts every service.
        QTest::keyClicks(search, QStringLiteral("S"));
        QCOMPARE(ShownColumn(grid, QStringLiteral("Name")), QStringList{"B9"}); // QAS
        QCOMPARE(count->text(), QStringLiteral("1 of 4 services"));
        // Text in a hidden column is not found: "*ALL*" hides the memo,
        // "SAPGUI" shows it.
        search->setText(QStringLiteral("a memo"));
        QCOMPARE(grid->model()->rowCount(), 1);
        ChooseType(pWindow, QStringLiteral("*ALL*"));
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(count->text(), QStringLiteral("0 of 4 services"));
        // With no row shown there is no current record, so Edit is disabled.
        QVERIFY(!pWindow->findChild<QPushButton*>(QStringLiteral("bbtServicessEdit"))->isEnabled());
        CloseWindow(pWindow);
    });
    ManageServices(landscape);
}

void tst_ServicesView::unknownMessageServerShownInItalics()
{
    tyLandscape landscape = Landscape();
    modal::whenOpen([](QWidget* pWindow) {
        TStringGrid* grid = Grid(pWindow);
        const int col = SectionOf(grid, QStringLiteral("Message server"));
        // modelRowOf maps grid rows 1 (b10) and 4 (a1) to rows of the view's model, whichever way
        // it is sorted.
        const QModelIndex known = grid->model()->index(grid->gridModel()->modelRowOf(1), col);
        const QModelIndex unknown = grid->model()->index(grid->gridModel()->modelRowOf(4), col);
        // A resolved msid shows the server's name, while an msid that matches no server shows the
        // raw text in italics; known rows set no font at all.
        QCOMPARE(known.data().toString(), QStringLiteral("PRD"));
        QCOMPARE(unknown.data().toString(), QStringLiteral("gone"));
        QVERIFY(unknown.data(Qt::FontRole).value<QFont>().italic());
        QVERIFY(!known.data(Qt::FontRole).isValid());
        CloseWindow(pWindow);
    });
    ManageServices(landscape);
}

// Creates the application object and runs each private slot as a test; the moc include that
// follows is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_ServicesView)
#include "tst_servicesview.moc"
