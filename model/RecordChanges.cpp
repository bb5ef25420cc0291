#include "model/RecordChanges.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr std::array<std::string_view, kRepositoryKindCount> kNames = {
    "Services", "MessageServers", "Routers", "LDAPS", "Includes", "Configuration", "Workspaces",
};

template <class Rec> void ApplyOne(std::vector<Rec>& pArray, const tyRecordChange& pChange)
{
    const auto lIndex = static_cast<std::size_t>(pChange.Index);
    const bool lInsert = !pChange.Old.has_value();
    if (pChange.Index < 0 || lIndex > pArray.size() || (!lInsert && lIndex == pArray.size()))
        throw std::out_of_range("record change at index " + std::to_string(pChange.Index) + " of " +
                                std::string(RepositoryName(pChange.Repository)));
    if (lInsert) {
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

void ApplyRecordChanges(tyLandscape& pLandscape, const tyRecordChanges& pChanges)
{
    for (const tyRecordChange& lChange : pChanges)
        WithRepository(pLandscape, lChange.Repository, [&](auto& pArray) { ApplyOne(pArray, lChange); });
}

tyRecordChanges InverseOf(const tyRecordChanges& pChanges)
{
    tyRecordChanges lInverse(pChanges.rbegin(), pChanges.rend());
    for (tyRecordChange& lChange : lInverse)
        std::swap(lChange.Old, lChange.New);
    return lInverse;
}
