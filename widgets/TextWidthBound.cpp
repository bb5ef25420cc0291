#include "widgets/TextWidthBound.h"

#include <QChar>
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

    std::int32_t measureStep(char16_t a, char16_t b)
    {
        if (advance(b) == Uncovered)
            return Uncovered;
        const QChar pair[2] = {QChar(a), QChar(b)};
        return toUnits(Metrics.horizontalAdvance(QString(pair, 2))) - advance(a);
    }

    // Beyond Latin-1, characters that are drawn one glyph each, whose
    // neighbours change their width by pair kerning at most: letters of the
    // alphabets without joining or reordering (Latin, Greek, Cyrillic), the
    // ideographs, kana and Hangul syllables of East Asian texts, and the
    // common punctuation and symbols. Marks, controls, format characters,
    // surrogates and the conjoining Hangul letters stay out: shaping can
    // combine, hide or widen them.
    static bool simpleBeyondLatin1(char16_t ch)
    {
        const QChar c(ch);
        if (c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format || c.category() == QChar::Other_PrivateUse ||
            c.category() == QChar::Other_NotAssigned || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return false;
        switch (c.script()) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Bopomofo:
            return true;
        case QChar::Script_Hangul:
            return ch >= 0xAC00 && ch <= 0xD7A3;
        default:
            return false;
        }
    }

    std::int32_t advance(char16_t ch)
    {
        if (ch <= 0xFF)
            return Advance64[ch];
        auto it = WideAdvance64.find(ch);
        if (it == WideAdvance64.end())
            it = WideAdvance64.insert(ch, simpleBeyondLatin1(ch)
                                              ? toUnits(Metrics.horizontalAdvance(QString(QChar(ch))))
                                              : Uncovered);
        return *it;
    }

    // Like step(), for a pair with a character beyond Latin-1.
    std::int32_t wideStep(char16_t a, char16_t b)
    {
        const quint32 key = (quint32(a) << 16) | b;
        auto it = WideStep64.find(key);
        if (it == WideStep64.end())
            it = WideStep64.insert(key, measureStep(a, b));
        return *it;
    }

    QFontMetricsF Metrics;
    std::int32_t Advance64[256];      // in 1/64 pixel, the font engine's unit: sums are exact
    std::vector<std::int32_t> Step64; // 256 x 256, indexed by (previous, next)
    std::int32_t MaxAsciiStep64;      // no printable ASCII character adds more
    // Characters and pairs beyond Latin-1, measured when first met.
    QHash<char16_t, std::int32_t> WideAdvance64;
    QHash<quint32, std::int32_t> WideStep64;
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

namespace {

// The rounded sum of the steps of a text of pSize characters, codeAt(i)
// giving the i-th; Unbounded at the first character the tables do not cover.
template <class CodeAt> int SummedSteps(TAdvanceTable& pTable, std::size_t pSize, const CodeAt& codeAt)
{
    if (pSize == 0)
        return 0;
    char16_t previous = codeAt(0);
    const std::int32_t first = pTable.advance(previous);
    if (first == TAdvanceTable::Uncovered)
        return TTextWidthBound::Unbounded;
    std::int64_t sum = first;
    for (std::size_t i = 1; i < pSize; ++i) {
        const char16_t code = codeAt(i);
        const std::int32_t step =
            (code | previous) <= 0xFF ? pTable.step(previous, code) : pTable.wideStep(previous, code);
        if (step == TAdvanceTable::Uncovered)
            return TTextWidthBound::Unbounded;
        sum += step;
        previous = code;
    }
    // Rounded half up, as the font metrics round a laid-out width.
    return int((sum + 32) / 64);
}

} // namespace

int TTextWidthBound::bound(QStringView text) const
{
    return SummedSteps(*FTable, std::size_t(text.size()),
                       [&](std::size_t i) { return text[qsizetype(i)].unicode(); });
}

int TTextWidthBound::asciiBound(std::string_view text) const
{
    return SummedSteps(*FTable, text.size(),
                       [&](std::size_t i) { return char16_t(static_cast<unsigned char>(text[i])); });
}
