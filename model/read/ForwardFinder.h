// Repeated "first occurrence at or after a position" searches over one text
// whose start position only moves forward. The last answer is remembered, so
// a search never scans the same bytes twice and a scan over the whole text
// stays linear however often it asks.
#pragma once

#include <string_view>

class ForwardFinder {
  public:
    ForwardFinder(std::string_view pText, std::string_view pNeedle) : FText(pText), FNeedle(pNeedle) {}

    // Position of the first occurrence at or after pFrom, or npos.
    std::size_t Find(std::size_t pFrom)
    {
        // The remembered answer holds for every pFrom between the position it
        // was searched from and the occurrence it found (or the text's end).
        if (pFrom < FSearchedFrom || (FFound != std::string_view::npos && pFrom > FFound)) {
            FSearchedFrom = pFrom;
            FFound = FNeedle.size() == 1 ? FText.find(FNeedle[0], pFrom) : FText.find(FNeedle, pFrom);
        }
        return FFound;
    }

  private:
    std::string_view FText;
    std::string_view FNeedle;
    std::size_t FSearchedFrom = std::string_view::npos;
    std::size_t FFound = std::string_view::npos;
};
