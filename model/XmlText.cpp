/*
 * Writes model values as landscape-file text: attribute values and memo text are escaped one
 * character at a time, integers go through std::to_chars, booleans become 1 or 0, and the two
 * enums are turned into strings and then escaped as attribute values.
 */
#include "model/XmlText.h"

#include "model/uTools.h"

#include <charconv>

namespace {

void AppendCharacterReference(std::string& pOut, unsigned char pCode)
{
    // Uppercase hex without leading zero: byte 0x09 becomes "&#x9;" and 0x1B becomes "&#x1B;".
    static constexpr char kHex[] = "0123456789ABCDEF";
    pOut += "&#x";
    if (pCode >= 0x10)
        pOut += kHex[pCode >> 4];
    pOut += kHex[pCode & 0x0F];
    pOut += ';';
}

template <class T> void AppendNumber(std::string& pOut, T pValue)
{
    // Sixteen characters hold any int32 or int, which needs at most eleven including the sign.
    char lText[16];
    const auto lResult = std::to_chars(lText, lText + sizeof lText, pValue);
    pOut.append(lText, lResult.ptr);
}

} // namespace

void AppendAttributeValue(std::string& pOut, std::string_view pText)
{
    for (char c : pText) {
        switch (c) {
        case '&': pOut += "&amp;"; break;
        case '<': pOut += "&lt;"; break;
        case '>': pOut += "&gt;"; break;
        case '"': pOut += "&quot;"; break;
        default:
            // NUL has no character reference the reader takes; the reader
            // keeps it raw, so it is written raw.
            if (c != '\0' && static_cast<unsigned char>(c) < 0x20)
                AppendCharacterReference(pOut, static_cast<unsigned char>(c));
            else
                pOut += c;
        }
    }
}

void AppendMemoText(std::string& pOut, std::string_view pText, std::string_view pLineEnd)
{
    for (char c : pText) {
        switch (c) {
        case '&': pOut += "&amp;"; break;
        case '<': pOut += "&lt;"; break;
        case '>': pOut += "&gt;"; break;
        // The caller chooses the line ending, so the file can use either LF or CR LF.
        case '\n': pOut += pLineEnd; break;
        case '\r': pOut += "&#xD;"; break;
        default: pOut += c;
        }
    }
}

void AppendFieldText(std::string& pOut, const std::string& pValue)
{
    AppendAttributeValue(pOut, pValue);
}
void AppendFieldText(std::string& pOut, std::int32_t pValue)
{
    AppendNumber(pOut, pValue);
}
void AppendFieldText(std::string& pOut, bool pValue)
{
    pOut += pValue ? '1' : '0';
}
void AppendFieldText(std::string& pOut, std::uint8_t pValue)
{
    // Widened to int so the value is written as digits, for example 200 or -5.
    AppendNumber(pOut, static_cast<int>(pValue));
}
void AppendFieldText(std::string& pOut, std::int8_t pValue)
{
    AppendNumber(pOut, static_cast<int>(pValue));
}
void AppendFieldText(std::string& pOut, tyServiceType pValue)
{
    AppendAttributeValue(pOut, ServiceTypeToStr(pValue));
}
void AppendFieldText(std::string& pOut, tyCanvasAppType pValue)
{
    AppendAttributeValue(pOut, CanvasAppTypeToStr(pValue));
}
