// Changes to a landscape as a list of record-level steps, so that one user
// action (taking records from another file, importing a spreadsheet) is one
// list that can be applied, and applied backwards, as a whole.
#pragma once

#include "model/RecordChange.h"
#include "model/uTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

// The record arrays of a landscape, by the names landscape-dump gives them.
enum class tyRepositoryKind : std::uint8_t {
    Services,
    MessageServers,
    Routers,
    LDAPS,
    Includes,
    Configuration,
    Workspaces,
};
inline constexpr std::size_t kRepositoryKindCount = 7;

std::string_view RepositoryName(tyRepositoryKind pKind);
// False for a name that is none of RepositoryName's (letter case counts).
bool RepositoryFromName(std::string_view pName, tyRepositoryKind& pKind);

using tyAnyRecord = std::variant<tyService, tyMessageServer, tyRouter, tyLDAP, tyInclude, tyParameter, tyWorkspace>;

// One step: with Old and New, the record at Index is replaced; with New only,
// New is inserted at Index (the array's size appends); with Old only, the
// record at Index is removed. The record's alternative must be the one of
// Repository.
struct tyRecordStep {
    tyRepositoryKind Repository = tyRepositoryKind::Services;
    std::int32_t Index = 0;
    std::optional<tyAnyRecord> Old;
    std::optional<tyAnyRecord> New;
};
using tyRecordSteps = std::vector<tyRecordStep>;

// Applies the steps in order. Raises std::out_of_range for an index outside
// the array (or past its end for an insertion) and std::bad_variant_access
// for a record of the wrong kind; steps before the failing one stay applied.
void ApplyRecordChanges(tyLandscape& pLandscape, const tyRecordSteps& pChanges);

// The steps that undo pChanges: each step inverted, in reverse order.
tyRecordSteps InverseOf(const tyRecordSteps& pChanges);

// The steps of every repository but Workspaces as changes of the editor's
// history, in their order (workspace steps change trees, which the history
// keeps as steps of their own).
std::vector<tyRecordChange> RecordChangesOf(const tyRecordSteps& pSteps);

// Calls pDo with the array of pKind (a std::vector of its record type).
template <class L, class F> decltype(auto) WithRepository(L& pLandscape, tyRepositoryKind pKind, F&& pDo)
{
    switch (pKind) {
    case tyRepositoryKind::Services:
        return pDo(pLandscape.Services);
    case tyRepositoryKind::MessageServers:
        return pDo(pLandscape.MessageServers);
    case tyRepositoryKind::Routers:
        return pDo(pLandscape.Routers);
    case tyRepositoryKind::LDAPS:
        return pDo(pLandscape.LDAPS);
    case tyRepositoryKind::Includes:
        return pDo(pLandscape.Includes);
    case tyRepositoryKind::Configuration:
        return pDo(pLandscape.Configuration);
    case tyRepositoryKind::Workspaces:
        break;
    }
    return pDo(pLandscape.Workspaces);
}
