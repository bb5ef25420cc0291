// Text forms of the two enumerations. Matching ignores letter case and the
// blanks around the text, nothing else; unknown texts give a fixed fallback.
#include "model/uTools.h"
#include "model/AsciiCase.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 9> kCanvasAppTypeText = {
    "Empty",      "BrowserBSP",       "BrowserES",  "BrowserServiceMap", "BrowserTransaction",
    "BrowserURL", "BrowserWebDynpro", "BrowserWUI", "SapguiTransaction",
};

constexpr std::array<std::string_view, 14> kServiceTypeText = {
    "NWBC", "ByDesign", "WDA",      "MAP",       "Portal",     "SAPGUI", "SIDEPANEL",
    "URL",  "Search",   "Shortcut", "Reference", "ABAPmobile", "FIORI",  "AO",
};

// The keys are the text forms in lower case, so one case-blind comparison
// against the text form is the same as lowering the input and comparing keys.
template <std::size_t N> int IndexOfText(const std::array<std::string_view, N>& pTexts, std::string_view pVal)
{
    const std::string_view lVal = Trim(pVal);
    for (std::size_t i = 0; i < N; ++i)
        if (EqualsIgnoringAsciiCase(pTexts[i], lVal))
            return static_cast<int>(i);
    return -1;
}

} // namespace

tyCanvasAppType StrToCanvasAppType(std::string_view pVal)
{
    const int lIndex = IndexOfText(kCanvasAppTypeText, pVal);
    return lIndex < 0 ? catEmpty : static_cast<tyCanvasAppType>(lIndex);
}

std::string CanvasAppTypeToStr(tyCanvasAppType pCanvasAppType)
{
    const auto lIndex = static_cast<std::size_t>(pCanvasAppType);
    return lIndex < kCanvasAppTypeText.size() ? std::string(kCanvasAppTypeText[lIndex]) : std::string();
}

tyServiceType StrToServiceType(std::string_view pVal)
{
    const int lIndex = IndexOfText(kServiceTypeText, pVal);
    return lIndex < 0 ? stSAPGUI : static_cast<tyServiceType>(lIndex);
}

std::string ServiceTypeToStr(tyServiceType pServiceType)
{
    const auto lIndex = static_cast<std::size_t>(pServiceType);
    return lIndex < kServiceTypeText.size() ? std::string(kServiceTypeText[lIndex]) : std::string();
}
