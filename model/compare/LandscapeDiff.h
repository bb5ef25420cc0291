// The differences between two landscapes, record by record: records are
// matched by UUID (parameters by key, includes by URL, records without UUID by
// name), and a matched pair that differs lists its differing fields.
//
// Workspaces are matched among workspaces; their folders and entries are
// matched among all folders and all entries of every workspace, so a folder
// moved elsewhere is one record whose "Parent" differs.
#pragma once

#include "model/RecordChanges.h"
#include "model/compare/FieldDifferences.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Added: only in the other landscape; Removed: only in this one.
enum class tyDifferenceKind : std::uint8_t { Added, Removed, Changed };

// "added", "removed", "changed".
std::string_view DifferenceKindName(tyDifferenceKind pKind);

// What a difference is about within its repository.
enum class tyTreePart : std::uint8_t { Record, Folder, Entry };

struct tyDifference {
    tyDifferenceKind Kind = tyDifferenceKind::Changed;
    // The header fields of the landscape element have no repository.
    std::optional<tyRepositoryKind> Repository;
    tyTreePart Part = tyTreePart::Record;
    std::string Key;  // UUID, parameter key, include URL, or the name of a record without UUID
    std::string Name; // the record's name (an entry: its service's name)
    // Index in each landscape's array; for a folder or an entry, that of its
    // workspace. -1 where the record is not in that landscape.
    std::int32_t ThisIndex = -1;
    std::int32_t OtherIndex = -1;
    std::vector<tyFieldDifference> Fields; // Changed only
};

// "Services", ..., "Workspaces", "Workspaces.Node", "Workspaces.Item", or
// "Landscape" for the header.
std::string RepositoryText(const tyDifference& pDifference);

// Differences from pThis to pOther, repository by repository in the order of
// landscape-dump (header first); within one, this landscape's records in
// order, then those only in the other. Records that share a key are paired in
// order of appearance. Empty when the landscapes are equal record for record,
// whatever the order of records within an array.
std::vector<tyDifference> CompareLandscapes(const tyLandscape& pThis, const tyLandscape& pOther);

// For each record of pOther, the index of the record of pThis it is matched
// with (see the top), or -1. Defined for the six flat record kinds and
// workspaces.
template <class Rec>
std::vector<std::int32_t> MatchRecords(const std::vector<Rec>& pThis, const std::vector<Rec>& pOther);

// The key a record is listed by: its UUID, parameter key or include URL, else
// its name.
template <class Rec> std::string DisplayKey(const Rec& pRecord);
// The name a record is listed by (a parameter: its key).
template <class Rec> std::string DisplayName(const Rec& pRecord);
