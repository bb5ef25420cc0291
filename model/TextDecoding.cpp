#include "model/TextDecoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Windows-1252 for the bytes 0x80..0x9F; the five bytes the code page leaves
// undefined map to the code point of the same number. Bytes 0xA0..0xFF are
// ISO 8859-1, so their code point is their value.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsContinuation(unsigned char pByte)
{
    return (pByte & 0xC0) == 0x80;
}

} // namespace

void AppendUtf8(std::string& pOut, char32_t pCode)
{
    if (pCode < 0x80) {
        pOut += static_cast<char>(pCode);
    } else if (pCode < 0x800) {
        pOut += static_cast<char>(0xC0 | (pCode >> 6));
        pOut += static_cast<char>(0x80 | (pCode & 0x3F));
    } else if (pCode < 0x10000) {
        pOut += static_cast<char>(0xE0 | (pCode >> 12));
        pOut += static_cast<char>(0x80 | ((pCode >> 6) & 0x3F));
        pOut += static_cast<char>(0x80 | (pCode & 0x3F));
    } else {
        pOut += static_cast<char>(0xF0 | (pCode >> 18));
        pOut += static_cast<char>(0x80 | ((pCode >> 12) & 0x3F));
        pOut += static_cast<char>(0x80 | ((pCode >> 6) & 0x3F));
        pOut += static_cast<char>(0x80 | (pCode & 0x3F));
    }
}

char32_t Cp1252ToCode(unsigned char pByte)
{
    return pByte < 0x80 || pByte >= 0xA0 ? pByte : kCp1252High[pByte - 0x80];
}

