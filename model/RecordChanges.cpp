/*
 * Applies lists of tyRecordStep to a landscape's arrays, builds the list that undoes them, maps
 * repository kinds to and from names, and turns steps into the history's tyRecordChange values.
 * ApplyRecordChanges sends each step through WithRepository to ApplyOne, which checks the bounds
 * and then inserts, replaces or erases. Nothing is checked ahead, so steps before a failing one
 * stay made. InverseOf reverses the list and swaps Old and New in each step, so applying its
 * result after the original restores the arrays.
 */
#include "model/RecordChanges.h"

#include <type_traits>

#include <array>
#include <stdexcept>
#include <string>

namespace {

// These are indexed by the value of tyRepositoryKind, and RepositoryFromName compares them
// exactly.
constexpr std::array<std::string_view, kRepositoryKindCount> kNames = {
    "Services", "MessageServers", "Routers", "LDAPS", "Includes", "Configuration", "Workspaces",
};

template <class Rec> void ApplyOne(std::vector<Rec>& pArray, const tyRecordStep& pChange)
{
    const auto lIndex = static_cast<std::size_t>(pChange.Index);
    const bool lInsert = !pChange.Old.has_value();
    // A negative index is refused before the cast matters. An insert may be at the array's size; a
    // replacement or removal may not. With 2 records, inserting at 2 appends, while removing at 2
    // throws.
    if (pChange.Index < 0 || lIndex > pArray.size() || (!lInsert && lIndex == pArray.size()))
        throw std::out_of_range("record change at index " + std::to_string(pChange.Index) + " of " +
                                std::string(RepositoryName(pChange.Repository)));
    if (lInsert) {
        // An insert step without New leaves the array unchanged.
        if (pChange.New)
            pArray.insert(pArray.begin() + pChange.Index, std::get<Rec>(*pChange.New));
    } else if (pChange.New) {
        pArray[lIndex] = std::get<Rec>(*pChange.New);
    } else {
        pArray.erase(pArray.begin() + pChange.Index);
    }
}

} // namespace

std::string_view RepositoryName(tyRepositoryKind pKind)
{
    const auto lIndex = static_cast<std::size_t>(pKind);
    return lIndex < kNames.size() ? kNames[lIndex] : std::string_view("?");
}

bool RepositoryFromName(std::string_view pName, tyRepositoryKind& pKind)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == pName) {
            pKind = static_cast<tyRepositoryKind>(i);
            return true;
        }
    return false;
}

void ApplyRecordChanges(tyLandscape& pLandscape, const tyRecordSteps& pChanges)
{
    for (const tyRecordStep& lChange : pChanges)
        WithRepository(pLandscape, lChange.Repository, [&](auto& pArray) { ApplyOne(pArray, lChange); });
}

tyRecordSteps InverseOf(const tyRecordSteps& pChanges)
{
    // For example, [insert A at 0, edit 0 from A to B] becomes [edit 0 from B to A, remove 0 with
    // Old A].
    tyRecordSteps lInverse(pChanges.rbegin(), pChanges.rend());
    for (tyRecordStep& lChange : lInverse)
        std::swap(lChange.Old, lChange.New);
    return lInverse;
}

namespace {

tyRepository HistoryRepository(tyRepositoryKind pKind)
{
    switch (pKind) {
    case tyRepositoryKind::Services:
        return tyRepository::Services;
    case tyRepositoryKind::MessageServers:
        return tyRepository::MessageServers;
    case tyRepositoryKind::Routers:
        return tyRepository::Routers;
    case tyRepositoryKind::LDAPS:
        return tyRepository::LDAPS;
    case tyRepositoryKind::Includes:
        return tyRepository::Includes;
    case tyRepositoryKind::Configuration:
        return tyRepository::Configuration;
    case tyRepositoryKind::Workspaces:
        break;
    }
    return tyRepository::Workspaces;
}

// tyRecordValue has no workspace alternative, so a workspace record becomes no value.
std::optional<tyRecordValue> HistoryValue(const std::optional<tyAnyRecord>& pRecord)
{
    if (!pRecord)
        return std::nullopt;
    return std::visit(
        [](const auto& pValue) -> std::optional<tyRecordValue> {
            if constexpr (std::is_same_v<std::decay_t<decltype(pValue)>, tyWorkspace>)
                return std::nullopt;
            else
                return tyRecordValue(pValue);
        },
        *pRecord);
}

} // namespace

std::vector<tyRecordChange> RecordChangesOf(const tyRecordSteps& pSteps)
{
    std::vector<tyRecordChange> lChanges;
    for (const tyRecordStep& lStep : pSteps) {
        // Workspace steps are dropped, so the result may be shorter than pSteps.
        if (lStep.Repository == tyRepositoryKind::Workspaces)
            continue;
        lChanges.push_back({HistoryRepository(lStep.Repository), static_cast<std::size_t>(lStep.Index),
                            HistoryValue(lStep.Old), HistoryValue(lStep.New)});
    }
    return lChanges;
}
