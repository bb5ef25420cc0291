// model/ini/: the ini files SAP Logon kept before landscape files
// (saplogon.ini, sapmsg.ini, saproute.ini): their text, their sections, the
// entries they hold, and the way to and from a landscape. Standard library
// only; may use model/'s top.
//
// The text of an ini file. Windows programs wrote these files in UTF-16 with
// a byte-order mark, in UTF-8 with or without one, or in Windows-1252.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// An ini file that cannot be read, or a landscape that cannot be written as
// one; what() is the message for the user.
class EIniError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class tyIniEncoding { Windows1252, Utf16LE };

// The bytes of the ini file pFile. Raises EIniError naming the file when it
// cannot be read, and for a file larger than any ini file SAP Logon wrote
// (kMaxIniBytes), which is not read into memory at all.
inline constexpr std::uintmax_t kMaxIniBytes = 16u << 20;
std::string ReadIniFile(const std::string& pFile);

// The UTF-8 text of an ini file's bytes: UTF-16 (little or big endian) after
// its byte-order mark, UTF-8 after a byte-order mark or when every byte
// sequence is valid UTF-8, Windows-1252 otherwise. pName stands for the file
// in messages. Raises EIniError for a file that ends in the middle of a
// UTF-16 character and for one that holds NUL characters (a binary file, or
// UTF-16 without a byte-order mark). Unpaired UTF-16 surrogates become U+FFFD.
std::string DecodeIniBytes(std::string_view pBytes, const std::string& pName);

// The first character of pText that pEncoding cannot hold, as UTF-8, or the
// empty text when it can hold all of them.
std::string FirstUnencodable(std::string_view pText, tyIniEncoding pEncoding);

// pText (UTF-8) in pEncoding; UTF-16 starts with its byte-order mark. Every
// character must be encodable (see FirstUnencodable).
std::string EncodeIniText(std::string_view pText, tyIniEncoding pEncoding);
