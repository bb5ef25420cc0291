#include "widgets/StringGridModel.h"

#include "widgets/CellCompare.h"
#include <QColor>

#include "widgets/FreedMemory.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <stdexcept>

TStringGridModel::TStringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

TStringGridModel::~TStringGridModel()
{
    // A grid of 100,000 rows frees tens of megabytes at once; give them back
    // rather than leave them to the next window's grid.
    constexpr std::size_t kLargeGrid = std::size_t{8} << 20;
    const bool large = FText.capacity() + FCells.capacity() * sizeof(std::uint32_t) >= kLargeGrid;
    std::vector<std::uint32_t>().swap(FCells);
    std::vector<char>().swap(FText);
    if (large)
        ReleaseFreedMemory();
}

class TStringGridModel::TStructureChange {
public:
    explicit TStructureChange(TStringGridModel& pModel) : FModel(pModel), FReset(pModel.FUpdateDepth == 0)
    {
        if (FReset)
            FModel.beginResetModel();
    }
    ~TStructureChange()
    {
        if (FReset)
            FModel.endReset();
    }
    TStructureChange(const TStructureChange&) = delete;
    TStructureChange& operator=(const TStructureChange&) = delete;

private:
    TStringGridModel& FModel;
    bool FReset;
};

void TStringGridModel::beginUpdate()
{
    if (FUpdateDepth++ == 0)
        beginResetModel();
}

void TStringGridModel::endUpdate()
{
    if (FUpdateDepth > 0 && --FUpdateDepth == 0)
        endReset();
}

void TStringGridModel::endReset()
{
    rebuildView();
    endResetModel();
}

void TStringGridModel::resize(int cols, int rows)
{
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols == FCols && rows == FRows)
        return;
    const TStructureChange change(*this);
    if (cols == FCols) {
        // Rows are stored one after another: the kept rows stay where they
        // are, and the buffer keeps its memory for the next fill.
        FCells.resize(std::size_t(cols) * std::size_t(rows), EmptyText);
    } else {
        std::vector<std::uint32_t> cells(std::size_t(cols) * std::size_t(rows), EmptyText);
        const int keepCols = std::min(cols, FCols);
        const int keepRows = std::min(rows, FRows);
        for (int r = 0; r < keepRows; ++r)
            for (int c = 0; c < keepCols; ++c)
                cells[std::size_t(r) * std::size_t(cols) + std::size_t(c)] = offset(c, r);
        FCells.swap(cells);
    }
    FLiveBytes = 0;
    for (const std::uint32_t kept : FCells)
        if (kept != EmptyText)
            FLiveBytes += textAt(kept).Stored;
    FCols = cols;
    FRows = rows;
    // A grid always keeps at least one row that is not fixed.
    FFixedRows = std::clamp(FFixedRows, 0, std::max(FRows - 1, 0));
    compactIfWasteful();
}

void TStringGridModel::setColCount(int count) { resize(count, FRows); }

void TStringGridModel::setRowCount(int count) { resize(FCols, count); }

void TStringGridModel::setFixedRows(int count)
{
    count = std::clamp(count, 0, std::min(1, std::max(FRows - 1, 0)));
    if (count == FFixedRows)
        return;
    const TStructureChange change(*this);
    FFixedRows = count;
}

TStringGridModel::TText TStringGridModel::longTextAt(std::uint32_t pOffset) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(FText.data()) + pOffset;
    std::uint32_t header = bytes[0] & 0x7Fu;
    std::uint32_t headerSize = 1;
    for (unsigned shift = 7; bytes[headerSize - 1] & 0x80u; shift += 7, ++headerSize)
        header |= std::uint32_t(bytes[headerSize] & 0x7Fu) << shift;
    const std::uint32_t length = header >> 1;
    return {std::string_view(FText.data() + pOffset + headerSize, length), (header & 1u) == 0,
            headerSize + length};
}

