// Where the records of a landscape file stand in its bytes: found by the
// reader itself, so the writer and the reader always agree on which element
// is which record.
#pragma once

#include "model/Reader.h"

#include <array>
#include <string_view>
#include <vector>

// The flat arrays of a landscape, in the order the writer handles them.
enum class tyRepository { Services, MessageServers, Routers, LDAPS, Includes, Configuration };
inline constexpr std::size_t kRepositoryCount = 6;

// The element a record was read from.
struct tyElementPlace {
    tyRecordPlace record;        // start tag, and the memo as the reader took it
    std::string_view name;       // element name as written
    bool selfClosing = false;
    std::size_t end = 0;         // end of the element: its closing tag, or its start tag without one
    std::size_t memoEnd = 0;     // services with a memo: end of "</Memo>", or of the memo text without one
};

// A container element (Messageservers, Routers, ...) or the root.
struct tyContainerPlace {
    bool found = false;
    tyTagPlace tag;
    std::string_view name;
    bool selfClosing = false;
    bool closed = false;
    tyTagPlace closing;          // its first closing tag after the start
};

struct tySourceMap {
    std::array<std::vector<tyElementPlace>, kRepositoryCount> elements;
    std::array<tyContainerPlace, kRepositoryCount> containers;
    tyContainerPlace root;       // the first LANDSCAPE element; closing: the last "</Landscape>"
};

// Scans pBytes with the reader, keeping no record. Raises what the reader
// raises.
tySourceMap MapSource(std::string_view pBytes);

// The element names of new records and new containers.
std::string_view DefaultElementName(tyRepository pRepository);
std::string_view DefaultContainerName(tyRepository pRepository);
