// The string grid of the main window's pages: rows counted with the header,
// the fixed header row, the current row across changes, the select-cell veto,
// hidden columns and column widths fitted without laying out every text.
#include "widgets/CellCompare.h"
#include "widgets/StringGrid.h"
#include "widgets/StringGridModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

QRect rowRect(TStringGrid& grid, int gridRow)
{
    return grid.visualRect(grid.model()->index(gridRow - grid.fixedRows(), 0));
}

// Widest text of a column, every cell laid out.
int bruteForceWidest(const TStringGrid& grid, int col, const QFont& font)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int row = 0; row < grid.rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(grid.cell(col, row)));
    return widest;
}

// A shown grid of one column "Name" and the given texts in rows 1...
void fillNames(TStringGrid& grid, const QStringList& names)
{
    grid.beginUpdate();
    grid.setColCount(2);
    grid.setRowCount(int(names.size()) + 1);
    grid.setCell(0, 0, QStringLiteral("Name"));
    grid.setCell(1, 0, QStringLiteral("Other"));
    for (int i = 0; i < names.size(); ++i) {
        grid.setCell(0, i + 1, names[i]);
        grid.setCell(1, i + 1, QStringLiteral("other %1").arg(i + 1));
    }
    grid.setFixedRows(1);
    grid.endUpdate();
}

// The texts of a column as the view shows them, top to bottom.
QStringList shownTexts(const TStringGrid& grid, int col = 0)
{
    QStringList texts;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        texts << grid.model()->index(row, col).data().toString();
    return texts;
}

void clickHeader(TStringGrid& grid, int col)
{
    QHeaderView* header = grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
}

} // namespace

class TestStringGrid : public QObject {
    Q_OBJECT
private slots:
    void modelStaysConsistentWhileFilled();
    void failedFillEndsTheReset();
    void headerRowIsFixedOnlyWithOtherRows();
    void currentRowFollowsRowCount();
    void selectCellCanVetoAndSeesOldRow();
    void widthZeroHidesAndSurvivesRefill();
    void fittedWidthsEqualLayingOutEveryText_data();
    void fittedWidthsEqualLayingOutEveryText();
    void overwrittenTextsDoNotPileUp();
    void repeatedTextsAreSharedSafely();
    void cellsHoldValidUtf8();
    void currentRowStaysSelected_data();
    void currentRowStaysSelected();
    void cellTextsCompare_data();
    void cellTextsCompare();
    void headerClickSortsOnlyTheView();
    void filterShowsRowsHoldingTheText();
};

void TestStringGrid::modelStaysConsistentWhileFilled()
{
    TStringGrid grid;
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid.setColCount(3);
    grid.setRowCount(4);
    grid.setCell(0, 0, QStringLiteral("Key"));
    grid.setFixedRows(1);
    grid.setCell(1, 2, QStringLiteral("b"));
    grid.beginUpdate();
    grid.setRowCount(100);
    for (int row = 1; row < 100; ++row)
        grid.setCellUtf8(2, row, "Müller");
    grid.endUpdate();
    grid.setColCount(1);
    grid.setRowCount(1);
    QCOMPARE(grid.cell(0, 0), QStringLiteral("Key"));
    QCOMPARE(grid.model()->rowCount(), 1);
}

// A fill that raises half-way still ends the model's reset: the view sees
// the rows that were made, and later changes are signalled again.
void TestStringGrid::failedFillEndsTheReset()
{
    TStringGrid grid;
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    try {
        const TStringGridUpdate update(&grid);
        grid.setColCount(2);
        grid.setRowCount(3);
        grid.setFixedRows(1);
        throw std::runtime_error("out of memory");
    } catch (const std::runtime_error&) {
    }
    QCOMPARE(resets.count(), 1);
    QCOMPARE(grid.model()->rowCount(), 2);
    QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
    grid.setCell(1, 2, QStringLiteral("b"));
    QCOMPARE(changes.count(), 1);
}

