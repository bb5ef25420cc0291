/*
 * Stores and finds saplogon.ini values in a service memo, one line per value: kKeptPrefix, the
 * key, "=" and the value. KeepValue appends such a line, KeptValue scans every line for a key, and
 * DefaultValue gives the value that System and ShortcutType fall back to.
 */
#include "model/ini/KeptValues.h"

#include "model/AsciiCase.h"

std::string_view DefaultValue(std::string_view pField, bool pShortcut)
{
    if (pField == "System")
        return pShortcut ? "" : "3";
    if (pField == "ShortcutType")
        return pShortcut ? "1" : "0";
    return {};
}

void KeepValue(std::string& pMemo, std::string_view pKey, std::string_view pValue)
{
    // Starts a new line first, so the kept value is never joined to the memo's last line.
    if (!pMemo.empty() && pMemo.back() != '\n')
        pMemo += '\n';
    pMemo.append(kKeptPrefix).append(pKey).append("=").append(pValue);
}

std::string KeptValue(std::string_view pMemo, std::string_view pKey)
{
    std::string lValue;
    // The bound is <= so that a last line without a newline is still read. For "a\nb", lAt goes 0,
    // 2, then 4, which ends the loop. Later matches overwrite lValue, so the last line for a key
    // wins.
    for (std::size_t lAt = 0; lAt <= pMemo.size();) {
        std::size_t lEnd = pMemo.find('\n', lAt);
        if (lEnd == std::string_view::npos)
            lEnd = pMemo.size();
        std::string_view lLine = pMemo.substr(lAt, lEnd - lAt);
        // Memo lines ending in CR LF match like lines ending in LF alone.
        if (!lLine.empty() && lLine.back() == '\r')
            lLine.remove_suffix(1);
        if (lLine.substr(0, kKeptPrefix.size()) == kKeptPrefix) {
            lLine.remove_prefix(kKeptPrefix.size());
            const std::size_t lEquals = lLine.find('=');
            // Only the text up to the first "=" is the key, so the value may itself hold "=".
            if (lEquals != std::string_view::npos && EqualsIgnoringAsciiCase(lLine.substr(0, lEquals), pKey))
                lValue = lLine.substr(lEquals + 1);
        }
        lAt = lEnd + 1;
    }
    return lValue;
}
