/*
 * Reads the text once at construction to find the line-break character, the line end after the
 * first line and one indentation unit. All later questions work on byte offsets by searching back
 * or forward for that break character. LineStart underlies StartsLine and IndentBefore, and
 * OnOwnLine joins StartsLine with AfterLineEnd.
 */
#include "model/write/TextLayout.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

TextLayout::TextLayout(std::string_view pText) : FText(pText)
{
    // A file without a line feed may still break its lines with carriage
    // returns alone, as old Mac files do.
    if (pText.find('\n') == std::string_view::npos && pText.find('\r') != std::string_view::npos)
        FBreak = '\r';
    // FBreak is settled first, so in a file with only carriage returns this finds its first one.
    const std::size_t lFeed = pText.find(FBreak);
    if (lFeed != std::string_view::npos)
        FLineEnd = FBreak == '\r'                                     ? std::string_view("\r")
                   : (lFeed > 0 && pText[lFeed - 1] == '\r') ? std::string_view("\r\n")
                                                              : std::string_view("\n");
    // Each line after a break is tried in turn. The first with leading blanks gives the unit: "\n
    // <A" yields two spaces. Without such a line the tab default stays.
    for (std::size_t i = lFeed; i != std::string_view::npos && i + 1 < pText.size(); i = pText.find(FBreak, i + 1)) {
        std::size_t lEnd = i + 1;
        while (lEnd < pText.size() && IsBlank(pText[lEnd]))
            ++lEnd;
        if (lEnd > i + 1) {
            FIndentUnit.assign(pText.substr(i + 1, lEnd - i - 1));
            break;
        }
    }
}

std::size_t TextLayout::LineStart(std::size_t pPos) const
{
    // Position 0 has no byte before it to search from, so it starts the first line.
    const std::size_t lFeed = pPos == 0 ? std::string_view::npos : FText.rfind(FBreak, pPos - 1);
    return lFeed == std::string_view::npos ? 0 : lFeed + 1;
}

bool TextLayout::StartsLine(std::size_t pPos) const
{
    for (std::size_t i = LineStart(pPos); i < pPos; ++i)
        if (!IsBlank(FText[i]))
            return false;
    return true;
}

std::string_view TextLayout::IndentBefore(std::size_t pPos) const
{
    const std::size_t lStart = LineStart(pPos);
    return StartsLine(pPos) ? FText.substr(lStart, pPos - lStart) : std::string_view();
}

std::size_t TextLayout::AfterLineEnd(std::size_t pEnd) const
{
    std::size_t i = pEnd;
    while (i < FText.size() && IsBlank(FText[i]))
        ++i;
    // CR LF counts as one line end even when the break is a line feed, so both bytes are passed.
    if (i < FText.size() && FText[i] == '\r' && i + 1 < FText.size() && FText[i + 1] == '\n')
        return i + 2;
    if (i < FText.size() && FText[i] == FBreak)
        return i + 1;
    // At the end of the text, trailing blanks count as a line end. Otherwise pEnd comes back
    // unchanged, which OnOwnLine reads as "not alone on its line".
    return i == FText.size() ? i : pEnd;
}

bool TextLayout::OnOwnLine(std::size_t pStart, std::size_t pEnd) const
{
    return StartsLine(pStart) && (AfterLineEnd(pEnd) != pEnd || pEnd == FText.size());
}