std::size_t Utf8SequenceLength(std::string_view pText, std::size_t pAt)
{
    const auto lAt = [&](std::size_t i) { return static_cast<unsigned char>(pText[pAt + i]); };
    const std::size_t lLeft = pText.size() - pAt;
    const unsigned char lLead = lAt(0);
    if (lLead >= 0xC2 && lLead <= 0xDF)
        return lLeft >= 2 && IsContinuation(lAt(1)) ? 2 : 0;
    if (lLead >= 0xE0 && lLead <= 0xEF) {
        if (lLeft < 3 || !IsContinuation(lAt(1)) || !IsContinuation(lAt(2)))
            return 0;
        if ((lLead == 0xE0 && lAt(1) < 0xA0) || (lLead == 0xED && lAt(1) > 0x9F))
            return 0;
        return 3;
    }
    if (lLead >= 0xF0 && lLead <= 0xF4) {
        if (lLeft < 4 || !IsContinuation(lAt(1)) || !IsContinuation(lAt(2)) || !IsContinuation(lAt(3)))
            return 0;
        if ((lLead == 0xF0 && lAt(1) < 0x90) || (lLead == 0xF4 && lAt(1) > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

namespace {

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (IsDecimalDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// '&#' digits ';' or '&#x' hex digits ';' at pText[0]: the code point and the
// reference's length, or length 0 when it is not a usable reference.
std::size_t ParseNumericReference(std::string_view pText, char32_t& pCode)
{
    const bool lHex = pText.size() > 2 && pText[2] == 'x';
    const unsigned lBase = lHex ? 16 : 10;
    std::size_t i = lHex ? 3 : 2;
    const std::size_t lFirstDigit = i;
    std::uint32_t lValue = 0;
    for (; i < pText.size(); ++i) {
        const int lDigit = lHex ? HexValue(pText[i]) : (IsDecimalDigit(pText[i]) ? pText[i] - '0' : -1);
        if (lDigit < 0)
            break;
        // Saturate above the last code point so long digit runs cannot wrap.
        lValue = lValue > 0x10FFFF ? lValue : lValue * lBase + static_cast<std::uint32_t>(lDigit);
    }
    if (i == lFirstDigit || i >= pText.size() || pText[i] != ';')
        return 0;
    if (lValue == 0 || lValue > 0x10FFFF || (lValue >= 0xD800 && lValue <= 0xDFFF))
        return 0;
    pCode = lValue;
    return i + 1;
}

// A character reference at pText[0] (which is '&'): its character and length,
// or length 0 when the text is to stay as written.
std::size_t ParseReference(std::string_view pText, char32_t& pCode)
{
    struct Named {
        std::string_view text;
        char32_t code;
    };
    static constexpr Named kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
    };
    if (pText.size() > 1 && pText[1] == '#')
        return ParseNumericReference(pText, pCode);
    for (const Named& lNamed : kNamed)
        if (pText.substr(0, lNamed.text.size()) == lNamed.text) {
            pCode = lNamed.code;
            return lNamed.text.size();
        }
    return 0;
}

// Whether the byte needs the careful path: not ASCII, a carriage return or the
// start of a character reference.
bool NeedsDecoding(unsigned char pByte)
{
    return pByte >= 0x80 || pByte == '\r' || pByte == '&';
}

// Index of the first byte that needs the careful path, or pText.size().
// Checks eight bytes at a time: most values are plain ASCII.
std::size_t FirstSpecialByte(std::string_view pText)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    const auto lHasByte = [](std::uint64_t pWord, unsigned char pByte) {
        const std::uint64_t lX = pWord ^ (kOnes * pByte);
        return ((lX - kOnes) & ~lX & kHighs) != 0;
    };
    std::size_t i = 0;
    for (; i + 8 <= pText.size(); i += 8) {
        std::uint64_t lWord;
        std::memcpy(&lWord, pText.data() + i, 8);
        if ((lWord & kHighs) != 0 || lHasByte(lWord, '\r') || lHasByte(lWord, '&'))
            break;
    }
    for (; i < pText.size(); ++i)
        if (NeedsDecoding(static_cast<unsigned char>(pText[i])))
            return i;
    return pText.size();
}

void AppendDecodedTail(std::string& pOut, std::string_view pRaw)
{
    std::size_t i = 0;
    while (i < pRaw.size()) {
        const auto lByte = static_cast<unsigned char>(pRaw[i]);
        if (lByte == '\r') {
            ++i;
        } else if (lByte == '&') {
            char32_t lCode = 0;
            const std::size_t lLength = ParseReference(pRaw.substr(i), lCode);
            if (lLength == 0) {
                pOut += '&';
                ++i;
            } else {
                AppendUtf8(pOut, lCode);
                i += lLength;
            }
        } else if (lByte < 0x80) {
            pOut += static_cast<char>(lByte);
            ++i;
        } else if (const std::size_t lLength = Utf8SequenceLength(pRaw, i); lLength > 0) {
            pOut.append(pRaw.substr(i, lLength));
            i += lLength;
        } else {
            AppendUtf8(pOut, Cp1252ToCode(lByte));
            ++i;
        }
    }
}

} // namespace

void AssignDecodedText(std::string& pTarget, std::string_view pRaw)
{
    const std::size_t lPlain = FirstSpecialByte(pRaw);
    pTarget.assign(pRaw.data(), lPlain);
    if (lPlain < pRaw.size())
        AppendDecodedTail(pTarget, pRaw.substr(lPlain));
}

std::string DecodeText(std::string_view pRaw)
{
    std::string lText;
    AssignDecodedText(lText, pRaw);
    return lText;
}

void AssignMemoText(std::string& pTarget, std::string_view pRaw)
{
    static constexpr std::string_view kOpen = "<![CDATA[";
    static constexpr std::string_view kClose = "]]>";
    std::size_t lSection = pRaw.find(kOpen);
    if (lSection == std::string_view::npos)
        return AssignDecodedText(pTarget, pRaw);
    pTarget.clear();
    std::string lPiece;
    std::string lEscaped;
    while (true) {
        AssignDecodedText(lPiece, pRaw.substr(0, lSection));
        pTarget += lPiece;
        if (lSection == std::string_view::npos)
            return;
        pRaw.remove_prefix(lSection + kOpen.size());
        const std::size_t lEnd = pRaw.find(kClose);
        const std::string_view lContent = pRaw.substr(0, lEnd);
        // The content goes through the same decoding (line ends, byte
        // encoding) with its "&" kept as written.
        lEscaped.clear();
        for (const char c : lContent)
            lEscaped.append(c == '&' ? std::string_view("&amp;") : std::string_view(&c, 1));
        AssignDecodedText(lPiece, lEscaped);
        pTarget += lPiece;
        if (lEnd == std::string_view::npos)
            return;
        pRaw.remove_prefix(lEnd + kClose.size());
        lSection = pRaw.find(kOpen);
    }
}
