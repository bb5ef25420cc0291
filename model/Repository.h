// The repositories of a landscape, in the order of the main window's pages
// and of the verification's findings.
#pragma once

#include <cstdint>

enum class tyRepository : std::uint8_t {
    Workspaces,
    Services,
    MessageServers,
    Routers,
    LDAPS,
    Includes,
    Configuration,
};
