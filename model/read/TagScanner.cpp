#include "model/read/TagScanner.h"

#include "model/TrimView.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

std::string_view ElementName(std::string_view pInner)
{
    std::size_t lEnd = 0;
    while (lEnd < pInner.size() && static_cast<unsigned char>(pInner[lEnd]) > 0x20)
        ++lEnd;
    return pInner.substr(0, lEnd);
}

} // namespace

std::string_view AttributeText(const tyTag& pTag)
{
    return TrimView(pTag.inner.substr(pTag.name.size()));
}

TagScanner::TagScanner(std::string_view pText)
    : FText(pText), FOpen(pText, "<"), FClose(pText, ">"), FClosingTag(pText, "</"), FCommentEnd(pText, "-->")
{
}

bool TagScanner::Next(tyTag& pTag)
{
    const std::size_t lClose = FClose.Find(FPos);
    const std::size_t lOpen = FOpen.Find(FPos);
    pTag = tyTag{};
    if (lOpen != npos && FText.compare(lOpen, 4, "<!--") == 0 && (lClose == npos || lOpen < lClose))
        return SkipComment(pTag, lOpen);
    if (lClose == npos)
        return false;
    if (lOpen == npos || lClose < lOpen) {
        pTag.start = FPos;
        FPos = lClose + 1;
        return true;
    }
    pTag.start = lOpen;
    pTag.inner = FText.substr(lOpen + 1, lClose - lOpen - 1);
    pTag.name = ElementName(pTag.inner);
    FPos = lClose + 1;
    return true;
}

bool TagScanner::SkipComment(tyTag& pTag, std::size_t pOpen)
{
    pTag.start = pOpen;
    const std::size_t lEnd = FCommentEnd.Find(pOpen + 4);
    FPos = lEnd == npos ? FText.size() : lEnd + 3;
    return true;
}

std::string_view TagScanner::TakeTextBeforeClosingTag()
{
    const std::size_t lAt = FClosingTag.Find(FPos);
    if (lAt == npos)
        return {};
    const std::string_view lText = FText.substr(FPos, lAt - FPos);
    FPos = lAt;
    return lText;
}
