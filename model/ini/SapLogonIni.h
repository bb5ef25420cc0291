// The entries of saplogon.ini (one section per field, "ItemN=value" lines,
// one N per entry) and the lists of sapmsg.ini and saproute.ini.
#pragma once

#include "model/ini/IniFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The sections of saplogon.ini that hold entry fields, in the order the
// export writes them. Other sections (Configuration, MSLast, Storage, window
// positions) are not read.
inline constexpr std::array<std::string_view, 24> kSapLogonFields = {
    "Description", "MSSysName",  "Server",       "Database",       "System",
    "MSSrvName",   "MSSrvPort",  "Router",       "Router2",        "RouterChoice",
    "SncName",     "SncChoice",  "SncNoSSO",     "Codepage",       "LowSpeedConnection",
    "Utf8Off",     "EncodingID", "ShortcutType", "ShortcutString", "ShortcutTo",
    "ShortcutBy",  "Origin",     "EntryKey",     "SessManKey",
};

// One entry: its number and a value per field of kSapLogonFields (empty where
// the file has no ItemN in that section).
struct tySapLogonEntry {
    std::uint32_t Number = 0;
    std::array<std::string, kSapLogonFields.size()> Values;

    const std::string& operator[](std::string_view pField) const;
    std::string& operator[](std::string_view pField);
    bool operator==(const tySapLogonEntry&) const = default;
};

// What saplogon.ini holds, and what was odd about it.
struct tySapLogonIni {
    std::vector<tySapLogonEntry> Entries; // by number, ascending
    std::vector<std::string> Notes;       // repeated ItemN, keys that are no ItemN
};

// Far more entries than any site has; a file with more is refused.
inline constexpr std::size_t kMaxSapLogonEntries = 100000;

// The entries of saplogon.ini's text. A number given twice in one section
// takes the last value. Numbers may skip. Raises EIniError("holds more than
// N entries") past kMaxSapLogonEntries.
tySapLogonIni ReadSapLogonIni(std::string_view pText);

// "name=value" lines of one section (sapmsg.ini's [Message Server]: SID =
// host; saproute.ini's [Router]: name = route string), in file order, a name
// given twice (ignoring letter case) with its last value at its first place.
struct tyIniPair {
    std::string Name;
    std::string Value;
    bool operator==(const tyIniPair&) const = default;
};
std::vector<tyIniPair> ReadIniList(std::string_view pText, std::string_view pSection);
