#include "widgets/StringGrid.h"
#include "widgets/Guarded.h"

#include "widgets/StringGridModel.h"
#include "widgets/TextWidthBound.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>
#include <unordered_map>

namespace {
constexpr int DefaultColWidth = 64;
}

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), FModel(new TStringGridModel(this))
{
    setModel(FModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->hide();
    // No column is sorted until the user clicks one.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    connectGuarded(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int newSize) {
        if (FRestoring || col < 0 || std::size_t(col) >= FColWidths.size() ||
            horizontalHeader()->isSectionHidden(col))
            return;
        FColWidths[std::size_t(col)] = newSize;
        emit columnResized(col, newSize);
    });
    connectGuarded(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] {
        if (!FRestoring && FKeepMovedColumns)
            FColumnOrder = columnOrder();
    });
    connectGuarded(FModel, &QAbstractItemModel::modelReset, this, &TStringGrid::restoreAfterReset);
    connectGuarded(FModel, &QAbstractItemModel::layoutChanged, this, &TStringGrid::restoreAfterViewChange);
}

int TStringGrid::colCount() const { return FModel->colCount(); }
int TStringGrid::rowCount() const { return FModel->gridRowCount(); }
int TStringGrid::fixedRows() const { return FModel->fixedRows(); }

void TStringGrid::setColCount(int count)
{
    FColWidths.resize(std::size_t(std::max(count, 0)), DefaultColWidth);
    FColHidden.resize(std::size_t(std::max(count, 0)), 0);
    FModel->setColCount(count);
}

void TStringGrid::setRowCount(int count) { FModel->setRowCount(count); }
void TStringGrid::setFixedRows(int count) { FModel->setFixedRows(count); }

QString TStringGrid::cell(int col, int row) const { return FModel->cell(col, row); }
std::string_view TStringGrid::cellUtf8(int col, int row) const { return FModel->cellUtf8(col, row); }
void TStringGrid::setCell(int col, int row, const QString& text) { FModel->setCell(col, row, text); }
void TStringGrid::setCellUtf8(int col, int row, std::string_view text) { FModel->setCellUtf8(col, row, text); }

void TStringGrid::beginUpdate() { FModel->beginUpdate(); }
void TStringGrid::endUpdate() { FModel->endUpdate(); }

void TStringGrid::setRow(int row)
{
    // A row the filter hides cannot be current.
    if (row < fixedRows() || row >= rowCount() || FModel->modelRowOf(row) < 0)
        return;
    FRow = row;
    showCurrentRow();
}

int TStringGrid::colWidth(int col) const
{
    if (col < 0 || std::size_t(col) >= FColWidths.size())
        return 0;
    return FColWidths[std::size_t(col)];
}

void TStringGrid::setColWidth(int col, int width)
{
    if (col < 0 || std::size_t(col) >= FColWidths.size())
        return;
    FColWidths[std::size_t(col)] = std::max(width, 0);
    FRestoring = true;
    horizontalHeader()->setSectionHidden(col, width <= 0 || FColHidden[std::size_t(col)]);
    if (width > 0)
        horizontalHeader()->resizeSection(col, width);
    FRestoring = false;
}