QString TStringGridModel::cell(int col, int row) const
{
    if (!validCell(col, row))
        return {};
    const TText text = textAt(offset(col, row));
    // Plain ASCII is Latin-1 as well, which widens without decoding.
    if (text.Plain)
        return QString::fromLatin1(text.Bytes.data(), qsizetype(text.Bytes.size()));
    return QString::fromUtf8(text.Bytes.data(), qsizetype(text.Bytes.size()));
}

namespace {

bool isPlainAscii(unsigned char byte) { return byte >= 0x20 && byte <= 0x7E; }

// Cells hold 32-bit offsets and headers 31-bit lengths: more text than that
// in one grid is refused rather than silently wrapped.
void checkRoom(std::size_t used, std::size_t adding)
{
    if (adding >= 0x80000000u - 8 || used + adding + 8 > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("The grid cannot hold that much text.");
}

} // namespace

void TStringGridModel::reserveText(std::size_t bytes)
{
    // Each text's header takes a byte, two from 64 bytes of text, and at
    // most five, which longer texts more than pay for.
    FText.reserve(FText.size() + bytes + 2 * FCells.size() + bytes / 64);
}

void TStringGridModel::storeOffset(int col, int row, std::uint32_t newOffset)
{
    std::uint32_t& cellOffset = offset(col, row);
    if (cellOffset != EmptyText)
        FLiveBytes -= textAt(cellOffset).Stored;
    cellOffset = newOffset;
    if (cellOffset != EmptyText)
        FLiveBytes += textAt(cellOffset).Stored;
    compactIfWasteful();
    cellChanged(col, row);
}

// A column repeats its texts (types, flags, code pages, hosts): a text equal
// to the one in the cell above shares that cell's bytes instead of being
// stored again.
bool TStringGridModel::sameAsAbove(int col, int row, std::string_view text) const
{
    return row > 0 && !text.empty() && textAt(offset(col, row - 1)).Bytes == text;
}

void TStringGridModel::storeText(int col, int row, std::string_view text, bool plain)
{
    if (sameAsAbove(col, row, text)) {
        storeOffset(col, row, offset(col, row - 1));
        return;
    }
    if (text.empty()) {
        storeOffset(col, row, EmptyText);
        return;
    }
    checkRoom(FText.size(), text.size());
    const auto added = std::uint32_t(FText.size());
    std::uint32_t header = (std::uint32_t(text.size()) << 1) | (plain ? 0u : 1u);
    for (; header >= 0x80u; header >>= 7)
        FText.push_back(static_cast<char>((header & 0x7Fu) | 0x80u));
    FText.push_back(static_cast<char>(header));
    FText.insert(FText.end(), text.begin(), text.end());
    storeOffset(col, row, added);
}

void TStringGridModel::setCell(int col, int row, QStringView text)
{
    if (!validCell(col, row))
        return;
    const QByteArray utf8 = text.toUtf8();
    const std::string_view bytes(utf8.constData(), std::size_t(utf8.size()));
    storeText(col, row, bytes, std::all_of(bytes.begin(), bytes.end(), [](char ch) {
                  return isPlainAscii(static_cast<unsigned char>(ch));
              }));
}

void TStringGridModel::setCellUtf8(int col, int row, std::string_view text)
{
    // An empty text in an empty cell changes nothing: most cells of a fresh
    // row stay empty.
    if (!validCell(col, row) || (text.empty() && offset(col, row) == EmptyText))
        return;
    // ASCII is stored as it is; anything else passes the UTF-8 decoder once,
    // so that the buffer holds only valid UTF-8. One pass tells both.
    bool ascii = true, plain = true;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        ascii = ascii && byte < 0x80;
        plain = plain && isPlainAscii(byte);
    }
    if (ascii) {
        storeText(col, row, text, plain);
        return;
    }
    setCell(col, row, QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void TStringGridModel::compactText()
{
    // The live texts are moved down to the front of the buffer, after the
    // empty text, in the order they lie in it, so no text overwrites one not
    // yet moved. The buffer keeps its memory for the next fill.
    std::vector<std::uint32_t*> live;
    for (std::uint32_t& cellOffset : FCells)
        if (cellOffset != EmptyText)
            live.push_back(&cellOffset);
    std::sort(live.begin(), live.end(), [](const std::uint32_t* a, const std::uint32_t* b) { return *a < *b; });
    // Cells that share a text share its new place too: it is moved once.
    std::size_t end = EmptyText + 1;
    std::uint32_t movedFrom = 0, movedTo = 0;
    bool moved = false;
    for (std::uint32_t* cellOffset : live) {
        if (moved && *cellOffset == movedFrom) {
            *cellOffset = movedTo;
            continue;
        }
        const std::uint32_t stored = textAt(*cellOffset).Stored;
        movedFrom = *cellOffset;
        movedTo = std::uint32_t(end);
        moved = true;
        std::copy(FText.begin() + *cellOffset, FText.begin() + *cellOffset + stored, FText.begin() + std::ptrdiff_t(end));
        *cellOffset = movedTo;
        end += stored;
    }
    FText.resize(end);
}

void TStringGridModel::cellChanged(int col, int row)
{
    if (FUpdateDepth > 0)
        return;
    if (row < FFixedRows) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    // A changed row keeps its place in a sorted or filtered view until the
    // next fill: rows do not jump away under the user.
    if (const int modelRow = modelRowOf(row); modelRow >= 0)
        emit dataChanged(index(modelRow, col), index(modelRow, col), {Qt::DisplayRole});
}

int TStringGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return viewIsGridOrder() ? FRows - FFixedRows : int(FView.size());
}

int TStringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FCols; }

