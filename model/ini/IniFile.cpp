/*
 * Parses ini text into sections of key and value views, the way Windows reads ini files. ParseIni
 * reads the text one line at a time with NextLine and sends each header through SectionNamed.
 * SectionNamed keeps a lower-case name index, so a header repeated in any letter case adds its
 * lines to the first section of that name. The returned lines point into the caller's text.
 */
#include "model/ini/IniFile.h"

#include "model/AsciiCase.h"
#include "model/TrimView.h"

#include <unordered_map>

namespace {

// Returns the line that starts at pAt, without its LF, and moves pAt past that LF. A last line
// with no LF runs to the end of the text and leaves pAt at pText.size(), which ends ParseIni's
// loop.
std::string_view NextLine(std::string_view pText, std::size_t& pAt)
{
    const std::size_t lEnd = pText.find('\n', pAt);
    const std::size_t lStop = lEnd == std::string_view::npos ? pText.size() : lEnd;
    std::string_view lLine = pText.substr(pAt, lStop - pAt);
    pAt = lEnd == std::string_view::npos ? pText.size() : lEnd + 1;
    return lLine;
}

// The index of the section named pName, added when there is none yet;
// pIndex maps lower-case names to indexes.
std::size_t SectionNamed(std::vector<tyIniSection>& pSections,
                         std::unordered_map<std::string, std::size_t>& pIndex, std::string_view pName)
{
    std::string lLower(pName);
    for (char& c : lLower)
        c = LowerAscii(c);
    // emplace does not replace an existing key, so "[Foo]" after "[FOO]" returns the index of the
    // first section and keeps its spelling.
    const auto [lAt, lNew] = pIndex.emplace(std::move(lLower), pSections.size());
    if (lNew)
        pSections.push_back({std::string(pName), {}});
    return lAt->second;
}

} // namespace

std::vector<tyIniSection> ParseIni(std::string_view pText)
{
    std::vector<tyIniSection> lSections;
    std::unordered_map<std::string, std::size_t> lIndex;
    constexpr std::size_t kNone = std::size_t(-1);
    std::size_t lCurrent = kNone;
    for (std::size_t lAt = 0; lAt < pText.size();) {
        // Trimming also drops the CR of a CR LF line end.
        const std::string_view lLine = TrimView(NextLine(pText, lAt));
        if (lLine.empty() || lLine.front() == ';')
            continue;
        if (lLine.front() == '[') {
            // A header with no "]" takes the rest of the line as its name. Text after "]" is
            // ignored, so "[ Foo ] x" names the section "Foo".
            const std::size_t lClose = lLine.find(']');
            const std::string_view lName =
                lLine.substr(1, lClose == std::string_view::npos ? lLine.npos : lClose - 1);
            lCurrent = SectionNamed(lSections, lIndex, TrimView(lName));
            continue;
        }
        const std::size_t lEquals = lLine.find('=');
        // Key lines before the first header have no section to join.
        if (lCurrent == kNone || lEquals == std::string_view::npos)
            continue;
        const std::string_view lKey = TrimView(lLine.substr(0, lEquals));
        if (!lKey.empty())
            lSections[lCurrent].Lines.push_back({lKey, TrimView(lLine.substr(lEquals + 1))});
    }
    return lSections;
}

// A linear scan that returns the first match. ParseIni merges names that differ only in case, so
// its output has at most one match.
const tyIniSection* FindSection(const std::vector<tyIniSection>& pSections, std::string_view pName)
{
    for (const tyIniSection& lSection : pSections)
        if (EqualsIgnoringAsciiCase(lSection.Name, pName))
            return &lSection;
    return nullptr;
}
