/*
 * Turns parsed ini sections into saplogon.ini entries and into name-value lists. ReadSapLogonIni
 * walks the sections named in kSapLogonFields and files each ItemN line under N in one map shared
 * by all fields, so an entry gathers its values from every section. It also collects notes on odd
 * lines, capped at kMaxNotes. ReadIniList reads a single section and merges names that differ only
 * in letter case.
 */
#include "model/ini/SapLogonIni.h"

#include "model/AsciiCase.h"
#include "model/ini/IniText.h"

#include <map>
#include <stdexcept>

namespace {

// Notes past this many are only counted, and one summary line reports the count.
constexpr std::size_t kMaxNotes = 100;

// Position of pField in kSapLogonFields, which is also its index in tySapLogonEntry::Values. A
// name not in the list raises std::logic_error, not EIniError.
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
    // Keys of 5 to 14 characters are "item" plus 1 to 10 digits, so the 64-bit sum cannot overflow
    // before the 32-bit check. "Item" is too short and gives 0, and "Item0" also gives 0.
    if (pKey.size() < 5 || pKey.size() > 14 || !EqualsIgnoringAsciiCase(pKey.substr(0, 4), "item"))
        return 0;
    std::uint64_t lNumber = 0;
    for (const char c : pKey.substr(4)) {
        if (c < '0' || c > '9')
            return 0;
        lNumber = lNumber * 10 + std::uint64_t(c - '0');
    }
    // For example, "Item4294967296" exceeds 0xFFFFFFFF and gives 0, so it is noted as not an entry
    // number.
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
    // The map is ordered by number, so Entries come out ascending whatever order the file uses.
    std::map<std::uint32_t, tySapLogonEntry> lEntries;
    tySapLogonIni lIni;
    // A file of nothing but odd lines gets a count, not a note per line.
    std::size_t lMore = 0;
    const auto lNote = [&](std::string pNote) {
        if (lIni.Notes.size() < kMaxNotes)
            lIni.Notes.push_back(std::move(pNote));
        else
            ++lMore;
    };
    for (std::size_t lField = 0; lField < kSapLogonFields.size(); ++lField) {
        const tyIniSection* lSection = FindSection(lSections, kSapLogonFields[lField]);
        if (!lSection)
            continue;
        std::map<std::uint32_t, int> lSeen;
        for (const tyIniLine& lLine : lSection->Lines) {
            const std::uint32_t lNumber = ItemNumber(lLine.Key);
            if (lNumber == 0) {
                lNote("[" + lSection->Name + "] " + std::string(lLine.Key) +
                      ": not an entry number, ignored");
                continue;
            }
            // The count is per section. A number repeated in one section is noted once, at its
            // second line, and the later value overwrites the earlier one. The same number in
            // different sections is the usual case.
            if (++lSeen[lNumber] == 2)
                lNote("[" + lSection->Name + "] Item" + std::to_string(lNumber) +
                      " is given more than once: the last one is used");
            tySapLogonEntry& lEntry = lEntries[lNumber];
            // The check comes after operator[] has inserted, so the refusal comes when the map
            // reaches kMaxSapLogonEntries + 1 distinct numbers.
            if (lEntries.size() > kMaxSapLogonEntries)
                throw EIniError("holds more than " + std::to_string(kMaxSapLogonEntries) + " entries");
            lEntry.Number = lNumber;
            lEntry.Values[lField] = lLine.Value;
        }
    }
    // This line is added past the cap, so Notes can hold kMaxNotes + 1 lines.
    if (lMore > 0)
        lIni.Notes.push_back("... and " + std::to_string(lMore) + " more such lines");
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
        // emplace keeps the first place. A repeated name, such as "sid" after "SID", only replaces
        // the value and keeps the first spelling and position.
        const auto [lAt, lNew] = lIndex.emplace(LowerAsciiText(lLine.Key), lPairs.size());
        if (lNew)
            lPairs.push_back({std::string(lLine.Key), std::string(lLine.Value)});
        else
            lPairs[lAt->second].Value = lLine.Value;
    }
    return lPairs;
}
