// An upper bound of a text's pixel width in one font, computed from a table of
// character advances instead of laying the text out. Used to find the widest
// text of a column while measuring only the few texts that could be it.
//
// Why it is a bound: a laid-out text is as wide as the sum of its glyph
// advances plus the kerning between neighbouring glyphs. The table holds the
// exact advance of every printable Latin-1 character and the kerning of each
// pair of them, measured once per font when a pair first occurs, so for such
// a text
//   width = sum of advances + sum of the kerning of each neighbouring pair.
// QFontMetrics rounds the laid-out width to whole pixels, and rounding is
// monotonic, so a text whose rounded bound is at most W cannot measure wider
// than W. Texts with any other character (controls, other scripts, combining
// marks, surrogate pairs) get no bound: shaping can combine or widen them, so
// they are always measured.
#pragma once

#include <QFont>
#include <QStringView>

#include <limits>

struct TAdvanceTable;

class TTextWidthBound {
public:
    explicit TTextWidthBound(const QFont& font);

    static constexpr int Unbounded = std::numeric_limits<int>::max();

    // Rounded upper bound of QFontMetrics(font).horizontalAdvance(text), or
    // Unbounded when the text holds a character the table does not cover.
    int bound(QStringView text) const;

private:
    TAdvanceTable* FTable;
};
