// Text as the writer puts it into a landscape file, chosen so that the reader
// gives back exactly the value in the model.
#pragma once

#include "model/uTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How new text carries characters beyond ASCII: as UTF-8, or as character
// references, so that text added to a file declared in another encoding is
// ASCII and every reader takes it the same way.
enum class tyNonAscii { Utf8, References };

// References when pSource's XML declaration names an encoding other than
// UTF-8 (in any letter case); Utf8 for one that names UTF-8 or none, and for
// a file without a declaration.
tyNonAscii NonAsciiFormOf(std::string_view pSource);

// The first character of the UTF-8 pText that an XML 1.0 document cannot
// hold, raw or as a reference: NUL and the other controls below U+0020 but
// tab, line feed and carriage return, U+FFFE and U+FFFF. Bytes that are not
// UTF-8 are passed over (the reader takes them as Windows-1252).
std::optional<char32_t> FirstCharacterXmlForbids(std::string_view pText);

// An attribute value between double quotes: "&", "<", ">" and the double
// quote become entities, and every character below U+0020 a character
// reference (NUL aside), since the reader drops carriage returns and a raw ">" would end
// the tag. Other text stays UTF-8 or becomes references, as pNonAscii says,
// and NUL stays raw (no reference stands for it).
void AppendAttributeValue(std::string& pOut, std::string_view pText, tyNonAscii pNonAscii);

// A memo's text: "&", "<" and ">" become entities, so a "</" in the text
// cannot end the memo; line feeds are written as pLineEnd (the reader drops
// the carriage return of a CR LF) and a lone carriage return as "&#xD;".
// Characters beyond ASCII as pNonAscii says.
void AppendMemoText(std::string& pOut, std::string_view pText, std::string_view pLineEnd,
                    tyNonAscii pNonAscii);

// The text of a field in the file, the inverse of the reader's conversion.
void AppendFieldText(std::string& pOut, const std::string& pValue, tyNonAscii pNonAscii);
void AppendFieldText(std::string& pOut, std::int32_t pValue, tyNonAscii);
void AppendFieldText(std::string& pOut, bool pValue, tyNonAscii);
void AppendFieldText(std::string& pOut, std::uint8_t pValue, tyNonAscii);
void AppendFieldText(std::string& pOut, std::int8_t pValue, tyNonAscii);
void AppendFieldText(std::string& pOut, tyServiceType pValue, tyNonAscii);
void AppendFieldText(std::string& pOut, tyCanvasAppType pValue, tyNonAscii);
