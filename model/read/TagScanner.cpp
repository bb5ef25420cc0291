/*
 * Splits text into tags with one ForwardFinder per delimiter, so repeated lookups never rescan
 * bytes. FPos only grows, which keeps each finder's searches moving forward. Next takes the
 * earlier of the next "<" and ">", and comments, CDATA and processing instructions jump to their
 * own end marker. FUnfinishedAt keeps the smallest offset where the text ended inside one of
 * these.
 */
#include "model/read/TagScanner.h"

#include "model/TrimView.h"

#include <algorithm>

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The name stops at the first byte <= 0x20, so for "<Router/>" the slash stays in the name
// "Router/".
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
    : FText(pText), FOpen(pText, "<"), FClose(pText, ">"), FClosingTag(pText, "</"),
      FCDataStart(pText, "<![CDATA["), FCommentEnd(pText, "-->"), FCDataEnd(pText, "]]>"),
      FInstructionEnd(pText, "?>")
{
}

bool TagScanner::Next(tyTag& pTag)
{
    const std::size_t lClose = FClose.Find(FPos);
    const std::size_t lOpen = FOpen.Find(FPos);
    pTag = tyTag{};
    if (lOpen != npos && (lClose == npos || lOpen < lClose)) {
        // '<!--...-->', '<![CDATA[...]]>', '<?...?>': a ">" inside ends nothing.
        if (FText.compare(lOpen, 4, "<!--") == 0)
            return SkipTo(pTag, lOpen, 4, FCommentEnd, 3);
        if (FText.compare(lOpen, 9, "<![CDATA[") == 0)
            return SkipTo(pTag, lOpen, 9, FCDataEnd, 3);
        if (FText.compare(lOpen, 2, "<?") == 0)
            return SkipTo(pTag, lOpen, 2, FInstructionEnd, 2);
    }
    if (lClose == npos) {
        // '<Router name="a': the text ends inside a tag.
        if (lOpen != npos)
            FUnfinishedAt = std::min(FUnfinishedAt, lOpen);
        return false;
    }
    // A ">" with no "<" before it makes the text from FPos through that ">" a nameless tag.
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

bool TagScanner::SkipTo(tyTag& pTag, std::size_t pOpen, std::size_t pSkip, ForwardFinder& pEnd,
                        std::size_t pEndSize)
{
    pTag.start = pOpen;
    // Searching from past the opener keeps "<!-->" from ending on its own dashes.
    const std::size_t lEnd = pEnd.Find(pOpen + pSkip);
    if (lEnd == npos)
        FUnfinishedAt = std::min(FUnfinishedAt, pOpen);
    // With no end marker the rest of the text is consumed, and Next's later finds return npos,
    // which ends the scan.
    FPos = lEnd == npos ? FText.size() : lEnd + pEndSize;
    return true;
}

std::string_view TagScanner::TakeTextBeforeClosingTag()
{
    // 'memo text <![CDATA[ a </b> c ]]> more</': the section is text.
    std::size_t lFrom = FPos;
    std::size_t lAt = FClosingTag.Find(lFrom);
    // A CDATA section that begins before the candidate "</" hides it, so the search resumes after
    // that section's "]]>".
    for (std::size_t lSection = FCDataStart.Find(lFrom); lSection != npos && lSection < lAt;
         lSection = FCDataStart.Find(lFrom)) {
        const std::size_t lEnd = FCDataEnd.Find(lSection + 9);
        if (lEnd == npos) {
            lAt = npos;
            break;
        }
        lFrom = lEnd + 3;
        lAt = FClosingTag.Find(lFrom);
    }
    if (lAt == npos) {
        // FPos stays put, so later Next calls read the memo text as tags.
        FUnfinishedAt = std::min(FUnfinishedAt, FPos);
        return {};
    }
    const std::string_view lText = FText.substr(FPos, lAt - FPos);
    FPos = lAt;
    return lText;
}
