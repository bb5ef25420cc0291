#include "widgets/CellCompare.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr unsigned char AsciiLower(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// A whole integer of at most 18 digits, so that it fits in 64 bits.
bool WholeInteger(std::string_view pText, std::int64_t& pValue)
{
    const bool negative = !pText.empty() && pText.front() == '-';
    const std::string_view digits = pText.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 18 || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return false;
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    pValue = negative ? -value : value;
    return true;
}

int Sign(std::int64_t pValue)
{
    return pValue < 0 ? -1 : pValue > 0 ? 1 : 0;
}

// The run of digits at pAt without its leading zeros; pAt moves past the run.
std::string_view DigitRun(std::string_view pText, std::size_t& pAt)
{
    while (pAt < pText.size() && pText[pAt] == '0')
        ++pAt;
    const std::size_t start = pAt;
    while (pAt < pText.size() && IsDigit(pText[pAt]))
        ++pAt;
    return pText.substr(start, pAt - start);
}

} // namespace

int CompareCellTexts(std::string_view pLeft, std::string_view pRight)
{
    std::int64_t left = 0, right = 0;
    if (WholeInteger(pLeft, left) && WholeInteger(pRight, right))
        return Sign(left - right);

    std::size_t i = 0, j = 0;
    while (i < pLeft.size() && j < pRight.size()) {
        if (IsDigit(pLeft[i]) && IsDigit(pRight[j])) {
            // A longer run without leading zeros is the larger number.
            const std::string_view a = DigitRun(pLeft, i);
            const std::string_view b = DigitRun(pRight, j);
            if (a.size() != b.size())
                return a.size() < b.size() ? -1 : 1;
            if (const int order = a.compare(b); order != 0)
                return order;
            continue;
        }
        const unsigned char a = AsciiLower(pLeft[i++]);
        const unsigned char b = AsciiLower(pRight[j++]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    const std::size_t leftRest = pLeft.size() - i, rightRest = pRight.size() - j;
    return leftRest == rightRest ? 0 : leftRest < rightRest ? -1 : 1;
}

std::string FoldedCellText(std::string_view pUtf8)
{
    return QString::fromUtf8(pUtf8.data(), qsizetype(pUtf8.size())).toCaseFolded().toStdString();
}

TCellMatcher::TCellMatcher(const QString& pNeedle) : FNeedle(pNeedle)
{
    FAscii = std::all_of(FNeedle.begin(), FNeedle.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (FAscii)
        FLowerAscii = FNeedle.toLower().toStdString();
}

bool TCellMatcher::matches(std::string_view pCell, bool pPlainAscii) const
{
    if (FNeedle.isEmpty())
        return true;
    if (FAscii) {
        // ASCII letters only ever match ASCII bytes of UTF-8, so the bytes
        // are searched as they are, whatever else the cell holds.
        if (pCell.size() < FLowerAscii.size())
            return false;
        const auto found = std::search(
            pCell.begin(), pCell.end(), FLowerAscii.begin(), FLowerAscii.end(),
            [](char cell, char needle) { return AsciiLower(cell) == static_cast<unsigned char>(needle); });
        return found != pCell.end();
    }
    // A needle with other characters cannot be in plain ASCII.
    return !pPlainAscii &&
           QString::fromUtf8(pCell.data(), qsizetype(pCell.size())).contains(FNeedle, Qt::CaseInsensitive);
}
