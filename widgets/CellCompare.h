// How grid cells compare when a grid is sorted or searched: numbers as
// numbers, letters without regard to case. Cells are UTF-8 text.
#pragma once

#include <QString>

#include <string>
#include <string_view>

// Orders two cell texts: a text that is a whole integer (an optional minus
// sign and digits) against another such text by value; otherwise runs of
// digits compare as numbers ("s9" before "s10") and ASCII letters without
// case. Non-ASCII text should be case-folded first (FoldedCellText).
// Negative, zero or positive like strcmp.
int CompareCellTexts(std::string_view pLeft, std::string_view pRight);

// The cell's text case-folded, as UTF-8, for texts that are not plain ASCII.
std::string FoldedCellText(std::string_view pUtf8);

// Finds a text in cells, letter case ignored.
class TCellMatcher {
  public:
    explicit TCellMatcher(const QString& pNeedle);

    bool empty() const { return FNeedle.isEmpty(); }
    // pPlainAscii: the cell holds printable ASCII only (as the grid knows).
    bool matches(std::string_view pCell, bool pPlainAscii) const;

  private:
    QString FNeedle;
    // The needle in lower case when it is all ASCII: then cells are searched
    // byte by byte without being decoded.
    std::string FLowerAscii;
    bool FAscii = true;
};
