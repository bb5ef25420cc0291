// Which record of an edited landscape is which record of the original, for a
// landscape that comes from outside (a JSON file) and carries no Origin.
#pragma once

#include "model/uTypes.h"

// Sets the Origin of every record of pEdited's flat arrays to the index of its
// record in pOriginal, or -1 for a new one: first by UUID (where the record
// has one), then an unchanged record by its equal, then a record without UUID
// by its position among the records without UUID that are left. Workspaces,
// folders and entries likewise: by UUID, else by their place under a matched
// parent.
void MatchOrigins(const tyLandscape& pOriginal, tyLandscape& pEdited);