QVariant TStringGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = gridRowOf(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.column(), row);
    case Qt::ForegroundRole:
        if (FGreyFrom >= 0 && row >= FGreyFrom)
            return QColor(Qt::gray);
        break;
    case Qt::ToolTipRole:
        if (row >= 0 && std::size_t(row) < FRowTips.size() && !FRowTips[std::size_t(row)].isEmpty())
            return FRowTips[std::size_t(row)];
        break;
    default:
        break;
    }
    if (FCellRoles)
        return FCellRoles(index.column(), row, role);
    return {};
}

void TStringGridModel::setGreyRowsFrom(int pFirstRow)
{
    FGreyFrom = pFirstRow;
    if (rowCount() > 0 && FCols > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, FCols - 1), {Qt::ForegroundRole});
}

void TStringGridModel::setRowToolTips(std::vector<QString> pTips)
{
    FRowTips = std::move(pTips);
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && FFixedRows > 0 && section >= 0 && section < FCols) {
        // A first click on a header sorts upward.
        if (role == Qt::InitialSortOrderRole)
            return int(Qt::AscendingOrder);
        if (role == Qt::ToolTipRole && section < FHeaderToolTips.size())
            return FHeaderToolTips[section];
    }
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || FFixedRows == 0)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= FCols)
        return {};
    return cell(section, 0);
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TStringGridModel::setHeaderToolTips(QStringList pToolTips)
{
    FHeaderToolTips = std::move(pToolTips);
}

// --- The view's rows -----------------------------------------------------------------

int TStringGridModel::gridRowOf(int modelRow) const
{
    if (viewIsGridOrder())
        return modelRow >= 0 && modelRow < FRows - FFixedRows ? modelRow + FFixedRows : -1;
    return modelRow >= 0 && std::size_t(modelRow) < FView.size() ? FView[std::size_t(modelRow)] : -1;
}

int TStringGridModel::modelRowOf(int gridRow) const
{
    if (gridRow < FFixedRows || gridRow >= FRows)
        return -1;
    if (viewIsGridOrder())
        return gridRow - FFixedRows;
    return std::size_t(gridRow) < FModelRows.size() ? FModelRows[std::size_t(gridRow)] : -1;
}