void TestStringGrid::headerRowIsFixedOnlyWithOtherRows()
{
    TStringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(3);
    grid.setCell(0, 0, QStringLiteral("Name"));
    grid.setCell(0, 1, QStringLiteral("first"));
    grid.setFixedRows(1);
    QCOMPARE(grid.model()->rowCount(), 2);
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(grid.model()->data(grid.model()->index(0, 0)).toString(), QStringLiteral("first"));
    QVERIFY(!grid.horizontalHeader()->isHidden());

    // Down to one row, the header texts become an ordinary row again.
    grid.setRowCount(1);
    QCOMPARE(grid.fixedRows(), 0);
    QCOMPARE(grid.model()->data(grid.model()->index(0, 0)).toString(), QStringLiteral("Name"));
    QVERIFY(grid.horizontalHeader()->isHidden());
    grid.setFixedRows(1); // refused: no row would be left
    QCOMPARE(grid.fixedRows(), 0);
}

void TestStringGrid::currentRowFollowsRowCount()
{
    TStringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(8);
    QCOMPARE(grid.row(), 0);
    grid.setFixedRows(1);
    QCOMPARE(grid.row(), 1); // row 0 became the header
    grid.setRow(6);
    QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
    QCOMPARE(grid.currentIndex().row(), 5);
    grid.setRowCount(4);
    QCOMPARE(grid.row(), 3);
    QCOMPARE(grid.currentIndex().row(), 2);
    grid.setRow(9); // no such row: ignored
    QCOMPARE(grid.row(), 3);
    grid.setRowCount(1);
    QCOMPARE(grid.row(), 0);
}

void TestStringGrid::selectCellCanVetoAndSeesOldRow()
{
    TStringGrid grid;
    grid.resize(300, 300);
    grid.setColCount(2);
    grid.setRowCount(5);
    grid.setFixedRows(1);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    bool allow = false;
    int seenRow = -1, targetRow = -1;
    connect(&grid, &TStringGrid::selectCell, this, [&](TStringGrid* sender, int, int row, bool& canSelect) {
        QCOMPARE(sender, &grid);
        seenRow = sender->row();
        targetRow = row;
        canSelect = allow;
    });
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rowRect(grid, 3).center());
    QCOMPARE(targetRow, 3);
    QCOMPARE(grid.row(), 1); // vetoed
    allow = true;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rowRect(grid, 3).center());
    QCOMPARE(seenRow, 1);
    QCOMPARE(grid.row(), 3);
    QTest::keyClick(grid.viewport(), Qt::Key_Down);
    QCOMPARE(seenRow, 3);
    QCOMPARE(grid.row(), 4);

    int doubleClicks = 0;
    connect(&grid, &TStringGrid::dblClick, this, [&](TStringGrid*) { ++doubleClicks; });
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, QPoint(250, 250)); // below the last row
    QCOMPARE(doubleClicks, 1);
}

void TestStringGrid::widthZeroHidesAndSurvivesRefill()
{
    TStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(3);
    grid.setFixedRows(1);
    grid.setColWidth(0, 0);
    grid.setColWidth(1, 77);
    QVERIFY(grid.isColumnHidden(0));
    grid.beginUpdate();
    grid.setRowCount(10);
    grid.endUpdate();
    QVERIFY(grid.isColumnHidden(0));
    QCOMPARE(grid.colWidth(0), 0);
    QCOMPARE(grid.columnWidth(1), 77);
    grid.setColWidth(0, 40);
    QVERIFY(!grid.isColumnHidden(0));
    QCOMPARE(grid.columnWidth(0), 40);
}

