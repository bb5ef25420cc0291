/*
 * Builds the --with-includes output by splicing text. The plain landscape JSON is rendered to
 * memory, its closing brace is cut off, and an "Included" array is appended whose entries are
 * written by hand at fixed indentation. Each included landscape is rendered the same way and
 * indented to sit inside its entry. All text is collected in one string, so a rendering failure
 * returns false before anything reaches pOut.
 */
#include "tools/IncludedJson.h"

#include "tools/LandscapeJson.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The JSON landscape-dump prints for pLandscape, without its final line end.
bool LandscapeText(const tyLandscape& pLandscape, std::string& pText)
{
    char* lData = nullptr;
    std::size_t lSize = 0;
    // open_memstream grows a malloc'd buffer, and lData and lSize are valid only after fclose.
    // That is why the stream is closed before the buffer is read, and why it is freed with free
    // even when writing failed.
    std::FILE* lMemory = ::open_memstream(&lData, &lSize);
    if (!lMemory)
        return false;
    const bool lOk = WriteLandscapeJson(pLandscape, lMemory);
    std::fclose(lMemory);
    const std::unique_ptr<char, decltype(&std::free)> lOwner(lData, &std::free);
    if (!lOk || !lData)
        return false;
    pText.assign(lData, lSize);
    // Trailing line ends are stripped so the caller can put a comma or brace directly after the
    // text.
    while (!pText.empty() && pText.back() == '\n')
        pText.pop_back();
    return true;
}

// pText with pSpaces more in front of every line but the first: JSON texts
// hold no raw line breaks, so every line break is one of the layout.
std::string Indented(const std::string& pText, std::size_t pSpaces)
{
    std::string lText;
    lText.reserve(pText.size() + pText.size() / 8);
    for (const char c : pText) {
        lText += c;
        if (c == '\n')
            lText.append(pSpaces, ' ');
    }
    return lText;
}

std::string JsonString(std::string_view pText)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string lText = "\"";
    for (const char c : pText) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            lText.append(1, '\\').append(1, c);
        else if (c == '\n')
            lText += "\\n";
        else if (c == '\t')
            lText += "\\t";
        else if (u < 0x20 || u == 0x7F)
            lText.append("\\u00").append(1, kHex[u >> 4]).append(1, kHex[u & 0x0F]);
        else
            lText += c;
    }
    return lText += '"';
}

bool IncludedEntry(const tyIncludedFile& f, std::string& pOut)
{
    pOut += "    {\n";
    pOut.append("      \"URL\": ").append(JsonString(f.URL)).append(",\n");
    pOut.append("      \"Location\": ").append(JsonString(f.Location)).append(",\n");
    pOut.append("      \"Status\": ").append(JsonString(IncludeStatusWord(f.Status))).append(",\n");
    // No comma after Message, because the optional Landscape member below supplies its own leading
    // comma.
    pOut.append("      \"Message\": ").append(JsonString(f.Message));
    if (f.Landscape) {
        std::string lLandscape;
        if (!LandscapeText(*f.Landscape, lLandscape))
            return false;
        pOut.append(",\n      \"Landscape\": ").append(Indented(lLandscape, 6));
    }
    pOut += "\n    }";
    return true;
}

} // namespace

bool WriteLandscapeWithIncludesJson(const tyLandscape& pLandscape, const tyIncludedFiles& pIncluded,
                                    std::FILE* pOut)
{
    std::string lText;
    // The text must end in the object's closing brace, or the splice would produce broken JSON.
    if (!LandscapeText(pLandscape, lText) || lText.empty() || lText.back() != '}')
        return false;
    // The object's closing brace makes way for one more member.
    lText.pop_back();
    // Whitespace left before the brace is removed so the new comma follows the last member
    // directly.
    while (!lText.empty() && (lText.back() == '\n' || lText.back() == ' '))
        lText.pop_back();
    lText += ",\n  \"Included\": [";
    for (std::size_t i = 0; i < pIncluded.size(); ++i) {
        lText += i == 0 ? "\n" : ",\n";
        if (!IncludedEntry(pIncluded[i], lText))
            return false;
    }
    // An empty list closes on the same line as "Included": [, giving [].
    lText += pIncluded.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return std::fwrite(lText.data(), 1, lText.size(), pOut) == lText.size() && std::fflush(pOut) == 0;
}
