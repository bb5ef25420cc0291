// The element names the reader acts on.
#pragma once

#include <string_view>

enum class tyElementKind {
    Other,
    Configuration,
    Parameter,
    Landscape,
    Service,
    Memo,
    MessageServer,
    Router,
    Include,
    LDAP,
    Workspaces,
    Workspace,
    Node,
    Item
};

// Element names are matched without regard to ASCII letter case; anything
// else (closing tags, "?xml", the other containers, ...) is Other.
tyElementKind ClassifyElement(std::string_view pName);
