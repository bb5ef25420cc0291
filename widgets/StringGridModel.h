// The cells of a TStringGrid: ColCount x RowCount texts, row 0 holding the
// header texts. The texts of all cells live in one buffer of UTF-8 bytes (the
// model's own encoding, so a record's text is copied in as it is and ASCII
// takes one byte a character), so that filling 100,000 rows costs no
// allocation per cell and no item object per cell. A cell is the 32-bit
// offset of its text in the buffer; each text there starts with its length
// (see TStringGridModel::TText), so a cell of a 48-column grid of 100,000
// rows, most of them empty, costs four bytes besides its text.
//
// Seen through Qt's model interface, the first FixedRows grid rows (0 or 1)
// are the horizontal header and the remaining rows are the model's rows.
// Unsorted and unfiltered, model row r is grid row r + FixedRows. Sorting
// and the row filter change only which grid rows the view shows and in which
// order (gridRowOf, modelRowOf): the cells keep their grid rows, so whoever
// filled row R finds its record there whatever the view shows.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class TCellMatcher;

class TStringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TStringGridModel(QObject* parent = nullptr);
    // Gives the memory of a large grid back to the system (see the .cpp).
    ~TStringGridModel() override;

    int colCount() const { return FCols; }
    int gridRowCount() const { return FRows; }
    int fixedRows() const { return FFixedRows; }

    // Cells that exist keep their texts; new cells are empty. The fixed rows
    // are cut so that at least one row is not fixed.
    void setColCount(int count);
    void setRowCount(int count);
    // 0 or 1; never as many as the grid has rows.
    void setFixedRows(int count);

    // The cell's text as stored: valid UTF-8, valid until the next change.
    std::string_view cellUtf8(int col, int row) const
    {
        return validCell(col, row) ? textAt(offset(col, row)).Bytes : std::string_view();
    }
    // True when every character of the cell is printable ASCII (U+0020 to
    // U+007E); kept from the write, so asking costs nothing.
    bool cellIsPlainAscii(int col, int row) const { return validCell(col, row) && textAt(offset(col, row)).Plain; }
    QString cell(int col, int row) const;
    // True when the cell shows the very characters of the cell above (a
    // repeated text stored once), so it is exactly as wide.
    bool sharesTextWithAbove(int col, int row) const
    {
        return validCell(col, row) && row > 0 && offset(col, row) != EmptyText &&
               offset(col, row) == offset(col, row - 1);
    }
    void setCell(int col, int row, QStringView text);
    // The same from UTF-8 (the model's text encoding), copied as it is when
    // valid; invalid sequences are replaced as QString::fromUtf8 does.
    void setCellUtf8(int col, int row, std::string_view text);

    // Makes room for this many more bytes of UTF-8 cell text in the grid's
    // present cells, so that a bulk fill does not copy the buffer while it
    // grows.
    void reserveText(std::size_t bytes);

    // Bytes held in the buffer (texts with their length headers, and the
    // empty text), overwritten texts included: stays within a small multiple
    // of what the cells show.
    std::size_t storedBytes() const { return FText.size(); }

    // Between beginUpdate and endUpdate, changes raise no model signals; the
    // outermost endUpdate resets the model once. Pair them with
    // TStringGridUpdate, so that an error half-way still ends the reset.
    void beginUpdate();
    void endUpdate();

    // --- The view's rows ------------------------------------------------------------
    // The grid row a model row shows (-1 when there is none), and the model
    // row showing a grid row (-1 for the header or a row filtered out).
    int gridRowOf(int modelRow) const;
    int modelRowOf(int gridRow) const;
    // Sorts the view by a column's texts (CompareCellTexts), equal texts in
    // grid order; column -1 shows the grid order again. Kept across fills.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return FSortColumn; }
    Qt::SortOrder sortOrder() const { return FSortOrder; }
    // Shows only the rows holding pText, letter case ignored, in one of
    // pColumns; an empty text shows every row. Kept across fills.
    void setRowFilter(const QString& pText, std::vector<int> pColumns);
    const QString& rowFilter() const { return FFilterText; }
    // Rows that hold records (not the header), shown or not.
    int dataRowCount() const { return FRows - FFixedRows; }

    // Texts the view asks for besides the cells' own: header tooltips, and
    // per cell any role but the display text (a tooltip, a font).
    void setHeaderToolTips(QStringList pToolTips);
    using TCellRoles = std::function<QVariant(int col, int gridRow, int role)>;
    void setCellRoles(TCellRoles pCellRoles) { FCellRoles = std::move(pCellRoles); }
    // Rows from pFirstRow on (counted with the header as row 0) are shown in
    // grey: records the user sees but cannot change. -1: none.
    void setGreyRowsFrom(int pFirstRow);
    int greyRowsFrom() const { return FGreyFrom; }
    // A tooltip per row, by row number as above; rows past the list have none.
    void setRowToolTips(std::vector<QString> pTips);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // A stored text: a header of one to five bytes holding
    // (length << 1) | notPlain in 7-bit groups, lowest first, the top bit of
    // a byte telling that another follows; then the text's bytes. Offset 0
    // holds the empty text every empty cell points at.
    struct TText {
        std::string_view Bytes;
        bool Plain = true;           // printable ASCII only
        std::uint32_t Stored = 0;    // header and bytes
    };
    static constexpr std::uint32_t EmptyText = 0;

    bool validCell(int col, int row) const { return col >= 0 && col < FCols && row >= 0 && row < FRows; }
    std::uint32_t& offset(int col, int row) { return FCells[std::size_t(row) * std::size_t(FCols) + std::size_t(col)]; }
    std::uint32_t offset(int col, int row) const
    {
        return FCells[std::size_t(row) * std::size_t(FCols) + std::size_t(col)];
    }
    // Read for every cell when a grid is filled or measured: a text shorter
    // than 64 bytes, one header byte, is read here.
    TText textAt(std::uint32_t pOffset) const
    {
        const auto header = static_cast<unsigned char>(FText[pOffset]);
        if (header >= 0x80u)
            return longTextAt(pOffset);
        const std::uint32_t length = header >> 1;
        return {std::string_view(FText.data() + pOffset + 1, length), (header & 1u) == 0, 1 + length};
    }
    TText longTextAt(std::uint32_t pOffset) const;
    void resize(int cols, int rows);
    // Stores valid UTF-8 text in the cell, sharing the text of the cell above
    // when it is the same; plain tells that it is printable ASCII only.
    void storeText(int col, int row, std::string_view text, bool plain);
    bool sameAsAbove(int col, int row, std::string_view text) const;
    void storeOffset(int col, int row, std::uint32_t offset);
    // Overwritten texts stay in the buffer until the dead part outweighs the
    // live part, so memory stays proportional to what the grid shows. Asked
    // after every stored cell, so the test is inline. FLiveBytes counts a
    // shared text once per cell, so it can exceed the buffer; then nothing
    // is dead.
    void compactIfWasteful()
    {
        const std::size_t dead = FText.size() > FLiveBytes + 1 ? FText.size() - FLiveBytes - 1 : 0;
        if (dead >= (1u << 16) && dead >= FLiveBytes)
            compactText();
    }
    void compactText();
    // Wraps one change of shape in the model's reset (unless an update is
    // open): the reset ends also when the change raises.
    class TStructureChange;
    // Ends a reset; the view's rows are worked out again first.
    void endReset();
    void cellChanged(int col, int row);

    bool viewIsGridOrder() const { return FSortColumn < 0 && FFilterText.isEmpty(); }
    bool rowMatchesFilter(int gridRow, const TCellMatcher& pMatcher) const;
    void rebuildView();
    void sortView();
    void indexView();
    // Runs pChange on the view's rows between the layout signals, moving the
    // view's current and selected rows along with their grid rows.
    void changeView(const std::function<void()>& pChange);

    int FCols = 0;
    int FRows = 0;
    int FFixedRows = 0;
    int FGreyFrom = -1;
    std::vector<QString> FRowTips;
    int FUpdateDepth = 0;
    std::vector<std::uint32_t> FCells; // row-major, FRows x FCols: offsets in FText
    std::vector<char> FText{0};        // the empty text, then the texts of the cells
    std::size_t FLiveBytes = 0;        // stored bytes still referenced by a cell

    // The grid rows the view shows, in its order, and for each grid row its
    // model row or -1; both empty while the view shows the grid order.
    std::vector<int> FView;
    std::vector<int> FModelRows;
    int FSortColumn = -1;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
    QString FFilterText;
    std::vector<int> FFilterColumns;
    QStringList FHeaderToolTips;
    TCellRoles FCellRoles;
};

// beginUpdate() now, endUpdate() when the scope ends, however it ends; for a
// TStringGrid or its model.
template <class Grid>
class TStringGridUpdate {
public:
    explicit TStringGridUpdate(Grid* pGrid) : FGrid(pGrid) { FGrid->beginUpdate(); }
    ~TStringGridUpdate() { FGrid->endUpdate(); }
    TStringGridUpdate(const TStringGridUpdate&) = delete;
    TStringGridUpdate& operator=(const TStringGridUpdate&) = delete;

private:
    Grid* FGrid;
};