bool TStringGridModel::rowMatchesFilter(int gridRow, const TCellMatcher& pMatcher) const
{
    for (const int col : FFilterColumns) {
        if (col < 0 || col >= FCols)
            continue;
        const TText text = textAt(offset(col, gridRow));
        if (!text.Bytes.empty() && pMatcher.matches(text.Bytes, text.Plain))
            return true;
    }
    return false;
}

void TStringGridModel::rebuildView()
{
    FView.clear();
    FModelRows.clear();
    if (viewIsGridOrder())
        return;
    // Without a header row the grid holds only the header texts, no records:
    // nothing to sort or leave out.
    const bool records = FFixedRows > 0;
    FView.reserve(std::size_t(FRows - FFixedRows));
    const TCellMatcher matcher(records ? FFilterText : QString());
    for (int row = FFixedRows; row < FRows; ++row)
        if (matcher.empty() || rowMatchesFilter(row, matcher))
            FView.push_back(row);
    if (records)
        sortView();
    indexView();
}

void TStringGridModel::sortView()
{
    if (FSortColumn < 0 || FSortColumn >= FCols)
        return;
    // One key per shown row: the cell's bytes as stored, or its case-folded
    // copy when it holds more than ASCII.
    std::vector<std::string_view> keys(static_cast<std::size_t>(FRows));
    std::deque<std::string> folded;
    for (const int row : FView) {
        const std::string_view bytes = textAt(offset(FSortColumn, row)).Bytes;
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
        keys[std::size_t(row)] = ascii ? bytes : std::string_view(folded.emplace_back(FoldedCellText(bytes)));
    }
    const bool ascending = FSortOrder == Qt::AscendingOrder;
    std::stable_sort(FView.begin(), FView.end(), [&](int a, int b) {
        const int order = CompareCellTexts(keys[std::size_t(a)], keys[std::size_t(b)]);
        return ascending ? order < 0 : order > 0;
    });
}

void TStringGridModel::indexView()
{
    FModelRows.assign(std::size_t(FRows), -1);
    for (std::size_t modelRow = 0; modelRow < FView.size(); ++modelRow)
        FModelRows[std::size_t(FView[modelRow])] = int(modelRow);
}

void TStringGridModel::changeView(const std::function<void()>& pChange)
{
    if (FUpdateDepth > 0) {
        // The reset that ends the update shows the new view.
        pChange();
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> gridRows;
    gridRows.reserve(std::size_t(before.size()));
    for (const QModelIndex& index : before)
        gridRows.push_back(gridRowOf(index.row()));
    pChange();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int modelRow = modelRowOf(gridRows[std::size_t(i)]);
        after.push_back(modelRow >= 0 ? index(modelRow, before[i].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TStringGridModel::sort(int column, Qt::SortOrder order)
{
    column = column >= 0 && column < FCols ? column : -1;
    if (column == FSortColumn && (column < 0 || order == FSortOrder))
        return;
    changeView([&] {
        FSortColumn = column;
        FSortOrder = order;
        rebuildView();
    });
}

void TStringGridModel::setRowFilter(const QString& pText, std::vector<int> pColumns)
{
    if (pText == FFilterText && pColumns == FFilterColumns)
        return;
    // Typing on narrows the rows already shown: only those are searched, and
    // they keep their order.
    const bool narrower = !FFilterText.isEmpty() && pColumns == FFilterColumns &&
                          pText.contains(FFilterText, Qt::CaseInsensitive);
    changeView([&] {
        FFilterText = pText;
        FFilterColumns = std::move(pColumns);
        if (!narrower) {
            rebuildView();
            return;
        }
        const TCellMatcher matcher(FFixedRows > 0 ? FFilterText : QString());
        std::erase_if(FView, [&](int row) { return !matcher.empty() && !rowMatchesFilter(row, matcher); });
        indexView();
    });
}
