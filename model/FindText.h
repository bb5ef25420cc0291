// Finding a text in a landscape: every present field of every record of
// every repository, the header fields and the workspace trees, letter case
// ignored (ASCII letters and the Latin-1 letters of UTF-8 text). Numbers are
// searched in their decimal form, service and canvas types in their text
// form.
#pragma once

#include "model/uTypes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class tyFindPlace { Header, Workspace, Service, MessageServer, Router, LDAP, Include, Parameter };

struct tyFindHit {
    tyFindPlace Place = tyFindPlace::Header;
    // The record's index in its array (repositories), or 0.
    std::size_t Index = 0;
    // A workspace tree node: the rows from the workspace down to the node,
    // folders before items under each parent, as the tree shows them.
    std::vector<int> TreePath;
    std::string Record;  // the record's name (or key, URL), for the list
    std::string Field;   // the field's name as landscape-dump gives it
    std::string Context; // the text around the match
};

struct tyFindResult {
    std::vector<tyFindHit> Hits;
    bool Truncated = false; // more than the limit matched
};

// At most pLimit hits, in the order of the pages: workspaces, message
// servers, routers, LDAP, includes, configuration, header, then services.
// An empty text finds nothing.
tyFindResult FindInLandscape(const tyLandscape& pLandscape, std::string_view pText, std::size_t pLimit = 1000);

// The position of pNeedle in pText, letter case ignored as above, or npos.
std::size_t FindIgnoringCase(std::string_view pText, std::string_view pNeedle);
