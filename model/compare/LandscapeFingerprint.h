// Fingerprints of every record of a landscape, to tell whether a landscape
// still equals the one last read or saved without keeping a copy of it.
#pragma once

#include "model/uTypes.h"

#include <array>
#include <cstdint>
#include <vector>

struct tyLandscapeFingerprint {
    std::uint64_t header = 0;
    std::uint64_t workspaces = 0;
    // One per record of each flat array, with its Origin folded in: a record
    // that took another's place differs even with equal fields.
    std::array<std::vector<std::uint64_t>, 6> records;
    bool operator==(const tyLandscapeFingerprint&) const = default;
};

tyLandscapeFingerprint FingerprintOf(const tyLandscape& pLandscape);

// The entry of one record in tyLandscapeFingerprint::records.
template <class Rec> std::uint64_t RecordPrint(const Rec& pRecord);
