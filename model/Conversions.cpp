// Trimming and the integer conversion shared by the reader, the editors and
// the column layout file.
#include "model/TrimView.h"
#include "model/uTools.h"

#include <limits>

namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Up to eight hexadecimal digits; their 32 bits are the result, so
// "FFFFFFFF" is -1.
bool ParseHex(std::string_view pDigits, std::uint32_t& pBits)
{
    if (pDigits.empty() || pDigits.size() > 8)
        return false;
    std::uint32_t lBits = 0;
    for (char c : pDigits) {
        const int lDigit = HexDigitValue(c);
        if (lDigit < 0)
            return false;
        lBits = (lBits << 4) | static_cast<std::uint32_t>(lDigit);
    }
    pBits = lBits;
    return true;
}

// Decimal digits only; the magnitude may reach 2^31 so that the most negative
// value can be written.
bool ParseDecimal(std::string_view pDigits, std::int64_t& pMagnitude)
{
    if (pDigits.empty())
        return false;
    std::int64_t lValue = 0;
    for (char c : pDigits) {
        if (c < '0' || c > '9')
            return false;
        lValue = lValue * 10 + (c - '0');
        if (lValue > std::int64_t{1} << 31)
            return false;
    }
    pMagnitude = lValue;
    return true;
}

// The length of a hexadecimal prefix ("$", "x", "X", "0x", "0X") at the start
// of pText, or 0 when there is none.
std::size_t HexPrefixLength(std::string_view pText)
{
    if (!pText.empty() && (pText[0] == '$' || pText[0] == 'x' || pText[0] == 'X'))
        return 1;
    if (pText.size() >= 2 && pText[0] == '0' && (pText[1] == 'x' || pText[1] == 'X'))
        return 2;
    return 0;
}

} // namespace

std::string_view Trim(std::string_view pText)
{
    return TrimView(pText);
}

bool TryStrToInt(std::string_view pText, std::int32_t& pValue)
{
    std::string_view lRest = pText;
    while (!lRest.empty() && lRest.front() == ' ')
        lRest.remove_prefix(1);
    bool lNegative = false;
    if (!lRest.empty() && (lRest.front() == '-' || lRest.front() == '+')) {
        lNegative = lRest.front() == '-';
        lRest.remove_prefix(1);
    }
    if (const std::size_t lPrefix = HexPrefixLength(lRest); lPrefix > 0) {
        std::uint32_t lBits = 0;
        if (!ParseHex(lRest.substr(lPrefix), lBits))
            return false;
        // Negation on the unsigned bits wraps exactly like the 32-bit value.
        pValue = static_cast<std::int32_t>(lNegative ? 0u - lBits : lBits);
        return true;
    }
    std::int64_t lMagnitude = 0;
    if (!ParseDecimal(lRest, lMagnitude))
        return false;
    const std::int64_t lValue = lNegative ? -lMagnitude : lMagnitude;
    if (lValue > std::numeric_limits<std::int32_t>::max() ||
        lValue < std::numeric_limits<std::int32_t>::min())
        return false;
    pValue = static_cast<std::int32_t>(lValue);
    return true;
}

// The text as a message shows it: whole, a NUL written as \0 so that
// nothing that reads the message as a C string cuts it short there.
std::string VisibleText(std::string_view pText)
{
    std::string lText;
    lText.reserve(pText.size());
    for (const char c : pText) {
        if (c == '\0')
            lText += "\\0";
        else
            lText += c;
    }
    return lText;
}

std::int32_t StrToInt(std::string_view pText)
{
    std::int32_t lValue = 0;
    if (!TryStrToInt(pText, lValue))
        throw EConvertError("'" + VisibleText(pText) + "' is not a valid integer value");
    return lValue;
}
