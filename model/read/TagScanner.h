// Cuts the joined text of a landscape file into tags, front to back.
#pragma once

#include "model/read/ForwardFinder.h"

#include <string_view>

struct tyTag {
    std::size_t start = 0;  // offset of the tag's "<" (or of the skipped text)
    std::string_view inner; // the text between "<" and ">"
    std::string_view name;  // the element name as written, up to the first character <= U+0020
};

// The attribute text of a tag: its inner text after the element name, trimmed.
std::string_view AttributeText(const tyTag& pTag);

class TagScanner {
  public:
    explicit TagScanner(std::string_view pText);

    // Takes the next tag. A tag is the text from the first "<" to the first ">"
    // of the rest; when the ">" comes first (or no "<" is left) the text up to
    // it is skipped as an empty tag. A comment ("<!--" to "-->"), a CDATA
    // section ("<![CDATA[" to "]]>") and a processing instruction ("<?" to
    // "?>") run to their own end, whatever ">" they hold, or to the end of
    // the text when there is none, and have no name. False when no ">" is
    // left: the scan ends there.
    bool Next(tyTag& pTag);

    // The text from the current position up to the first "</" outside a
    // CDATA section, which stays in the rest; empty, taking nothing, when no
    // such "</" is left.
    std::string_view TakeTextBeforeClosingTag();

    std::size_t Position() const { return FPos; }

    // Where a tag, comment, CDATA section, processing instruction or memo
    // began that the text ends inside of; npos while none did.
    std::size_t UnfinishedAt() const { return FUnfinishedAt; }

  private:
    bool SkipTo(tyTag& pTag, std::size_t pOpen, std::size_t pSkip, ForwardFinder& pEnd, std::size_t pEndSize);

    std::string_view FText;
    std::size_t FPos = 0;
    ForwardFinder FOpen;
    ForwardFinder FClose;
    ForwardFinder FClosingTag;
    ForwardFinder FCDataStart;
    ForwardFinder FCommentEnd;
    ForwardFinder FCDataEnd;
    ForwardFinder FInstructionEnd;
    std::size_t FUnfinishedAt = std::string_view::npos;
};
