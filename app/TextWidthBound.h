// The pixel width of a text in one font, computed from tables of character
// advances and pair kerning instead of laying the text out. Used to find the
// widest text of a column while laying out only the few texts that could be
// it.
//
// Why this bounds the laid-out width: a text of simple characters is as wide
// as the sum of its glyph advances plus the kerning of each neighbouring pair.
// The tables hold the exact advance of every printable Latin-1 character and
// the kerning of each pair of them, a pair being measured the first time it
// occurs (a few hundred pairs in practice). QFontMetrics rounds the laid-out
// width to whole pixels and rounding is monotonic, so a text whose rounded
// estimate is at most W does not measure wider than W. Texts with any other
// character (controls, soft hyphens, other scripts, combining marks,
// surrogate pairs) get no estimate: shaping can combine or widen them, so
// they are always laid out.
#pragma once

#include <QFont>
#include <QStringView>

#include <limits>

struct TAdvanceTable;

class TTextWidthBound {
public:
    explicit TTextWidthBound(const QFont& font);

    static constexpr int Unbounded = std::numeric_limits<int>::max();

    // Rounded width of the text, or Unbounded when it holds a character the
    // tables do not cover.
    int bound(QStringView text) const;

    // True when every text of `length` printable ASCII characters is at most
    // `width` wide: a test on the length alone, before looking at the text.
    bool asciiFitsIn(qsizetype length, int width) const;

private:
    TAdvanceTable* FTable; // shared by every bound of the same font, kept for the run
};
