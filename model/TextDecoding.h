// Turning raw bytes of a landscape file into the UTF-8 text kept in the model.
#pragma once

#include <string>
#include <string_view>

// Decodes one piece of raw file text (an attribute value or a memo):
// - carriage returns are dropped (the file's lines are joined with line feeds),
// - valid UTF-8 is kept, every other byte is read as Windows-1252,
// - the five named character references and numeric references for the code
//   points 1 to 10FFFF (surrogates excluded) become their characters; any
//   other "&" stays as written.
// The result is always valid UTF-8.
void AssignDecodedText(std::string& pTarget, std::string_view pRaw);

std::string DecodeText(std::string_view pRaw);

// A memo's raw text as AssignDecodedText decodes it, except that a CDATA
// section ("<![CDATA[" to "]]>") gives its content with every "&" as
// written; a section the text never closes runs to its end.
void AssignMemoText(std::string& pTarget, std::string_view pRaw);

// Length of the well-formed UTF-8 sequence (no overlong forms, no surrogates,
// nothing above U+10FFFF) starting at pText[pAt] with a byte >= 0x80, or 0.
std::size_t Utf8SequenceLength(std::string_view pText, std::size_t pAt);

// The code point of one Windows-1252 byte; the five bytes the code page
// leaves undefined stand for the code point of the same number.
char32_t Cp1252ToCode(unsigned char pByte);

// Appends the UTF-8 form of pCode (at most U+10FFFF, no surrogate).
void AppendUtf8(std::string& pOut, char32_t pCode);
