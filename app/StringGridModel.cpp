#include "app/StringGridModel.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <type_traits>

TStringGridModel::TStringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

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
    FLiveChars = 0;
    for (const TSpan& kept : FSpans)
        FLiveChars += kept.size();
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

QStringView TStringGridModel::cellView(int col, int row) const
{
    if (!validCell(col, row))
        return {};
    const TSpan& s = span(col, row);
    return QStringView(FText.data() + s.Offset, qsizetype(s.size()));
}

bool TStringGridModel::cellIsPlainAscii(int col, int row) const
{
    return validCell(col, row) && (span(col, row).Length & NotPlainBit) == 0;
}

namespace {

bool isPlainAscii(char16_t ch) { return ch >= 0x20 && ch <= 0x7E; }

// Spans hold 32-bit offsets and 31-bit lengths: more text than that in one
// grid is refused rather than silently wrapped.
void checkRoom(std::size_t used, std::size_t adding)
{
    if (adding >= 0x80000000u || used + adding > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("The grid cannot hold that much text.");
}

} // namespace

TStringGridModel::TSpan TStringGridModel::appendText(QStringView text)
{
    checkRoom(FText.size(), std::size_t(text.size()));
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar ch) { return isPlainAscii(ch.unicode()); });
    TSpan s{std::uint32_t(FText.size()), std::uint32_t(text.size()) | (plain ? 0u : NotPlainBit)};
    FText.insert(FText.end(), text.utf16(), text.utf16() + text.size());
    return s;
}

void TStringGridModel::storeSpan(int col, int row, TSpan newSpan)
{
    TSpan& s = span(col, row);
    FLiveChars -= s.size();
    s = newSpan;
    FLiveChars += s.size();
    compactIfWasteful();
    cellChanged(col, row);
}

// A column repeats its texts (types, flags, code pages, hosts): a text equal
// to the one in the cell above shares that cell's characters instead of
// being stored again.
template <class Char>
bool TStringGridModel::sameAsAbove(int col, int row, const Char* text, std::size_t length, TSpan& shared) const
{
    if (row == 0 || length == 0)
        return false;
    const TSpan& above = span(col, row - 1);
    if (above.size() != length)
        return false;
    // UTF-8 text is compared only while it is ASCII, where a byte is a
    // character.
    const char16_t* stored = FText.data() + above.Offset;
    for (std::size_t i = 0; i < length; ++i) {
        const auto unit = static_cast<std::make_unsigned_t<Char>>(text[i]);
        if ((sizeof(Char) == 1 && unit >= 0x80) || char16_t(unit) != stored[i])
            return false;
    }
    shared = above;
    return true;
}

void TStringGridModel::setCell(int col, int row, QStringView text)
{
    if (!validCell(col, row))
        return;
    TSpan shared;
    if (sameAsAbove(col, row, text.utf16(), std::size_t(text.size()), shared))
        storeSpan(col, row, shared);
    else
        storeSpan(col, row, text.isEmpty() ? TSpan{} : appendText(text));
}

void TStringGridModel::setCellUtf8(int col, int row, std::string_view text)
{
    if (!validCell(col, row))
        return;
    TSpan shared;
    if (sameAsAbove(col, row, text.data(), text.size(), shared)) {
        storeSpan(col, row, shared);
        return;
    }
    // ASCII widens byte by byte, checked and copied in one pass: no decoder,
    // no temporary string. Anything else goes through the UTF-8 decoder.
    checkRoom(FText.size(), text.size());
    const std::size_t start = FText.size();
    FText.resize(start + text.size());
    char16_t* out = FText.data() + start;
    bool plain = true;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x80) {
            FText.resize(start);
            setCell(col, row, QString::fromUtf8(text.data(), qsizetype(text.size())));
            return;
        }
        plain = plain && isPlainAscii(byte);
        *out++ = byte;
    }
    storeSpan(col, row, TSpan{std::uint32_t(start), std::uint32_t(text.size()) | (plain ? 0u : NotPlainBit)});
}

void TStringGridModel::compactIfWasteful()
{
    // Overwritten texts stay in the buffer until the dead part outweighs the
    // live part; then the live texts are moved down to the front of the
    // buffer, in the order they lie in it, so no text overwrites one not yet
    // moved. The buffer keeps its memory for the next fill, and memory stays
    // proportional to what the grid shows.
    // FLiveChars counts a shared text once per cell, so it can exceed the
    // buffer; then nothing is dead.
    const std::size_t dead = FText.size() > FLiveChars ? FText.size() - FLiveChars : 0;
    if (dead < (1u << 16) || dead < FLiveChars)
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
