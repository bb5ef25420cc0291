// Values of saplogon.ini that no landscape attribute holds are kept in the
// service's memo, one line each: "saplogon.ini Key=value". The export reads
// them back, so an imported entry leaves as it came.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kKeptPrefix = "saplogon.ini ";

// The value saplogon.ini has for pField where most entries agree (System
// "3", ShortcutType "0", or "1" for a shortcut): not kept, and written when
// nothing is kept. Empty for the other fields.
std::string_view DefaultValue(std::string_view pField, bool pShortcut);

// Appends the line for pKey and pValue to pMemo.
void KeepValue(std::string& pMemo, std::string_view pKey, std::string_view pValue);

// The value a memo line keeps for pKey (letter case of the key ignored), or
// the empty text.
std::string KeptValue(std::string_view pMemo, std::string_view pKey);
