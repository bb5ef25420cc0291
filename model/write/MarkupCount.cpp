#include "model/write/MarkupCount.h"

#include "model/read/ElementKind.h"

namespace {

// The list a record element belongs to, or none.
int ListOf(tyElementKind pKind)
{
    switch (pKind) {
    case tyElementKind::Service:
        return static_cast<int>(tyListKind::Services);
    case tyElementKind::MessageServer:
        return static_cast<int>(tyListKind::MessageServers);
    case tyElementKind::Router:
        return static_cast<int>(tyListKind::Routers);
    case tyElementKind::LDAP:
        return static_cast<int>(tyListKind::LDAPS);
    case tyElementKind::Include:
        return static_cast<int>(tyListKind::Includes);
    case tyElementKind::Parameter:
        return static_cast<int>(tyListKind::Configuration);
    default:
        return -1;
    }
}

// As the reader ends a name: at any control character or blank, or the
// tag's end.
bool IsNameEnd(char c)
{
    return static_cast<unsigned char>(c) <= 0x20 || c == '/' || c == '>';
}

// The position after the ">" that ends the tag starting at pAt, quotes
// respected; the text's size when it never ends.
std::size_t TagEnd(std::string_view pText, std::size_t pAt)
{
    char lQuote = 0;
    for (std::size_t i = pAt + 1; i < pText.size(); ++i) {
        const char c = pText[i];
        if (lQuote) {
            if (c == lQuote)
                lQuote = 0;
        } else if (c == '"' || c == '\'') {
            lQuote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return pText.size();
}

// The position after pClose, searched from pFrom; the text's size when absent.
std::size_t After(std::string_view pText, std::size_t pFrom, std::string_view pClose)
{
    const std::size_t lAt = pText.find(pClose, pFrom);
    return lAt == std::string_view::npos ? pText.size() : lAt + pClose.size();
}

} // namespace

tyRecordCounts CountRecordElements(std::string_view pText)
{
    tyRecordCounts lCounts{};
    std::size_t i = 0;
    while ((i = pText.find('<', i)) != std::string_view::npos) {
        const std::string_view lRest = pText.substr(i);
        if (lRest.starts_with("<!--")) {
            i = After(pText, i + 4, "-->");
        } else if (lRest.starts_with("<![CDATA[")) {
            i = After(pText, i + 9, "]]>");
        } else if (lRest.starts_with("<?")) {
            i = After(pText, i + 2, "?>");
        } else if (lRest.starts_with("</") || lRest.starts_with("<!")) {
            i = TagEnd(pText, i);
        } else {
            std::size_t lNameEnd = i + 1;
            while (lNameEnd < pText.size() && !IsNameEnd(pText[lNameEnd]))
                ++lNameEnd;
            const std::size_t lEnd = TagEnd(pText, i);
            const tyElementKind lKind = ClassifyElement(pText.substr(i + 1, lNameEnd - i - 1));
            // A Configuration element with attributes is a parameter written
            // the short way; without, it is the container of Parameter elements.
            if (lKind == tyElementKind::Configuration) {
                if (pText.substr(lNameEnd, lEnd - lNameEnd).find('=') != std::string_view::npos)
                    ++lCounts[static_cast<std::size_t>(tyListKind::Configuration)];
            } else if (const int lList = ListOf(lKind); lList >= 0) {
                ++lCounts[static_cast<std::size_t>(lList)];
            }
            i = lEnd;
        }
    }
    return lCounts;
}