void TestStringGrid::fittedWidthsEqualLayingOutEveryText_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("header is widest") << QStringList{"Description", "a", "bb"};
    QTest::newRow("kerning pairs") << QStringList{"Header", "AVAVAVAV", "WAWAWAWA", "LTLTLTLT", "VVVVVVVV"};
    QTest::newRow("equal digits") << QStringList{"Port", "3600", "3601", "3699", "1111"};
    QTest::newRow("accents measured") << QStringList{"Name", "Energía", "Müller", "Energia"};
    QTest::newRow("other scripts") << QStringList{"Name", "東京都", "Αθήνα", "x"};
    QTest::newRow("empty column") << QStringList{"", "", ""};
    // Fonts may join three letters into one glyph.
    QTest::newRow("ligatures") << QStringList{"Name", "ffi", "ffl", "office", "baffle", "fi fl ff", "ffiffl"};
    // A fixed seed, printed, so that a failure can be repeated.
    constexpr quint32 seed = 20240131;
    qInfo("random ascii texts from seed %u", seed);
    QRandomGenerator rng(seed);
    QStringList random{"Random"};
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int length = int(rng.bounded(1, 30));
        for (int j = 0; j < length; ++j)
            text += QChar(char16_t(rng.bounded(0x20, 0x7F)));
        random << text;
    }
    QTest::newRow("random ascii") << random;
    // Latin-1 next to ideographs, kana, Hangul, Greek, Cyrillic and Latin
    // Extended, as names of systems in several countries mix them.
    static constexpr char16_t kMixed[] = u"aAVW. -(1)éü東京都生産あカ가한ΑθЖяŁő　（";
    QStringList mixed{"Mixed"};
    for (int i = 0; i < 2000; ++i) {
        QString text;
        const int length = int(rng.bounded(1, 20));
        for (int j = 0; j < length; ++j)
            text += QChar(kMixed[rng.bounded(int(std::size(kMixed)) - 1)]);
        mixed << text;
    }
    QTest::newRow("random mixed scripts") << mixed;
}

void TestStringGrid::fittedWidthsEqualLayingOutEveryText()
{
    QFETCH(QStringList, texts);
    TStringGrid grid;
    grid.setColCount(1);
    grid.setRowCount(int(texts.size()));
    grid.setFixedRows(1);
    for (int row = 0; row < texts.size(); ++row)
        grid.setCell(0, row, texts[row]);
    for (QFont font : {QApplication::font(), QFont(QStringLiteral("Serif"), 13)}) {
        grid.fitColumnWidths(font, 8);
        QCOMPARE(grid.colWidth(0), bruteForceWidest(grid, 0, font) + 8);
    }
}

void TestStringGrid::overwrittenTextsDoNotPileUp()
{
    // Each write appends to the character buffer; rewriting one cell many
    // times must not keep every old text.
    TStringGridModel model;
    model.setColCount(1);
    model.setRowCount(1);
    const QString text(1000, QChar(u'x'));
    for (int i = 0; i < 10000; ++i)
        model.setCell(0, 0, text);
    QCOMPARE(model.cell(0, 0), text);
    QVERIFY(model.storedBytes() < 200 * 1000);
    model.setRowCount(2);
    model.setCellUtf8(0, 1, "y");
    QCOMPARE(model.cell(0, 1), QStringLiteral("y"));
    QCOMPARE(model.cell(0, 0), text);
}

// Equal texts in a column share their characters; changing one cell, or
// tidying the buffer, changes no other.
void TestStringGrid::repeatedTextsAreSharedSafely()
{
    TStringGridModel model;
    model.setColCount(1);
    model.setRowCount(6);
    const char* texts[] = {"SAPGUI", "SAPGUI", "SAPGUI", "Müller", "Müller", "SAPGUI"};
    for (int row = 0; row < 6; ++row)
        model.setCellUtf8(0, row, texts[row]);
    // The empty text, then SAPGUI, Müller (ü is two bytes) and SAPGUI, each
    // after its length byte.
    QCOMPARE(model.storedBytes(), std::size_t(1 + (1 + 6) + (1 + 7) + (1 + 6)));
    model.setCell(0, 1, QStringLiteral("FIORI"));
    // UTF-8 bytes of "é" are two characters of Latin-1 text, not equal to it.
    model.setCell(0, 3, QString::fromLatin1("\xC3\xA9"));
    model.setCellUtf8(0, 4, "\xC3\xA9");
    QCOMPARE(model.cell(0, 0), QStringLiteral("SAPGUI"));
    QCOMPARE(model.cell(0, 2), QStringLiteral("SAPGUI"));
    QCOMPARE(model.cell(0, 4), QStringLiteral("é"));
    // Overwriting until the buffer is tidied keeps every shared text.
    const QString big(70000, QChar(u'x'));
    for (int i = 0; i < 4; ++i)
        model.setCell(0, 5, big + QString::number(i));
    model.setCell(0, 5, QStringLiteral("end"));
    QCOMPARE(model.cell(0, 0), QStringLiteral("SAPGUI"));
    QCOMPARE(model.cell(0, 1), QStringLiteral("FIORI"));
    QCOMPARE(model.cell(0, 2), QStringLiteral("SAPGUI"));
    QCOMPARE(model.cell(0, 3), QString::fromLatin1("\xC3\xA9"));
    QCOMPARE(model.cell(0, 4), QStringLiteral("é"));
    QCOMPARE(model.cell(0, 5), QStringLiteral("end"));
    QVERIFY(model.storedBytes() < 1000);
}

