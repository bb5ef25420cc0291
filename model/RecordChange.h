// Changes of a landscape told record by record, so that a change can be made,
// taken back and made again without keeping a copy of the landscape: each
// change holds only the record as it was and as it becomes.
//
// A tyRecordChange names a repository (not Workspaces: their trees change
// through steps of their own) and an index in its array:
// - Old and New both set: the record at Index is replaced (an edit);
// - only New set: New is inserted at Index (an insert, a copy, an import);
// - only Old set: the record at Index, equal to Old, is removed.
// A list of changes is applied in its order and taken back in the reverse
// order, so each index is read in the state that the changes before it left.
#pragma once

#include "model/Repository.h"
#include "model/uTypes.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>


using tyRecordValue = std::variant<tyService, tyMessageServer, tyRouter, tyLDAP, tyInclude, tyParameter>;

struct tyRecordChange {
    tyRepository Repository = tyRepository::Services;
    std::size_t Index = 0;
    std::optional<tyRecordValue> Old; // none: New is inserted at Index
    std::optional<tyRecordValue> New; // none: the record at Index is removed
};

// The fields of the landscape's root element.
struct tyHeader {
    std::string Generator;
    bool hasGenerator = false;
    std::string Localization;
    bool hasLocalization = false;
    std::string Origin;
    bool hasOrigin = false;
    std::string Updated;
    bool hasUpdated = false;
    std::int32_t Version = 0;
    bool hasVersion = false;

    bool operator==(const tyHeader&) const = default;
};

tyHeader HeaderOf(const tyLandscape& pLandscape);
void SetHeader(tyLandscape& pLandscape, const tyHeader& pHeader);

// The repository a record kind lives in.
template <class Record> constexpr tyRepository RepositoryOf();
template <> constexpr tyRepository RepositoryOf<tyService>() { return tyRepository::Services; }
template <> constexpr tyRepository RepositoryOf<tyMessageServer>() { return tyRepository::MessageServers; }
template <> constexpr tyRepository RepositoryOf<tyRouter>() { return tyRepository::Routers; }
template <> constexpr tyRepository RepositoryOf<tyLDAP>() { return tyRepository::LDAPS; }
template <> constexpr tyRepository RepositoryOf<tyInclude>() { return tyRepository::Includes; }
template <> constexpr tyRepository RepositoryOf<tyParameter>() { return tyRepository::Configuration; }

// Shorthands for the three shapes of a change.
template <class Record> tyRecordChange EditChange(std::size_t pIndex, Record pOld, Record pNew)
{
    return {RepositoryOf<Record>(), pIndex, tyRecordValue(std::move(pOld)), tyRecordValue(std::move(pNew))};
}
template <class Record> tyRecordChange InsertChange(std::size_t pIndex, Record pNew)
{
    return {RepositoryOf<Record>(), pIndex, std::nullopt, tyRecordValue(std::move(pNew))};
}
template <class Record> tyRecordChange RemoveChange(std::size_t pIndex, Record pOld)
{
    return {RepositoryOf<Record>(), pIndex, tyRecordValue(std::move(pOld)), std::nullopt};
}

// Raised when a change does not fit the landscape: an index past the end, a
// record of another kind than its repository, or neither Old nor New.
class tyChangeError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Makes the change (pForward) or takes it back. Checks first, so a change
// that does not fit leaves the landscape as it was.
void ApplyRecordChange(tyLandscape& pLandscape, const tyRecordChange& pChange, bool pForward);

// Checks that every change of the list fits, in order, before the first is
// made; raises tyChangeError naming the first that does not.
void CheckRecordChanges(const tyLandscape& pLandscape, const std::vector<tyRecordChange>& pChanges);
// The list in its order, or taken back in reverse order.
void ApplyRecordChanges(tyLandscape& pLandscape, const std::vector<tyRecordChange>& pChanges, bool pForward);
