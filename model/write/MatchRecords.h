// Which record of an edited landscape is which record of the original, for a
// landscape that comes from outside (a JSON file) and carries no Origin.
#pragma once

#include "model/uTypes.h"

// Sets the Origin of every record of pEdited's flat arrays to the index of its
// record in pOriginal, or -1 for a new one, in three passes:
//  1. by UUID, where the record has one;
//  2. an unchanged record by its equal;
//  3. by similarity: a record left without a UUID, or with a UUID that no
//     original has (a UUID edited by hand), takes the original left that
//     agrees with it on the most fields (set in both, same value), provided
//     they agree on at least half of the fields either one has set and on one
//     at least; otherwise it is new and the original's element is removed. An
//     original whose UUID an edited record still holds is never taken so. On
//     equal agreement the original nearest after the previous record's wins,
//     going round to the start, so order is kept; only the first 32 originals
//     left from there are looked at, which keeps a file of records all edited
//     linear.
// Workspaces, folders and entries: by UUID, else by their place under a
// matched parent; one whose UUID no original has takes the free one under a
// matched parent that agrees with it as in pass 3 (from its own place on,
// among 32 at most).
void MatchOrigins(const tyLandscape& pOriginal, tyLandscape& pEdited);