// Cells keep their texts as UTF-8: what is written in either form reads back
// as the same characters, and bad UTF-8 is replaced as the decoder does, so
// the stored bytes are always valid.
void TestStringGrid::cellsHoldValidUtf8()
{
    TStringGridModel model;
    model.setColCount(4);
    model.setRowCount(1);
    const QString mixed = QStringLiteral("Energía 生産管理 \U0001F600");
    model.setCell(0, 0, mixed);
    model.setCellUtf8(1, 0, mixed.toStdString());
    model.setCellUtf8(2, 0, "a\xFF\xC3z");
    model.setCellUtf8(3, 0, "tab\there");
    QCOMPARE(model.cell(0, 0), mixed);
    QCOMPARE(model.cell(1, 0), mixed);
    QCOMPARE(model.cell(2, 0), QString::fromUtf8("a\xFF\xC3z"));
    QCOMPARE(QByteArray(model.cellUtf8(2, 0).data(), qsizetype(model.cellUtf8(2, 0).size())),
             QString::fromUtf8("a\xFF\xC3z").toUtf8());
    QCOMPARE(model.cell(3, 0), QStringLiteral("tab\there"));
    QVERIFY(!model.cellIsPlainAscii(0, 0));
    QVERIFY(!model.cellIsPlainAscii(3, 0));

    // Each text is stored after its length: lengths on either side of where
    // the length takes another byte read back whole, next to their
    // neighbours, plain or not.
    model.setRowCount(2);
    for (const int length : {63, 64, 8191, 8192, 1 << 21}) {
        const QString plain(length, QChar(u'p'));
        const QString other = QString(length - 1, QChar(u'o')) + QChar(u'\u00e9');
        model.setCell(0, 1, plain);
        model.setCell(1, 1, other);
        model.setCellUtf8(2, 1, "x");
        QCOMPARE(model.cell(0, 1), plain);
        QCOMPARE(model.cell(1, 1), other);
        QCOMPARE(model.cell(2, 1), QStringLiteral("x"));
        QVERIFY(model.cellIsPlainAscii(0, 1));
        QVERIFY(!model.cellIsPlainAscii(1, 1));
    }
}

void TestStringGrid::currentRowStaysSelected_data()
{
    QTest::addColumn<bool>("multiSelect");
    QTest::newRow("one row at a time") << false;
    QTest::newRow("several rows") << true;
}

// Clicks that hit no row keep the current row, and it stays highlighted, so
// that the commands never act on a row the user cannot see.
void TestStringGrid::currentRowStaysSelected()
{
    QFETCH(bool, multiSelect);
    TStringGrid grid;
    grid.resize(400, 300);
    grid.setMultiSelect(multiSelect);
    grid.setColCount(2);
    grid.setRowCount(4);
    grid.setFixedRows(1);
    grid.setColWidth(0, 60);
    grid.setColWidth(1, 60);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rowRect(grid, 2).center());
    QCOMPARE(grid.row(), 2);

    const auto currentShown = [&] { return grid.selectionModel()->isRowSelected(grid.row() - grid.fixedRows(), {}); };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(30, 280)); // below the last row
    QCOMPARE(grid.row(), 2);
    QVERIFY(currentShown());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(350, rowRect(grid, 1).center().y())); // beside
    QCOMPARE(grid.row(), 2);
    QVERIFY(currentShown());
    if (!multiSelect) {
        // Ctrl+click on the current row would otherwise take its highlight.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, rowRect(grid, 2).center());
        QCOMPARE(grid.row(), 2);
        QVERIFY(currentShown());
    }
}

QTEST_MAIN(TestStringGrid)
#include "tst_mainstringgrid.moc"

