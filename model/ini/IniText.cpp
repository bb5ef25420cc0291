/*
 * Reads ini bytes from disk, turns them into UTF-8 text, and turns UTF-8 text back into
 * Windows-1252 or UTF-16 bytes. DecodeIniBytes chooses the decoder by byte-order mark first, then
 * by whether the bytes are valid UTF-8, with Windows-1252 as the fallback. All text inside this
 * module is UTF-8. FirstUnencodable and EncodeIniText both walk the text with NextCode and
 * Cp1252ByteOf, so the character the first one reports is one that the second writes as "?".
 */
#include "model/ini/IniText.h"

#include "model/TextDecoding.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool StartsWith(std::string_view pBytes, std::string_view pPrefix)
{
    return pBytes.substr(0, pPrefix.size()) == pPrefix;
}

// One code point from the UTF-8 text at pAt, which moves past it. The text
// comes from this module or from the model, so it is valid UTF-8.
char32_t NextCode(std::string_view pText, std::size_t& pAt)
{
    // The bits a lead byte contributes depend on the sequence length: 7 for one byte, 5 for two, 4
    // for three and 3 for four. Each continuation byte adds 6 more bits.
    const auto lByte = static_cast<unsigned char>(pText[pAt]);
    std::size_t lLength = lByte < 0x80 ? 1 : Utf8SequenceLength(pText, pAt);
    // A length of 0 marks an invalid sequence. The reader skips one byte and returns U+FFFD, so
    // the loop always moves forward.
    if (lLength == 0) {
        ++pAt;
        return kReplacement;
    }
    char32_t lCode = lLength == 1   ? lByte
                     : lLength == 2 ? lByte & 0x1F
                     : lLength == 3 ? lByte & 0x0F
                                    : lByte & 0x07;
    for (std::size_t i = 1; i < lLength; ++i)
        lCode = (lCode << 6) | (static_cast<unsigned char>(pText[pAt + i]) & 0x3F);
    pAt += lLength;
    return lCode;
}

// The Windows-1252 byte of pCode, or -1 when the code page has none.
int Cp1252ByteOf(char32_t pCode)
{
    // Below 0x80 and from 0xA0 to 0xFF, the code point and the byte are the same number. Only
    // bytes 0x80 to 0x9F need the table search that follows.
    if (pCode < 0x80 || (pCode >= 0xA0 && pCode <= 0xFF))
        return static_cast<int>(pCode);
    for (int lByte = 0x80; lByte < 0xA0; ++lByte)
        if (Cp1252ToCode(static_cast<unsigned char>(lByte)) == pCode)
            return lByte;
    return -1;
}

std::string DecodeUtf16(std::string_view pBytes, bool pBigEndian, const std::string& pName)
{
    // An odd count leaves half a code unit at the end, so it is rejected instead of being dropped.
    if (pBytes.size() % 2 != 0)
        throw EIniError(pName + " ends in the middle of a UTF-16 character");
    const auto lUnit = [&](std::size_t i) {
        const auto lFirst = static_cast<unsigned char>(pBytes[2 * i]);
        const auto lSecond = static_cast<unsigned char>(pBytes[2 * i + 1]);
        return pBigEndian ? char32_t(lFirst << 8 | lSecond) : char32_t(lSecond << 8 | lFirst);
    };
    const std::size_t lUnits = pBytes.size() / 2;
    std::string lText;
    lText.reserve(pBytes.size());
    for (std::size_t i = 0; i < lUnits; ++i) {
        char32_t lCode = lUnit(i);
        if (lCode == 0)
            throw EIniError(pName + " is not a text file: it holds NUL characters");
        // A high surrogate followed by a low one joins into one code point. For example, D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (lCode >= 0xD800 && lCode <= 0xDBFF && i + 1 < lUnits && lUnit(i + 1) >= 0xDC00 &&
            lUnit(i + 1) <= 0xDFFF) {
            lCode = 0x10000 + ((lCode - 0xD800) << 10) + (lUnit(i + 1) - 0xDC00);
            ++i;
        } else if (lCode >= 0xD800 && lCode <= 0xDFFF) {
            lCode = kReplacement;
        }
        AppendUtf8(lText, lCode);
    }
    return lText;
}

