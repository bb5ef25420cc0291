/*
 * Turns model values into file text that the reader gives back unchanged. NonAsciiFormOf reads the
 * source's XML declaration once and chooses how text beyond ASCII is written; the result travels
 * as pNonAscii into the attribute, memo and field writers. All of those writers send bytes of 0x80
 * and above through AppendBeyondAscii. FirstCharacterXmlForbids finds characters that no escaping
 * can carry.
 */
#include "model/write/XmlText.h"

#include "model/AsciiCase.h"
#include "model/TextDecoding.h"
#include "model/uTools.h"

#include <charconv>

namespace {

// Hex digits are collected lowest first and appended in reverse, in upper case with no leading
// zeros: 0xE9 gives "&#xE9;". The do-while makes 0 give "&#x0;", and eight digits cover any
// char32_t.
void AppendCharacterReference(std::string& pOut, char32_t pCode)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    char lDigits[8];
    int lCount = 0;
    do {
        lDigits[lCount++] = kHex[pCode & 0x0F];
        pCode >>= 4;
    } while (pCode != 0);
    pOut += "&#x";
    while (lCount > 0)
        pOut += lDigits[--lCount];
    pOut += ';';
}

// The code point of the well-formed UTF-8 sequence pSequence.
char32_t CodeOf(std::string_view pSequence)
{
    // Indexed by sequence length 1 to 4, this masks the payload bits of the lead byte. For
    // "\xC3\xA9", 0xC3 & 0x1F is 0x03, and (0x03 << 6) | (0xA9 & 0x3F) is 0xE9.
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t lCode = static_cast<unsigned char>(pSequence[0]) & kLeadBits[pSequence.size()];
    for (std::size_t i = 1; i < pSequence.size(); ++i)
        lCode = (lCode << 6) | (static_cast<unsigned char>(pSequence[i]) & 0x3F);
    return lCode;
}

// Appends the character starting at pText[pAt], a byte >= 0x80, as pNonAscii
// says; returns the number of bytes taken. A byte that starts no UTF-8
// sequence stays as it is.
std::size_t AppendBeyondAscii(std::string& pOut, std::string_view pText, std::size_t pAt,
                              tyNonAscii pNonAscii)
{
    // In Utf8 form the length is forced to 0, so the bytes of a sequence are copied raw one at a
    // time, in order.
    const std::size_t lLength = pNonAscii == tyNonAscii::References ? Utf8SequenceLength(pText, pAt) : 0;
    if (lLength == 0) {
        pOut += pText[pAt];
        return 1;
    }
    AppendCharacterReference(pOut, CodeOf(pText.substr(pAt, lLength)));
    return lLength;
}

bool IsXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of the pseudo-attribute pName in the declaration text pDeclaration
// ('<?xml' to '?>' excluded), in single or double quotes; nullopt without one.
std::optional<std::string_view> DeclarationValue(std::string_view pDeclaration, std::string_view pName)
{
    // A match counts only after a blank, so "xencoding=" is passed over and the search moves on.
    // An unclosed quote ends the search with nullopt.
    for (std::size_t lAt = pDeclaration.find(pName); lAt != std::string_view::npos;
         lAt = pDeclaration.find(pName, lAt + 1)) {
        if (lAt == 0 || !IsXmlBlank(pDeclaration[lAt - 1]))
            continue;
        std::size_t i = lAt + pName.size();
        while (i < pDeclaration.size() && IsXmlBlank(pDeclaration[i]))
            ++i;
        if (i == pDeclaration.size() || pDeclaration[i] != '=')
            continue;
        ++i;
        while (i < pDeclaration.size() && IsXmlBlank(pDeclaration[i]))
            ++i;
        if (i == pDeclaration.size() || (pDeclaration[i] != '"' && pDeclaration[i] != '\''))
            continue;
        const std::size_t lClose = pDeclaration.find(pDeclaration[i], i + 1);
        if (lClose == std::string_view::npos)
            return std::nullopt;
        return pDeclaration.substr(i + 1, lClose - i - 1);
    }
    return std::nullopt;
}

template <class T> void AppendNumber(std::string& pOut, T pValue)
{
    // The longest std::int32_t, -2147483648, takes 11 characters, within the 16 here.
    char lText[16];
    const auto lResult = std::to_chars(lText, lText + sizeof lText, pValue);
    pOut.append(lText, lResult.ptr);
}

} // namespace

