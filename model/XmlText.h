// Text as the writer puts it into a landscape file, chosen so that the reader
// gives back exactly the value in the model.
#pragma once

#include "model/uTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

// An attribute value between double quotes: "&", "<", ">" and the double
// quote become entities, and every character below U+0020 a character
// reference (NUL aside), since the reader drops carriage returns and a raw ">" would end
// the tag. Other text stays UTF-8, and NUL stays raw (no reference stands
// for it).
void AppendAttributeValue(std::string& pOut, std::string_view pText);

// A memo's text: "&", "<" and ">" become entities, so a "</" in the text
// cannot end the memo; line feeds are written as pLineEnd (the reader drops
// the carriage return of a CR LF) and a lone carriage return as "&#xD;".
void AppendMemoText(std::string& pOut, std::string_view pText, std::string_view pLineEnd);

// The text of a field in the file, the inverse of the reader's conversion.
void AppendFieldText(std::string& pOut, const std::string& pValue);
void AppendFieldText(std::string& pOut, std::int32_t pValue);
void AppendFieldText(std::string& pOut, bool pValue);
void AppendFieldText(std::string& pOut, std::uint8_t pValue);
void AppendFieldText(std::string& pOut, std::int8_t pValue);
void AppendFieldText(std::string& pOut, tyServiceType pValue);
void AppendFieldText(std::string& pOut, tyCanvasAppType pValue);
