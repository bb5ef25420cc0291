#include "app/StringGridModel.h"

#include "app/FreedMemory.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

TStringGridModel::TStringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

TStringGridModel::~TStringGridModel()
{
    // A grid of 100,000 rows frees tens of megabytes at once; give them back
    // rather than leave them to the next window's grid.
    constexpr std::size_t kLargeGrid = std::size_t{8} << 20;
    const bool large = FText.capacity() + FSpans.capacity() * sizeof(TSpan) >= kLargeGrid;
    std::vector<TSpan>().swap(FSpans);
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
            FModel.endResetModel();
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
        FSpans.resize(std::size_t(cols) * std::size_t(rows));
    } else {
        std::vector<TSpan> spans(std::size_t(cols) * std::size_t(rows));
        const int keepCols = std::min(cols, FCols);
        const int keepRows = std::min(rows, FRows);
        for (int r = 0; r < keepRows; ++r)
            for (int c = 0; c < keepCols; ++c)
                spans[std::size_t(r) * std::size_t(cols) + std::size_t(c)] = span(c, r);
        FSpans.swap(spans);
    }
    FLiveBytes = 0;
    for (const TSpan& kept : FSpans)
        FLiveBytes += kept.size();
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

std::string_view TStringGridModel::cellUtf8(int col, int row) const
{
    if (!validCell(col, row))
        return {};
    const TSpan& s = span(col, row);
    return {FText.data() + s.Offset, s.size()};
}

QString TStringGridModel::cell(int col, int row) const
{
    const std::string_view text = cellUtf8(col, row);
    // Plain ASCII is Latin-1 as well, which widens without decoding.
    if (cellIsPlainAscii(col, row))
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool TStringGridModel::cellIsPlainAscii(int col, int row) const
{
    return validCell(col, row) && (span(col, row).Length & NotPlainBit) == 0;
}

namespace {

bool isPlainAscii(unsigned char byte) { return byte >= 0x20 && byte <= 0x7E; }

// Spans hold 32-bit offsets and 31-bit lengths: more text than that in one
// grid is refused rather than silently wrapped.
void checkRoom(std::size_t used, std::size_t adding)
{
    if (adding >= 0x80000000u || used + adding > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("The grid cannot hold that much text.");
}

} // namespace

void TStringGridModel::storeSpan(int col, int row, TSpan newSpan)
{
    TSpan& s = span(col, row);
    FLiveBytes -= s.size();
    s = newSpan;
    FLiveBytes += s.size();
    compactIfWasteful();
    cellChanged(col, row);
}

// A column repeats its texts (types, flags, code pages, hosts): a text equal
// to the one in the cell above shares that cell's bytes instead of being
// stored again.
bool TStringGridModel::sameAsAbove(int col, int row, std::string_view text, TSpan& shared) const
{
    if (row == 0 || text.empty())
        return false;
    const TSpan& above = span(col, row - 1);
    if (above.size() != text.size() || !std::equal(text.begin(), text.end(), FText.begin() + above.Offset))
        return false;
    shared = above;
    return true;
}

void TStringGridModel::storeText(int col, int row, std::string_view text)
{
    TSpan shared;
    if (sameAsAbove(col, row, text, shared)) {
        storeSpan(col, row, shared);
        return;
    }
    if (text.empty()) {
        storeSpan(col, row, TSpan{});
        return;
    }
    checkRoom(FText.size(), text.size());
    const bool plain =
        std::all_of(text.begin(), text.end(), [](char ch) { return isPlainAscii(static_cast<unsigned char>(ch)); });
    const TSpan added{std::uint32_t(FText.size()), std::uint32_t(text.size()) | (plain ? 0u : NotPlainBit)};
    FText.insert(FText.end(), text.begin(), text.end());
    storeSpan(col, row, added);
}

void TStringGridModel::setCell(int col, int row, QStringView text)
{
    if (!validCell(col, row))
        return;
    const QByteArray utf8 = text.toUtf8();
    storeText(col, row, std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

void TStringGridModel::setCellUtf8(int col, int row, std::string_view text)
{
    if (!validCell(col, row))
        return;
    // ASCII is stored as it is; anything else passes the UTF-8 decoder once,
    // so that the buffer holds only valid UTF-8.
    if (std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
        storeText(col, row, text);
        return;
    }
    setCell(col, row, QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void TStringGridModel::compactIfWasteful()
{
    // Overwritten texts stay in the buffer until the dead part outweighs the
    // live part; then the live texts are moved down to the front of the
    // buffer, in the order they lie in it, so no text overwrites one not yet
    // moved. The buffer keeps its memory for the next fill, and memory stays
    // proportional to what the grid shows.
    // FLiveBytes counts a shared text once per cell, so it can exceed the
    // buffer; then nothing is dead.
    const std::size_t dead = FText.size() > FLiveBytes ? FText.size() - FLiveBytes : 0;
    if (dead < (1u << 16) || dead < FLiveBytes)
        return;
    std::vector<TSpan*> live;
    for (TSpan& s : FSpans)
        if (s.size() > 0)
            live.push_back(&s);
    std::sort(live.begin(), live.end(), [](const TSpan* a, const TSpan* b) { return a->Offset < b->Offset; });
    // Cells that share a text share its new place too: it is moved once.
    std::size_t end = 0;
    std::uint32_t movedFrom = 0, movedTo = 0;
    bool moved = false;
    for (TSpan* s : live) {
        if (moved && s->Offset == movedFrom) {
            s->Offset = movedTo;
            continue;
        }
        movedFrom = s->Offset;
        movedTo = std::uint32_t(end);
        moved = true;
        std::copy(FText.begin() + s->Offset, FText.begin() + s->Offset + s->size(), FText.begin() + std::ptrdiff_t(end));
        s->Offset = movedTo;
        end += s->size();
    }
    FText.resize(end);
}

void TStringGridModel::cellChanged(int col, int row)
{
    if (FUpdateDepth > 0)
        return;
    if (row < FFixedRows)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else
        emit dataChanged(index(row - FFixedRows, col), index(row - FFixedRows, col), {Qt::DisplayRole});
}

int TStringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FRows - FFixedRows;
}

int TStringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FCols; }

QVariant TStringGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return cell(index.column(), index.row() + FFixedRows);
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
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
