#include "app/TextWidthBound.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

struct TAdvanceTable {
    explicit TAdvanceTable(const QFont& font) : Metrics(font), Step64(256 * 256, Unknown)
    {
        for (int ch = 0; ch < 256; ++ch)
            Advance64[ch] = covered(char16_t(ch)) ? toUnits(Metrics.horizontalAdvance(QString(QChar(char16_t(ch)))))
                                                  : Uncovered;
        // Every pair of printable ASCII characters is measured up front (a
        // few thousand short texts, once per font), so that the largest
        // step any such text can take is known.
        MaxAsciiStep64 = 0;
        for (char16_t a = 0x20; a <= 0x7E; ++a) {
            MaxAsciiStep64 = std::max(MaxAsciiStep64, Advance64[a]);
            for (char16_t b = 0x20; b <= 0x7E; ++b)
                MaxAsciiStep64 = std::max(MaxAsciiStep64, step(a, b));
        }
    }

    // Sentinels below any real step: a step is an advance plus a kerning of
    // a few pixels, far from these values.
    static constexpr std::int32_t Unknown = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t Uncovered = Unknown + 1;

    // Printable Latin-1, without the soft hyphen, which shaping may hide, and
    // the line feed of multi-line memos, which takes no room inside a text.
    // Widths are measured as texts (a lone QChar is measured as a glyph box
    // even for a line feed). The tab stays out: its width depends on where
    // it stands.
    static bool covered(char16_t ch)
    {
        return ch == u'\n' || (ch >= 0x20 && ch <= 0x7E) || (ch >= 0xA0 && ch <= 0xFF && ch != 0xAD);
    }

    static std::int32_t toUnits(double pixels) { return std::int32_t(std::lround(pixels * 64.0)); }

    // What character b adds to a text whose previous character is a: its
    // advance plus the kerning of the pair, measured the first time the pair
    // occurs. Uncovered when b is not in the tables.
    std::int32_t step(char16_t a, char16_t b)
    {
        std::int32_t& stored = Step64[std::size_t(a) * 256 + b];
        if (stored == Unknown)
            stored = measureStep(a, b);
        return stored;
    }

    std::int32_t measureStep(char16_t a, char16_t b) const
    {
        if (Advance64[b] == Uncovered)
            return Uncovered;
        const QChar pair[2] = {QChar(a), QChar(b)};
        return toUnits(Metrics.horizontalAdvance(QString(pair, 2))) - Advance64[a];
    }

    QFontMetricsF Metrics;
    std::int32_t Advance64[256];      // in 1/64 pixel, the font engine's unit: sums are exact
    std::vector<std::int32_t> Step64; // 256 x 256, indexed by (previous, next)
    std::int32_t MaxAsciiStep64;      // no printable ASCII character adds more
};

namespace {

// One table per font for the run (a program uses a few fonts).
TAdvanceTable* advanceTable(const QFont& font)
{
    static QHash<QString, std::shared_ptr<TAdvanceTable>> cache;
    const QString key = font.key();
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<TAdvanceTable>(font));
    return it->get();
}

} // namespace

TTextWidthBound::TTextWidthBound(const QFont& font) : FTable(advanceTable(font)) {}

bool TTextWidthBound::asciiFitsIn(qsizetype length, int width) const
{
    return (std::int64_t(length) * FTable->MaxAsciiStep64 + 32) / 64 <= width;
}

int TTextWidthBound::bound(QStringView text) const
{
    if (text.isEmpty())
        return 0;
    char16_t previous = text[0].unicode();
    if (previous > 0xFF || FTable->Advance64[previous] == TAdvanceTable::Uncovered)
        return Unbounded;
    std::int64_t sum = FTable->Advance64[previous];
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        if (code > 0xFF)
            return Unbounded;
        const std::int32_t step = FTable->step(previous, code);
        if (step == TAdvanceTable::Uncovered)
            return Unbounded;
        sum += step;
        previous = code;
    }
    // Rounded half up, as the font metrics round a laid-out width.
    return int((sum + 32) / 64);
}
