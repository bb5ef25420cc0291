/*
 * Converts field values to their printed text and parses such text back, with one overload per
 * field kind. Enumerations use the shared name arrays: a value prints as the name at its index,
 * and parsing looks for a name equal to the text regardless of ASCII case, whose index becomes the
 * value. Small integers are parsed as 32-bit integers and then checked against their own type's
 * range, so out-of-range text fails instead of wrapping.
 */
#include "model/FieldText.h"

#include "model/AsciiCase.h"
#include "model/EnumNames.h"
#include "model/uTools.h"

#include <charconv>
#include <limits>

namespace {

// The enumerator's numeric value indexes pNames, and a value past the array's end prints as that
// number: index 7 with four names gives "7".
template <class Enum, std::size_t N> std::string EnumText(Enum pValue, const std::array<std::string_view, N>& pNames)
{
    const auto lIndex = static_cast<std::size_t>(pValue);
    return lIndex < N ? std::string(pNames[lIndex]) : std::to_string(lIndex);
}

// Names are scanned in order and the first match wins, so of two names that differ only in case
// the lower index is taken. pValue stays untouched when nothing matches.
template <class Enum, std::size_t N>
bool EnumFromText(std::string_view pText, Enum& pValue, const std::array<std::string_view, N>& pNames)
{
    for (std::size_t i = 0; i < N; ++i)
        if (EqualsIgnoringAsciiCase(pText, pNames[i])) {
            pValue = static_cast<Enum>(i);
            return true;
        }
    return false;
}

// The check runs before narrowing. For uint8_t, "300" and "-1" both fail, since its minimum is 0,
// while "-128" fits int8_t.
template <class Small> bool SmallFromText(std::string_view pText, Small& pValue)
{
    std::int32_t lValue = 0;
    if (!TryStrToInt(pText, lValue) || lValue < std::numeric_limits<Small>::min() ||
        lValue > std::numeric_limits<Small>::max())
        return false;
    pValue = static_cast<Small>(lValue);
    return true;
}

} // namespace

std::string FieldText(const std::string& pValue)
{
    return pValue;
}
std::string FieldText(std::int32_t pValue)
{
    return std::to_string(pValue);
}
std::string FieldText(bool pValue)
{
    return pValue ? "true" : "false";
}
std::string FieldText(std::uint8_t pValue)
{
    // std::to_string takes the byte as an integer, so 65 prints as "65", not as a character.
    return std::to_string(pValue);
}
std::string FieldText(std::int8_t pValue)
{
    return std::to_string(pValue);
}
std::string FieldText(double pValue)
{
    char lText[32];
    // With no format given, to_chars writes the shortest text that reads back to the same double.
    // It writes no terminator, so the text ends at lResult.ptr.
    const auto lResult = std::to_chars(lText, lText + sizeof lText, pValue);
    return std::string(lText, lResult.ptr);
}
std::string FieldText(tyServiceType pValue)
{
    return EnumText(pValue, kServiceTypeNames);
}
std::string FieldText(tyCanvasAppType pValue)
{
    return EnumText(pValue, kCanvasAppTypeNames);
}

bool FieldFromText(std::string_view pText, std::string& pValue)
{
    // Every text is a valid string value, so this overload never fails.
    pValue.assign(pText);
    return true;
}
bool FieldFromText(std::string_view pText, std::int32_t& pValue)
{
    return TryStrToInt(pText, pValue);
}
bool FieldFromText(std::string_view pText, bool& pValue)
{
    // Only exactly "1"/"0" or "true"/"false" in any letter case are accepted; " true", with a
    // space, fails.
    if (pText == "1" || EqualsIgnoringAsciiCase(pText, "true"))
        pValue = true;
    else if (pText == "0" || EqualsIgnoringAsciiCase(pText, "false"))
        pValue = false;
    else
        return false;
    return true;
}
bool FieldFromText(std::string_view pText, std::uint8_t& pValue)
{
    return SmallFromText(pText, pValue);
}
bool FieldFromText(std::string_view pText, std::int8_t& pValue)
{
    return SmallFromText(pText, pValue);
}
bool FieldFromText(std::string_view pText, double& pValue)
{
    // Unlike the integer forms, the text is trimmed first. from_chars must then consume all of
    // what is left, so "1.5x" fails, and so does a text that is empty after trimming.
    const std::string_view lText = Trim(pText);
    double lValue = 0;
    const auto lResult = std::from_chars(lText.data(), lText.data() + lText.size(), lValue);
    if (lText.empty() || lResult.ec != std::errc() || lResult.ptr != lText.data() + lText.size())
        return false;
    pValue = lValue;
    return true;
}
bool FieldFromText(std::string_view pText, tyServiceType& pValue)
{
    return EnumFromText(pText, pValue, kServiceTypeNames);
}
bool FieldFromText(std::string_view pText, tyCanvasAppType& pValue)
{
    return EnumFromText(pText, pValue, kCanvasAppTypeNames);
}
