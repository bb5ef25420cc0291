// A string grid: ColCount x RowCount read-only text cells in a QTableView over
// a thin table model (TStringGridModel), for the repository grids of the main
// window and the services window.
//
// Rows are counted as the user sees the grid: row 0 holds the header texts.
// - FixedRows is 0 or 1, and 1 only while other rows exist. With one fixed
//   row, row 0 is shown as the view's horizontal header and rows 1.. are the
//   data rows; with none, the header texts are one ordinary, selectable row
//   and the horizontal header is hidden.
// - The current row (row(), setRow()) counts the header as row 0. It survives
//   every change of the row count as far as it still exists: rows removed
//   below it move it up to the last row, and making row 0 fixed moves it from
//   row 0 to row 1.
// - Whole rows are selected, one at a time or several (setMultiSelect). The
//   current row is always shown selected: a click below the rows or beside
//   the columns keeps the selection, and with one row at a time nothing
//   (Ctrl+click included) can take the highlight off the current row.
// - Columns can be resized and moved by the user. Moving is visual only: the
//   next change of the grid's shape (setColCount, setRowCount, setFixedRows,
//   endUpdate) puts every column back at its own position, or at the one
//   setColumnOrder gave it, so a refresh writes by position again. With
//   setKeepMovedColumns the user's moves are kept instead. A column of width
//   0, or one hidden by setColHidden, is hidden.
// - A click on a column header sorts the view by that column, a second click
//   the other way round (numbers as numbers, letter case ignored);
//   setRowFilter shows only the rows holding a text. Both change the view
//   only: rows keep their numbers (row 1 is the first row filled, wherever
//   it is shown), row() and setRow() speak of those rows, and the sort
//   stays across fills until clearSort().
// - selectCell(sender, col, row, canSelect) is raised when the user moves the
//   current cell (mouse or keys), before it moves; a handler that clears
//   canSelect keeps the selection where it is. row() still answers the row
//   being left. dblClick(sender) is raised by a double-click in the grid's
//   rows or below them (a double-click on the header sorts twice).
//
// Filling fast: wrap bulk changes in beginUpdate()/endUpdate(); in between,
// setCell raises no per-cell signal and the view is reset once at the end.
#pragma once

#include <QStringView>
#include <QTableView>

#include <string_view>
#include <vector>

class TStringGridModel;

class TStringGrid : public QTableView {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    TStringGridModel* gridModel() const { return FModel; }

    int colCount() const;
    void setColCount(int count);
    int rowCount() const;
    void setRowCount(int count);
    int fixedRows() const;
    void setFixedRows(int count);

    QString cell(int col, int row) const;
    // The cell's UTF-8 text as stored, valid until the next change.
    std::string_view cellUtf8(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    void setCellUtf8(int col, int row, std::string_view text);

    void beginUpdate();
    void endUpdate();
    // Room for this many more bytes of UTF-8 cell text, before a bulk fill.
    void reserveText(std::size_t bytes);

    // The current row, header counted as row 0; setRow selects that row.
    int row() const { return FRow; }
    void setRow(int row);

    // Stored widths, kept across changes of the grid's shape; 0 hides a column.
    int colWidth(int col) const;
    void setColWidth(int col, int width);

    // Makes each column as wide as its widest text (header row included) in
    // `font`, plus `padding`. Only texts that could be the widest are laid
    // out; see TTextWidthBound for why the others cannot be.
    // Columns before firstCol keep their widths (a hidden column need not be
    // measured).
    void fitColumnWidths(const QFont& font, int padding = 8, int firstCol = 0);

    // false: one row at a time; true: several rows (extended selection).
    void setMultiSelect(bool multiSelect);

    // A hidden column keeps its width for when it is shown again.
    void setColHidden(int col, bool hidden);
    bool colHidden(int col) const;
    // The columns in the order they are shown, first shown first.
    std::vector<int> columnOrder() const;
    // Shows the columns in this order (columns it leaves out follow in
    // their own order), now and after every change of shape.
    void setColumnOrder(const std::vector<int>& order);
    void setKeepMovedColumns(bool keep) { FKeepMovedColumns = keep; }

    // Back to the order the rows were filled in, no column marked sorted.
    void clearSort();
    // Shows only the rows holding pText in a shown column, letter case
    // ignored; an empty text shows every row.
    void setRowFilter(const QString& pText);
    // Rows the view shows (the header row not counted when it is fixed).
    int shownRowCount() const;

signals:
    void selectCell(TStringGrid* sender, int col, int row, bool& canSelect);
    void dblClick(TStringGrid* sender);
    // The user dragged a column's border.
    void columnResized(int col, int width);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    bool askSelectCell(const QModelIndex& target);
    void restoreAfterReset();
    void restoreAfterViewChange();
    void applyColumnWidths();
    void applyColumnOrder();
    void keepCurrentRowShown();
    void showCurrentRow();
    std::vector<int> shownColumns() const;
    std::vector<int> widestTexts(int firstCol, const QFont& font) const;

    TStringGridModel* FModel;
    int FRow = 0;
    std::vector<int> FColWidths;
    std::vector<char> FColHidden;
    std::vector<int> FColumnOrder; // empty: every column at its own position
    bool FKeepMovedColumns = false;
    bool FRestoring = false;
};
