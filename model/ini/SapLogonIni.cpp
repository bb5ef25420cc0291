#include "model/ini/SapLogonIni.h"

#include "model/AsciiCase.h"

#include <map>
#include <stdexcept>

namespace {

std::size_t FieldIndex(std::string_view pField)
{
    for (std::size_t i = 0; i < kSapLogonFields.size(); ++i)
        if (kSapLogonFields[i] == pField)
            return i;
    throw std::logic_error("unknown saplogon.ini field " + std::string(pField));
}

// N of a key "ItemN" (any letter case), or 0 when the key is no such key or
// N is out of range.
std::uint32_t ItemNumber(std::string_view pKey)
{
    if (pKey.size() < 5 || pKey.size() > 14 || !EqualsIgnoringAsciiCase(pKey.substr(0, 4), "item"))
        return 0;
    std::uint64_t lNumber = 0;
    for (const char c : pKey.substr(4)) {
        if (c < '0' || c > '9')
            return 0;
        lNumber = lNumber * 10 + std::uint64_t(c - '0');
    }
    return lNumber <= 0xFFFFFFFFu ? std::uint32_t(lNumber) : 0;
}

std::string LowerAsciiText(std::string_view pText)
{
    std::string lLower(pText);
    for (char& c : lLower)
        c = LowerAscii(c);
    return lLower;
}

} // namespace

const std::string& tySapLogonEntry::operator[](std::string_view pField) const
{
    return Values[FieldIndex(pField)];
}

std::string& tySapLogonEntry::operator[](std::string_view pField)
{
    return Values[FieldIndex(pField)];
}

tySapLogonIni ReadSapLogonIni(std::string_view pText)
{
    const std::vector<tyIniSection> lSections = ParseIni(pText);
    std::map<std::uint32_t, tySapLogonEntry> lEntries;
    tySapLogonIni lIni;
    for (std::size_t lField = 0; lField < kSapLogonFields.size(); ++lField) {
        const tyIniSection* lSection = FindSection(lSections, kSapLogonFields[lField]);
        if (!lSection)
            continue;
        std::map<std::uint32_t, int> lSeen;
        for (const tyIniLine& lLine : lSection->Lines) {
            const std::uint32_t lNumber = ItemNumber(lLine.Key);
            if (lNumber == 0) {
                lIni.Notes.push_back("[" + lSection->Name + "] " + lLine.Key +
                                     ": not an entry number, ignored");
                continue;
            }
            if (++lSeen[lNumber] == 2)
                lIni.Notes.push_back("[" + lSection->Name + "] Item" + std::to_string(lNumber) +
                                     " is given more than once: the last one is used");
            tySapLogonEntry& lEntry = lEntries[lNumber];
            lEntry.Number = lNumber;
            lEntry.Values[lField] = lLine.Value;
        }
    }
    lIni.Entries.reserve(lEntries.size());
    for (auto& [lNumber, lEntry] : lEntries)
        lIni.Entries.push_back(std::move(lEntry));
    return lIni;
}

std::vector<tyIniPair> ReadIniList(std::string_view pText, std::string_view pSection)
{
    const std::vector<tyIniSection> lSections = ParseIni(pText);
    const tyIniSection* lSection = FindSection(lSections, pSection);
    std::vector<tyIniPair> lPairs;
    if (!lSection)
        return lPairs;
    std::map<std::string, std::size_t> lIndex; // lower-case name -> place in lPairs
    for (const tyIniLine& lLine : lSection->Lines) {
        if (lLine.Key.empty())
            continue;
        const auto [lAt, lNew] = lIndex.emplace(LowerAsciiText(lLine.Key), lPairs.size());
        if (lNew)
            lPairs.push_back({lLine.Key, lLine.Value});
        else
            lPairs[lAt->second].Value = lLine.Value;
    }
    return lPairs;
}
