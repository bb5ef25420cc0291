// What in a landscape refers to one service by its UUID: the items of the
// workspace trees (their ServiceID) and other services (a NWBC or Fiori
// service's SAP GUI connection, a reference's link). The services window
// names these counts before it removes a service.
#pragma once

#include "model/uTypes.h"

#include <cstddef>

struct tyServiceReferences {
    std::size_t Items = 0;    // workspace items, at any depth of any workspace
    std::size_t Services = 0; // other services; one that refers twice counts once
};

// The references to pServices[pIndex]. A service without a UUID (absent or
// empty) has none; an index outside the array gives none.
tyServiceReferences CountServiceReferences(const tyLandscape& pLandscape, std::size_t pIndex);
