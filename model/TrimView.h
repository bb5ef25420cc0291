// Trimming inlined into the scanner's hot loops; Trim() of uTools is the
// same function for everyone else.
#pragma once

#include <string_view>

inline std::string_view TrimView(std::string_view pText)
{
    while (!pText.empty() && static_cast<unsigned char>(pText.front()) <= 0x20)
        pText.remove_prefix(1);
    while (!pText.empty() && static_cast<unsigned char>(pText.back()) <= 0x20)
        pText.remove_suffix(1);
    return pText;
}
