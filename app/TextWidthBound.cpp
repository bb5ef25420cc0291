#include "app/TextWidthBound.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t First = 0x20;
constexpr char16_t Last = 0x7E;

struct TAdvanceTable {
    std::array<std::int32_t, 128> Advance64{};
    std::int32_t MaxAdvance64 = 0;
    std::int32_t MaxKerning64 = 0;
};

std::int32_t toUnits(double pixels) { return std::int32_t(std::lround(pixels * 64.0)); }

// Rounds half up, as the font metrics do with a laid-out width.
int unitsToPixels(std::int64_t units) { return int((units + 32) / 64); }

// Measuring the 95 x 95 character pairs takes some milliseconds, so the table
// is made once per font and kept for the run (a program uses a few fonts).
const TAdvanceTable& advanceTable(const QFont& font)
{
    static QHash<QString, TAdvanceTable> cache;
    const QString key = font.key();
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;

    TAdvanceTable table;
    table.Advance64.fill(-1);
    const QFontMetricsF metrics(font);
    for (char16_t ch = First; ch <= Last; ++ch) {
        table.Advance64[ch] = toUnits(metrics.horizontalAdvance(QChar(ch)));
        table.MaxAdvance64 = std::max(table.MaxAdvance64, table.Advance64[ch]);
    }
    QString pair(2, QChar(u' '));
    for (char16_t a = First; a <= Last; ++a)
        for (char16_t b = First; b <= Last; ++b) {
            pair[0] = QChar(a);
            pair[1] = QChar(b);
            const std::int32_t kerning =
                toUnits(metrics.horizontalAdvance(pair)) - table.Advance64[a] - table.Advance64[b];
            table.MaxKerning64 = std::max(table.MaxKerning64, kerning);
        }
    return *cache.insert(key, table);
}

} // namespace

TTextWidthBound::TTextWidthBound(const QFont& font)
{
    const TAdvanceTable& table = advanceTable(font);
    FAdvance64 = table.Advance64;
    FMaxAdvance64 = table.MaxAdvance64;
    FMaxKerning64 = table.MaxKerning64;
}

int TTextWidthBound::bound(QStringView text) const
{
    std::int64_t sum = 0;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        const std::int32_t advance = code < 128 ? FAdvance64[code] : -1;
        if (advance < 0)
            return Unbounded;
        sum += advance;
    }
    if (text.size() > 1)
        sum += std::int64_t(text.size() - 1) * FMaxKerning64;
    // The advances are exact in 1/64 pixel, so the sum is exact; rounding it
    // like the measure does keeps equal-width texts (numbers, for instance)
    // from all counting as possibly wider than the widest one.
    return unitsToPixels(sum);
}

int TTextWidthBound::lengthBound(qsizetype length) const
{
    if (length <= 0)
        return 0;
    return unitsToPixels(std::int64_t(length) * FMaxAdvance64 + std::int64_t(length - 1) * FMaxKerning64);
}