void TestStringGrid::cellTextsCompare_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("order");
    QTest::newRow("numbers by value") << "9" << "10" << -1;
    QTest::newRow("negative numbers") << "-5" << "-1" << -1;
    QTest::newRow("leading zeros") << "007" << "7" << 0;
    QTest::newRow("digits inside text") << "sap9" << "SAP10" << -1;
    QTest::newRow("case ignored") << "Alpha" << "aLPHA" << 0;
    QTest::newRow("letters") << "abc" << "ABD" << -1;
    QTest::newRow("empty first") << "" << "a" << -1;
    QTest::newRow("prefix first") << "ab" << "abc" << -1;
    QTest::newRow("non-ASCII case") << QStringLiteral("\u00c9MILE") << QStringLiteral("\u00e9mile") << 0;
}

void TestStringGrid::cellTextsCompare()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);
    const auto sign = [](int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; };
    const std::string a = FoldedCellText(left.toStdString());
    const std::string b = FoldedCellText(right.toStdString());
    QCOMPARE(sign(CompareCellTexts(a, b)), order);
    QCOMPARE(sign(CompareCellTexts(b, a)), -order);
}

void TestStringGrid::headerClickSortsOnlyTheView()
{
    TStringGrid grid;
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    fillNames(grid, {"b10", "B9", "a", "c", "b9"});
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setRow(2); // "B9"

    clickHeader(grid, 0);
    QCOMPARE(shownTexts(grid), QStringList({"a", "B9", "b9", "b10", "c"})); // equal texts keep their order
    QCOMPARE(grid.cell(0, 2), QStringLiteral("B9")); // rows keep their numbers
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.currentIndex().row(), 1);

    clickHeader(grid, 0);
    QCOMPARE(shownTexts(grid), QStringList({"c", "b10", "B9", "b9", "a"}));
    QCOMPARE(grid.row(), 2);

    // The user moves to the top row shown: it is the row of "c".
    const QRect top = grid.visualRect(grid.model()->index(0, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, top.center());
    QCOMPARE(grid.row(), 4);

    // A refill keeps the sort; clearSort shows the rows as filled.
    fillNames(grid, {"b10", "B9", "a", "c", "b9", "d"});
    QCOMPARE(shownTexts(grid).first(), QStringLiteral("d"));
    grid.clearSort();
    QCOMPARE(shownTexts(grid), QStringList({"b10", "B9", "a", "c", "b9", "d"}));
    QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), -1);
}

void TestStringGrid::filterShowsRowsHoldingTheText()
{
    TStringGrid grid;
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    fillNames(grid, {"Alpha", "beta", "ALPHABET", "gamma"});
    grid.setRow(2); // "beta"

    grid.setRowFilter(QStringLiteral("alp"));
    QCOMPARE(shownTexts(grid), QStringList({"Alpha", "ALPHABET"}));
    QCOMPARE(grid.row(), 1); // the current row was left out: the first shown takes its place
    grid.setRow(2);          // a row the filter hides cannot become current
    QCOMPARE(grid.row(), 1);
    grid.setRowFilter(QStringLiteral("alphab"));
    QCOMPARE(shownTexts(grid), QStringList({"ALPHABET"}));
    QCOMPARE(grid.row(), 3);

    // Only shown columns are searched.
    grid.setRowFilter(QStringLiteral("other 4"));
    QCOMPARE(shownTexts(grid), QStringList({"gamma"}));
    grid.setColHidden(1, true);
    grid.setRowFilter(QString());
    grid.setRowFilter(QStringLiteral("other 4"));
    QCOMPARE(shownTexts(grid), QStringList());
    QCOMPARE(grid.row(), 0); // no row shown, none current

    // The filter stays across a refill and works with the sort.
    grid.setRowFilter(QStringLiteral("A"));
    fillNames(grid, {"Alpha", "beta", "ALPHABET", "gamma", "delta"});
    grid.sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(shownTexts(grid), QStringList({"gamma", "delta", "beta", "ALPHABET", "Alpha"}));
    grid.setRowFilter(QStringLiteral("ta"));
    QCOMPARE(shownTexts(grid), QStringList({"delta", "beta"}));
    QCOMPARE(grid.model()->index(0, 0).data().toString(), grid.cell(0, 5));
}
