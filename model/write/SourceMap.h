// Where the records of a landscape file stand in its bytes: found by the
// reader itself, so the writer and the reader always agree on which element
// is which record.
#pragma once

#include "model/read/Reader.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The flat arrays of a landscape, in the order the writer handles them.
enum class tyListKind { Services, MessageServers, Routers, LDAPS, Includes, Configuration };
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

// A workspace, folder or entry. end covers the element with all it holds:
// its closing tag, or, when the reader closed it without one, the last tag
// read before. parent is the ordinal of the workspace (parentIsNode false) or
// folder holding it; -1 for a workspace.
struct tyTreePlace {
    tyElementPlace element;
    bool parentIsNode = false;
    std::int32_t parent = -1;
    bool closed = false;
    tyTagPlace closing;          // its own closing tag, when closed
    std::size_t contentStart = 0; // start of its last child element
    std::string_view openChild;   // that child's name when it is a folder left open
    std::size_t contentEnd = 0;   // end of its last child element; 0 without one
};

struct tyTreeMap {
    std::vector<tyTreePlace> workspaces;
    std::vector<tyTreePlace> nodes;
    std::vector<tyTreePlace> items;
    tyContainerPlace container;  // the first Workspaces element
};

struct tySourceMap {
    tyTreeMap trees;
    std::array<std::vector<tyElementPlace>, kRepositoryCount> elements;
    std::array<tyContainerPlace, kRepositoryCount> containers;
    tyContainerPlace root;       // the first LANDSCAPE element; closing: the last "</Landscape>"
    std::vector<tyTagPlace> headers; // every LANDSCAPE element the reader decoded, in file order
};

// Scans pBytes with the reader, keeping no record. Raises what the reader
// raises.
tySourceMap MapSource(std::string_view pBytes);

// The element names of new records and new containers.
std::string_view DefaultElementName(tyListKind pRepository);
std::string_view DefaultContainerName(tyListKind pRepository);
// The name messages give a repository: "Services", "Message Servers", ...
std::string_view RepositoryTitle(tyListKind pRepository);

// How messages name a record: "Routers, record 2 ("R")" for the record at
// pIndex (from 0), "workspace 1 ("Local")" for a workspace; by its name, or
// a parameter's key (RecordNameOf).
std::string RecordPlace(tyListKind pRepository, std::size_t pIndex, std::string_view pName);
std::string WorkspacePlace(std::size_t pIndex, std::string_view pName);
inline const std::string& RecordNameOf(const tyParameter& pRecord) { return pRecord.Key; }
template <class Rec> const std::string& RecordNameOf(const Rec& pRecord) { return pRecord.Name; }
