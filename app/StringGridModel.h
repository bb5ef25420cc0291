// The cells of a TStringGrid: ColCount x RowCount texts, row 0 holding the
// header texts. The texts of all cells live in one buffer of UTF-8 bytes (the
// model's own encoding, so a record's text is copied in as it is and ASCII
// takes one byte a character), each cell being an (offset, length) span in
// it, so that filling 100,000 rows costs no allocation per cell and no item
// object per cell.
//
// Seen through Qt's model interface, the first FixedRows grid rows (0 or 1)
// are the horizontal header and the remaining rows are the model's rows:
// model row r is grid row r + FixedRows.
#pragma once

#include <QAbstractTableModel>
#include <QStringView>

#include <cstdint>
#include <string_view>
#include <vector>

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
    std::string_view cellUtf8(int col, int row) const;
    // True when every character of the cell is printable ASCII (U+0020 to
    // U+007E); kept from the write, so asking costs nothing.
    bool cellIsPlainAscii(int col, int row) const;
    QString cell(int col, int row) const;
    // True when the cell shows the very characters of the cell above (a
    // repeated text stored once), so it is exactly as wide.
    bool sharesTextWithAbove(int col, int row) const
    {
        return validCell(col, row) && row > 0 && span(col, row).size() > 0 &&
               span(col, row).Offset == span(col, row - 1).Offset &&
               span(col, row).Length == span(col, row - 1).Length;
    }
    void setCell(int col, int row, QStringView text);
    // The same from UTF-8 (the model's text encoding), copied as it is when
    // valid; invalid sequences are replaced as QString::fromUtf8 does.
    void setCellUtf8(int col, int row, std::string_view text);

    // Makes room for this many more bytes of UTF-8 cell text, so that a bulk
    // fill does not copy the buffer while it grows.
    void reserveText(std::size_t bytes) { FText.reserve(FText.size() + bytes); }

    // Bytes held in the buffer, overwritten texts included: stays within a
    // small multiple of what the cells show.
    std::size_t storedBytes() const { return FText.size(); }

    // Between beginUpdate and endUpdate, changes raise no model signals; the
    // outermost endUpdate resets the model once. Pair them with
    // TStringGridUpdate, so that an error half-way still ends the reset.
    void beginUpdate();
    void endUpdate();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Length holds the text's length in its low 31 bits and, in the top bit,
    // whether the text has a character outside printable ASCII.
    struct TSpan {
        std::uint32_t Offset = 0;
        std::uint32_t Length = 0;
        std::uint32_t size() const { return Length & ~NotPlainBit; }
    };
    static constexpr std::uint32_t NotPlainBit = 0x80000000u;

    bool validCell(int col, int row) const { return col >= 0 && col < FCols && row >= 0 && row < FRows; }
    TSpan& span(int col, int row) { return FSpans[std::size_t(row) * std::size_t(FCols) + std::size_t(col)]; }
    const TSpan& span(int col, int row) const
    {
        return FSpans[std::size_t(row) * std::size_t(FCols) + std::size_t(col)];
    }
    void resize(int cols, int rows);
    // Stores valid UTF-8 text in the cell, sharing the text of the cell above
    // when it is the same.
    void storeText(int col, int row, std::string_view text);
    bool sameAsAbove(int col, int row, std::string_view text, TSpan& shared) const;
    void storeSpan(int col, int row, TSpan span);
    void compactIfWasteful();
    // Wraps one change of shape in the model's reset (unless an update is
    // open): the reset ends also when the change raises.
    class TStructureChange;
    void cellChanged(int col, int row);

    int FCols = 0;
    int FRows = 0;
    int FFixedRows = 0;
    int FUpdateDepth = 0;
    std::vector<TSpan> FSpans;   // row-major, FRows x FCols
    std::vector<char> FText;    // UTF-8 texts of all cells, back to back
    std::size_t FLiveBytes = 0; // bytes still referenced by a cell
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