tyNonAscii NonAsciiFormOf(std::string_view pSource)
{
    // '<?xml version="1.0" encoding="ISO-8859-1"?>', after a byte order mark
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (pSource.starts_with(kByteOrderMark))
        pSource.remove_prefix(kByteOrderMark.size());
    constexpr std::string_view kOpen = "<?xml";
    // "<?xml" must be followed by a blank, so "<?xml-stylesheet" is not taken for a declaration.
    if (!pSource.starts_with(kOpen) || pSource.size() == kOpen.size() || !IsXmlBlank(pSource[kOpen.size()]))
        return tyNonAscii::Utf8;
    // Without "?>", find gives npos and the whole rest is searched.
    const std::string_view lDeclaration = pSource.substr(0, pSource.find("?>"));
    const std::optional<std::string_view> lEncoding = DeclarationValue(lDeclaration, "encoding");
    // An absent or unreadable encoding value counts as UTF-8.
    return !lEncoding || EqualsIgnoringAsciiCase(*lEncoding, "UTF-8") ? tyNonAscii::Utf8
                                                                      : tyNonAscii::References;
}

std::optional<char32_t> FirstCharacterXmlForbids(std::string_view pText)
{
    // Bytes below 0x20 are always single characters in UTF-8, so testing the byte is enough. For
    // EF BF BE the result is 0xFFF0 | 0x0E, which is 0xFFFE.
    for (std::size_t i = 0; i < pText.size(); ++i) {
        const auto lByte = static_cast<unsigned char>(pText[i]);
        if (lByte < 0x20 && lByte != '\t' && lByte != '\n' && lByte != '\r')
            return lByte;
        // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
        if (lByte == 0xEF && i + 2 < pText.size() && static_cast<unsigned char>(pText[i + 1]) == 0xBF &&
            static_cast<unsigned char>(pText[i + 2]) >= 0xBE)
            return 0xFFF0 | (static_cast<unsigned char>(pText[i + 2]) & 0x0F);
    }
    return std::nullopt;
}

void AppendAttributeValue(std::string& pOut, std::string_view pText, tyNonAscii pNonAscii)
{
    for (std::size_t i = 0; i < pText.size();) {
        // Controls below 0x20 other than NUL become references, so a tab is written as "&#x9;".
        const char c = pText[i];
        switch (c) {
        case '&': pOut += "&amp;"; break;
        case '<': pOut += "&lt;"; break;
        case '>': pOut += "&gt;"; break;
        case '"': pOut += "&quot;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x80) {
                // AppendBeyondAscii has already moved past the whole sequence, so continue skips
                // the ++i.
                i += AppendBeyondAscii(pOut, pText, i, pNonAscii);
                continue;
            }
            // NUL has no character reference the reader takes; the reader
            // keeps it raw, so it is written raw.
            if (c != '\0' && static_cast<unsigned char>(c) < 0x20)
                AppendCharacterReference(pOut, static_cast<unsigned char>(c));
            else
                pOut += c;
        }
        ++i;
    }
}

void AppendMemoText(std::string& pOut, std::string_view pText, std::string_view pLineEnd,
                    tyNonAscii pNonAscii)
{
    for (std::size_t i = 0; i < pText.size();) {
        const char c = pText[i];
        switch (c) {
        case '&': pOut += "&amp;"; break;
        case '<': pOut += "&lt;"; break;
        case '>': pOut += "&gt;"; break;
        case '\n': pOut += pLineEnd; break;
        // A lone carriage return is written as a reference because a raw one is dropped by the
        // reader.
        case '\r': pOut += "&#xD;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x80) {
                i += AppendBeyondAscii(pOut, pText, i, pNonAscii);
                continue;
            }
            // Unlike in attribute values, tab and the other controls are copied raw here.
            pOut += c;
        }
        ++i;
    }
}

// String fields are written as attribute values, so they get the same escaping.
void AppendFieldText(std::string& pOut, const std::string& pValue, tyNonAscii pNonAscii)
{
    AppendAttributeValue(pOut, pValue, pNonAscii);
}
void AppendFieldText(std::string& pOut, std::int32_t pValue, tyNonAscii)
{
    AppendNumber(pOut, pValue);
}
void AppendFieldText(std::string& pOut, bool pValue, tyNonAscii)
{
    // Booleans are written as the digits "1" and "0".
    pOut += pValue ? '1' : '0';
}
void AppendFieldText(std::string& pOut, std::uint8_t pValue, tyNonAscii)
{
    AppendNumber(pOut, static_cast<int>(pValue));
}
void AppendFieldText(std::string& pOut, std::int8_t pValue, tyNonAscii)
{
    AppendNumber(pOut, static_cast<int>(pValue));
}
void AppendFieldText(std::string& pOut, tyServiceType pValue, tyNonAscii pNonAscii)
{
    // The enum is written under its name from ServiceTypeToStr, escaped like any other attribute
    // value.
    AppendAttributeValue(pOut, ServiceTypeToStr(pValue), pNonAscii);
}
void AppendFieldText(std::string& pOut, tyCanvasAppType pValue, tyNonAscii pNonAscii)
{
    AppendAttributeValue(pOut, CanvasAppTypeToStr(pValue), pNonAscii);
}
