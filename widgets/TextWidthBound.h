// The pixel width of a text in one font, computed from tables of character
// advances and pair kerning instead of laying the text out. Used to find the
// widest text of a column while laying out only the few texts that could be
// it.
//
// Why this bounds the laid-out width: a text of simple characters is as wide
// as the sum of its glyph advances plus the kerning of each neighbouring pair.
// The tables hold the exact advance of every printable Latin-1 character and
// the kerning of each pair of them; characters beyond Latin-1 that shaping
// draws one glyph each (Latin, Greek and Cyrillic letters, ideographs, kana,
// Hangul syllables, common punctuation) and their pairs are measured the
// first time they occur (a few hundred pairs in practice). QFontMetrics
// rounds the laid-out width to whole pixels and rounding is monotonic, so a
// text whose rounded estimate is at most W does not measure wider than W.
// Texts with any other character (controls, soft hyphens, combining marks,
// joining or reordering scripts, surrogate pairs) get no estimate: shaping
// can combine or widen them, so they are always laid out.
#pragma once

#include <QFont>
#include <QStringView>

#include <limits>
#include <string_view>

struct TAdvanceTable;

class TTextWidthBound {
public:
    explicit TTextWidthBound(const QFont& font);

    static constexpr int Unbounded = std::numeric_limits<int>::max();

    // Rounded width of the text, or Unbounded when it holds a character the
    // tables do not cover.
    int bound(QStringView text) const;
    // The same for a text of printable ASCII bytes, without widening it.
    int asciiBound(std::string_view text) const;

    // True when every text of `length` printable ASCII characters is at most
    // `width` wide: a test on the length alone, before looking at the text.
    bool asciiFitsIn(qsizetype length, int width) const;

private:
    TAdvanceTable* FTable; // shared by every bound of the same font, kept for the run
};
