// Letter case of element and attribute names, UUIDs and enumeration texts is
// compared on ASCII only: names are ASCII, and other bytes compare as they are.
#pragma once

#include <string_view>

inline char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool EqualsIgnoringAsciiCase(std::string_view pA, std::string_view pB)
{
    if (pA.size() != pB.size())
        return false;
    for (std::size_t i = 0; i < pA.size(); ++i)
        if (LowerAscii(pA[i]) != LowerAscii(pB[i]))
            return false;
    return true;
}