bool IsValidUtf8(std::string_view pBytes)
{
    for (std::size_t i = 0; i < pBytes.size();) {
        if (static_cast<unsigned char>(pBytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t lLength = Utf8SequenceLength(pBytes, i);
        if (lLength == 0)
            return false;
        i += lLength;
    }
    return true;
}

std::string DecodeCp1252(std::string_view pBytes)
{
    std::string lText;
    lText.reserve(pBytes.size());
    for (const char c : pBytes)
        AppendUtf8(lText, Cp1252ToCode(static_cast<unsigned char>(c)));
    return lText;
}

} // namespace

std::string ReadIniFile(const std::string& pFile)
{
    std::error_code lError;
    // The size is checked before any byte is read, so an oversized file is never loaded. The
    // message shows the size in whole MiB, that is, bytes shifted right by 20.
    const std::uintmax_t lSize = std::filesystem::file_size(pFile, lError);
    if (lError)
        throw EIniError("Cannot read " + pFile + ": " + lError.message());
    if (lSize > kMaxIniBytes)
        throw EIniError(pFile + " is too large for an ini file (" + std::to_string(lSize >> 20) + " MiB)");
    std::ifstream lStream(pFile, std::ios::binary);
    std::string lBytes((std::istreambuf_iterator<char>(lStream)), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets eof and clears good, so only a failure that is not at the
    // end raises.
    if (!lStream.good() && !lStream.eof())
        throw EIniError("Cannot read " + pFile + ": " + std::strerror(errno));
    return lBytes;
}

std::string DecodeIniBytes(std::string_view pBytes, const std::string& pName)
{
    // The two UTF-16 byte-order marks are checked first, because their bytes would fail the NUL
    // check below.
    if (StartsWith(pBytes, "\xFF\xFE"))
        return DecodeUtf16(pBytes.substr(2), false, pName);
    if (StartsWith(pBytes, "\xFE\xFF"))
        return DecodeUtf16(pBytes.substr(2), true, pName);
    const bool lHasBom = StartsWith(pBytes, "\xEF\xBB\xBF");
    if (lHasBom)
        pBytes.remove_prefix(3);
    if (pBytes.find('\0') != std::string_view::npos)
        throw EIniError(pName + " is not a text file: it holds NUL characters "
                                "(a binary file, or UTF-16 without a byte-order mark)");
    // Windows-1252 text that happens to be valid UTF-8 is rare: it takes a
    // letter such as "Ã" followed by a symbol such as "©".
    return IsValidUtf8(pBytes) ? std::string(pBytes) : DecodeCp1252(pBytes);
}

// Returns the UTF-8 bytes of the first character that has no Windows-1252 byte. An empty result
// means every character fits, which is always the case for UTF-16.
std::string FirstUnencodable(std::string_view pText, tyIniEncoding pEncoding)
{
    if (pEncoding == tyIniEncoding::Utf16LE)
        return {};
    for (std::size_t i = 0; i < pText.size();) {
        const std::size_t lStart = i;
        if (Cp1252ByteOf(NextCode(pText, i)) < 0)
            return std::string(pText.substr(lStart, i - lStart));
    }
    return {};
}

std::string EncodeIniText(std::string_view pText, tyIniEncoding pEncoding)
{
    std::string lBytes;
    if (pEncoding == tyIniEncoding::Windows1252) {
        lBytes.reserve(pText.size());
        for (std::size_t i = 0; i < pText.size();) {
            const int lByte = Cp1252ByteOf(NextCode(pText, i));
            // A character with no Windows-1252 byte becomes "?". Callers that must not lose text
            // check it first with FirstUnencodable.
            lBytes += static_cast<char>(lByte < 0 ? '?' : lByte);
        }
        return lBytes;
    }
    lBytes.reserve(2 * pText.size() + 2);
    // Writes each 16-bit unit low byte first, so the byte-order mark written next comes out as FF
    // FE.
    const auto lPut = [&](char32_t pUnit) {
        lBytes += static_cast<char>(pUnit & 0xFF);
        lBytes += static_cast<char>(pUnit >> 8);
    };
    lPut(0xFEFF);
    for (std::size_t i = 0; i < pText.size();) {
        const char32_t lCode = NextCode(pText, i);
        // Code points above 0xFFFF become a surrogate pair. For example, 0x1F600 minus 0x10000 is
        // 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (lCode >= 0x10000) {
            lPut(0xD800 + ((lCode - 0x10000) >> 10));
            lPut(0xDC00 + ((lCode - 0x10000) & 0x3FF));
        } else {
            lPut(lCode);
        }
    }
    return lBytes;
}