void TStringGrid::setMultiSelect(bool multiSelect)
{
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TStringGrid::colHidden(int col) const
{
    return col >= 0 && std::size_t(col) < FColHidden.size() && FColHidden[std::size_t(col)];
}

void TStringGrid::setColHidden(int col, bool hidden)
{
    if (col < 0 || std::size_t(col) >= FColHidden.size())
        return;
    FColHidden[std::size_t(col)] = hidden;
    setColWidth(col, FColWidths[std::size_t(col)]);
}

std::vector<int> TStringGrid::columnOrder() const
{
    std::vector<int> order;
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        order.push_back(header->logicalIndex(visual));
    return order;
}

void TStringGrid::setColumnOrder(const std::vector<int>& order)
{
    FColumnOrder = order;
    applyColumnOrder();
}

void TStringGrid::clearSort()
{
    // The view's sort follows the indicator.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    FModel->sort(-1);
}

std::vector<int> TStringGrid::shownColumns() const
{
    std::vector<int> columns;
    for (int col = 0; col < colCount(); ++col)
        if (!horizontalHeader()->isSectionHidden(col))
            columns.push_back(col);
    return columns;
}

void TStringGrid::setRowFilter(const QString& pText)
{
    FModel->setRowFilter(pText, pText.isEmpty() ? std::vector<int>() : shownColumns());
}

int TStringGrid::shownRowCount() const
{
    return FModel->rowCount();
}

// --- After a change of shape ---------------------------------------------------------

// A model reset forgets the current index, the selection and (in the header)
// the column widths and the order the user dragged the columns into. The grid
// keeps its own current row and widths and puts them back; the order goes back
// to position order (or the one set) on purpose.
void TStringGrid::restoreAfterReset()
{
    horizontalHeader()->setVisible(fixedRows() > 0);
    applyColumnOrder();
    applyColumnWidths();
    FRow = std::clamp(FRow, fixedRows(), std::max(rowCount() - 1, fixedRows()));
    keepCurrentRowShown();
}

// Sorting or filtering moved the rows: the current row stays current where
// it went, or the first row shown takes its place when it was filtered out.
void TStringGrid::restoreAfterViewChange()
{
    keepCurrentRowShown();
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void TStringGrid::keepCurrentRowShown()
{
    if (FModel->modelRowOf(FRow) < 0 && !(fixedRows() == 0 && FRow == 0)) {
        const int first = FModel->gridRowOf(0);
        FRow = first >= 0 ? first : 0;
    }
    if (FModel->modelRowOf(FRow) < 0) {
        FRestoring = true;
        selectionModel()->clear();
        FRestoring = false;
        return;
    }
    showCurrentRow();
}

void TStringGrid::applyColumnOrder()
{
    QHeaderView* header = horizontalHeader();
    std::vector<int> order = FColumnOrder;
    for (int col = 0; col < header->count(); ++col)
        if (std::find(order.begin(), order.end(), col) == order.end())
            order.push_back(col);
    FRestoring = true;
    int visual = 0;
    for (const int col : order)
        if (col >= 0 && col < header->count()) {
            if (header->visualIndex(col) != visual)
                header->moveSection(header->visualIndex(col), visual);
            ++visual;
        }
    FRestoring = false;
}

void TStringGrid::applyColumnWidths()
{
    FRestoring = true;
    for (int col = 0; col < colCount(); ++col) {
        const int width = FColWidths[std::size_t(col)];
        horizontalHeader()->setSectionHidden(col, width <= 0 || FColHidden[std::size_t(col)]);
        if (width > 0)
            horizontalHeader()->resizeSection(col, width);
    }
    FRestoring = false;
}

void TStringGrid::showCurrentRow()
{
    const int modelRow = FModel->modelRowOf(FRow);
    if (modelRow < 0 || colCount() == 0)
        return;
    const int col = std::max(currentIndex().column(), 0);
    FRestoring = true;
    selectionModel()->setCurrentIndex(FModel->index(modelRow, col),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FRestoring = false;
}

// --- User events -----------------------------------------------------------------------

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        FRow = FModel->gridRowOf(current.row());
}

bool TStringGrid::askSelectCell(const QModelIndex& target)
{
    if (!target.isValid() || target == currentIndex())
        return true;
    bool canSelect = true;
    emit selectCell(this, target.column(), FModel->gridRowOf(target.row()), canSelect);
    return canSelect;
}

void TStringGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (FRestoring || selectionMode() != QAbstractItemView::SingleSelection)
        return;
    // The selection model's current index is already the new one here.
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isRowSelected(current.row(), {}))
        selectionModel()->select(current, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex target = indexAt(event->position().toPoint());
    // Below the last row or right of the last column there is no row to
    // select, and the current one stays selected.
    if (!target.isValid()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    if (!askSelectCell(target)) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

QModelIndex TStringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    return askSelectCell(target) ? target : currentIndex();
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press of the double-click has already moved the selection; the
    // event stands for the grid as a whole, wherever it was clicked.
    event->accept();
    emit dblClick(this);
}

// --- Column widths ---------------------------------------------------------------------

// The widest text of each column from firstCol on, in pixels. The cells are
// walked row by row, in the order they are stored, because the walk is bound
// by memory rather than by arithmetic.
std::vector<int> TStringGrid::widestTexts(int firstCol, const QFont& font) const
{
    const QFontMetrics metrics(font);
    const TTextWidthBound bounds(font);
    const int rows = rowCount();
    const int cols = colCount();

    // The text with the most characters is laid out first: it is usually the
    // widest or close to it.
    std::vector<int> longest(std::size_t(cols), -1);
    std::vector<qsizetype> longestLength(std::size_t(cols), 0);
    for (int row = 0; row < rows; ++row)
        for (int col = firstCol; col < cols; ++col) {
            // Bytes, which are characters for ASCII and a near guess otherwise.
            const auto length = qsizetype(FModel->cellUtf8(col, row).size());
            if (length > longestLength[std::size_t(col)]) {
                longest[std::size_t(col)] = row;
                longestLength[std::size_t(col)] = length;
            }
        }
    std::vector<int> widest(std::size_t(cols), 0);
    for (int col = firstCol; col < cols; ++col)
        if (longest[std::size_t(col)] >= 0)
            widest[std::size_t(col)] = metrics.horizontalAdvance(cell(col, longest[std::size_t(col)]));

    // Then only texts that could be wider are laid out: TTextWidthBound
    // tells the width of simple Latin-1 texts from its tables; any other text
    // is laid out, each distinct text once (columns repeat their texts, and
    // laying out costs far more than looking up).
    // Keyed by the stored bytes, which stay put while the grid is measured.
    std::unordered_map<std::string_view, int> laidOut;
    QString text; // the cell being looked at, widened into one reused string
    for (int row = 0; row < rows; ++row)
        for (int col = firstCol; col < cols; ++col) {
            const std::string_view bytes = FModel->cellUtf8(col, row);
            int& best = widest[std::size_t(col)];
            if (row == longest[std::size_t(col)] || bytes.empty() || FModel->sharesTextWithAbove(col, row))
                continue;
            const bool plain = FModel->cellIsPlainAscii(col, row);
            if (plain && bounds.asciiFitsIn(qsizetype(bytes.size()), best))
                continue;
            if (plain) {
                if (bounds.asciiBound(bytes) <= best)
                    continue;
                text.resize(qsizetype(bytes.size()));
                std::transform(bytes.begin(), bytes.end(), reinterpret_cast<char16_t*>(text.data()),
                               [](char byte) { return char16_t(byte); });
            } else {
                text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
                if (bounds.bound(text) <= best)
                    continue;
            }
            auto it = laidOut.find(bytes);
            if (it == laidOut.end())
                it = laidOut.emplace(bytes, metrics.horizontalAdvance(text)).first;
            best = std::max(best, it->second);
        }
    return widest;
}

void TStringGrid::reserveText(std::size_t bytes) { FModel->reserveText(bytes); }

void TStringGrid::fitColumnWidths(const QFont& font, int padding, int firstCol)
{
    firstCol = std::max(firstCol, 0);
    const std::vector<int> widest = widestTexts(firstCol, font);
    for (int col = firstCol; col < colCount(); ++col) {
        const int width = widest[std::size_t(col)] + padding;
        if (width > 0)
            setColWidth(col, width);
    }
}
