// The names landscape-dump, landscape-diff and the CSV files give the
// enumeration values ("stSAPGUI").
#pragma once

#include "model/uTypes.h"

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 14> kServiceTypeNames = {
    "stNWBC", "stByDesign", "stWDA",      "stMAP",       "stPortal",     "stSAPGUI", "stSIDEPANEL",
    "stURL",  "stSearch",   "stShortcut", "stReference", "stABAPmobile", "stFIORI",  "stAO",
};
inline constexpr std::array<std::string_view, 9> kCanvasAppTypeNames = {
    "catEmpty",      "catBrowserBSP",       "catBrowserES",  "catBrowserServiceMap", "catBrowserTransaction",
    "catBrowserURL", "catBrowserWebDynpro", "catBrowserWUI", "catSapguiTransaction",
};
