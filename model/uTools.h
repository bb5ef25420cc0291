// Free functions over the landscape model: enumeration text forms, text
// conversions, the attribute decoders, the file reader, UUIDs, display helpers
// and removal by index. Standard library only.
//
// Texts are UTF-8. Failures are raised as exceptions whose what() is the
// message shown to the user.
#pragma once

#include "uTypes.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A text that should have been an integer was not one.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened, read or written.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file was read but refused: it holds no landscape, or its records would
// not fit in the memory the system has available.
class ELandscapeRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --- Enumeration text forms --------------------------------------------------

tyCanvasAppType StrToCanvasAppType(std::string_view pVal);
std::string CanvasAppTypeToStr(tyCanvasAppType pCanvasAppType);
tyServiceType StrToServiceType(std::string_view pVal);
std::string ServiceTypeToStr(tyServiceType pServiceType);

// --- Conversions --------------------------------------------------------------

// Removes every character with code U+0020 or below from both ends.
std::string_view Trim(std::string_view pText);

// The integer conversion of the landscape file, the editors and the column
// layout file: optional leading blanks, optional sign, then decimal digits, or
// after the sign "$", "x" or "0x" and up to eight hexadecimal digits whose 32
// bits are taken as signed. False when the text is not such an integer.
bool TryStrToInt(std::string_view pText, std::int32_t& pValue);

// TryStrToInt that raises EConvertError("'<text>' is not a valid integer value").
// The message holds the whole text, a NUL in it written as \0.
std::int32_t StrToInt(std::string_view pText);

// pText with every NUL written as the two characters \0: a text that goes
// into a message, which is read up to its first NUL.
std::string VisibleText(std::string_view pText);

// --- Attribute decoders (attribute text of one tag -> record) -------------------

tyParameter Decode_Configuration(std::string_view pXMLitem);
tyMessageServer Decode_MessageServer(std::string_view pXMLitem);
tyRouter Decode_Router(std::string_view pXMLitem);
tyInclude Decode_Include(std::string_view pXMLitem);
tyService Decode_Service(std::string_view pXMLitem, std::string_view pMEMO);
void Decode_Landscape(std::string_view pXMLitem, tyLandscape& pLandscape);

// --- Reader ---------------------------------------------------------------------

// Reads a landscape file. Raises EInOutError ("<reason>: <file>") when the file
// cannot be read, EConvertError when an integer attribute is not an integer,
// and ELandscapeRefused when the file holds neither a Landscape element nor
// any element that becomes a record ("<file> is not a landscape file"), or
// when the services it announces would not fit in the available memory
// ("Not enough memory to read <file>: about N GiB needed").
tyLandscape LoadLandscape(const std::string& pFile);

// The same reader over the bytes of a file already in memory; pName stands
// for the file in messages.
tyLandscape LoadLandscapeFromBuffer(std::string_view pBytes, const std::string& pName = "The text");

// --- UUIDs and display helpers --------------------------------------------------------

// A new random UUID (RFC 4122 version 4), 36 lower-case characters, or the
// empty text when no random source is available.
std::string GenerateUUID();

// pTrue when pCond holds, else pFalse. A view of one of the two arguments, so
// a display copies the chosen text straight into its cells without a string
// in between; keep the result no longer than the arguments.
inline std::string_view IIF(bool pCond, std::string_view pTrue, std::string_view pFalse)
{
    return pCond ? pTrue : pFalse;
}
std::string Boolean2Str(bool pBool);

// --- Removal by index -------------------------------------------------------------

// Removes the element at pIndex, keeping the order of the others; an index
// outside the array does nothing.
template <class T>
void DeleteIndex(std::vector<T>& pArray, std::int32_t pIndex)
{
    if (pIndex < 0 || static_cast<std::size_t>(pIndex) >= pArray.size())
        return;
    pArray.erase(pArray.begin() + pIndex);
}

inline void DeleteMessageServersIndex(tyMessageServers& pMessageServers, std::int32_t pIndex)
{
    DeleteIndex(pMessageServers, pIndex);
}
inline void DeleteRoutersIndex(tyRouters& pRouters, std::int32_t pIndex) { DeleteIndex(pRouters, pIndex); }
inline void DeleteLDAPsIndex(tyLDAPS& pLDAPs, std::int32_t pIndex) { DeleteIndex(pLDAPs, pIndex); }
inline void DeleteIncludesIndex(tyIncludes& pIncludes, std::int32_t pIndex) { DeleteIndex(pIncludes, pIndex); }
inline void DeleteParametersIndex(tyConfiguration& pParameters, std::int32_t pIndex)
{
    DeleteIndex(pParameters, pIndex);
}
