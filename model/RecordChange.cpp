/*
 * Makes, takes back and checks record-level changes of a landscape. Every change is first tested
 * by SizeAfter against the size of its array: the kind of its records, that it holds at least one
 * record, and that its index fits. Only then does Apply<Record> insert, erase or overwrite in the
 * matching vector. For a list, Check replays only the array sizes in a table per repository, in
 * list order forward and reversed backward, so each change is tested against the sizes the changes
 * before it leave, and the whole list is tested before the landscape is touched. HeaderOf and
 * SetHeader copy the root element's fields to and from tyHeader.
 */
#include "model/RecordChange.h"

#include <array>
#include <iterator>

namespace {

// Only these six specializations are defined, so asking for the array of any other type fails at
// link time.
template <class Record> std::vector<Record>& ArrayOf(tyLandscape& pLandscape);
template <> tyServices& ArrayOf<tyService>(tyLandscape& pLandscape) { return pLandscape.Services; }
template <> tyMessageServers& ArrayOf<tyMessageServer>(tyLandscape& pLandscape) { return pLandscape.MessageServers; }
template <> tyRouters& ArrayOf<tyRouter>(tyLandscape& pLandscape) { return pLandscape.Routers; }
template <> tyLDAPS& ArrayOf<tyLDAP>(tyLandscape& pLandscape) { return pLandscape.LDAPS; }
template <> tyIncludes& ArrayOf<tyInclude>(tyLandscape& pLandscape) { return pLandscape.Includes; }
template <> tyConfiguration& ArrayOf<tyParameter>(tyLandscape& pLandscape) { return pLandscape.Configuration; }

// Workspaces has no flat record array here, so it falls through to the throw, and so does any
// value outside the enum.
std::size_t SizeOf(const tyLandscape& pLandscape, tyRepository pRepository)
{
    switch (pRepository) {
    case tyRepository::Services: return pLandscape.Services.size();
    case tyRepository::MessageServers: return pLandscape.MessageServers.size();
    case tyRepository::Routers: return pLandscape.Routers.size();
    case tyRepository::LDAPS: return pLandscape.LDAPS.size();
    case tyRepository::Includes: return pLandscape.Includes.size();
    case tyRepository::Configuration: return pLandscape.Configuration.size();
    case tyRepository::Workspaces: break;
    }
    throw tyChangeError("a record change names no repository of records");
}

// An absent value fits every repository; a present one must be the alternative whose RepositoryOf
// equals the change's repository, so a tyRouter in a Services change does not fit.
bool KindFits(const tyRecordChange& pChange, const std::optional<tyRecordValue>& pValue)
{
    return !pValue || std::visit([&](const auto& pRecord) {
        return RepositoryOf<std::decay_t<decltype(pRecord)>>() == pChange.Repository;
    }, *pValue);
}

// Whether the change fits an array of pSize records, and the size after it.
std::size_t SizeAfter(const tyRecordChange& pChange, bool pForward, std::size_t pSize)
{
    // Backward, Old and New swap roles, so taking back an insert is checked as a removal. An
    // insert may sit at pSize (an append); an edit or a removal needs Index < pSize. For example,
    // with 3 records, inserting at 3 forward gives 4; taking it back needs 3 < 4 and gives 3
    // again.
    if (!KindFits(pChange, pChange.Old) || !KindFits(pChange, pChange.New))
        throw tyChangeError("a record change holds a record of another kind than its repository");
    const std::optional<tyRecordValue>& lFrom = pForward ? pChange.Old : pChange.New;
    const std::optional<tyRecordValue>& lTo = pForward ? pChange.New : pChange.Old;
    if (!lFrom && !lTo)
        throw tyChangeError("a record change holds no record");
    if (!lFrom) {
        if (pChange.Index > pSize)
            throw tyChangeError("a record is to be inserted past the end of its list");
        return pSize + 1;
    }
    if (pChange.Index >= pSize)
        throw tyChangeError("a record change names an index past the end of its list");
    return lTo ? pSize : pSize - 1;
}

template <class Record> void Apply(tyLandscape& pLandscape, const tyRecordChange& pChange, bool pForward)
{
    std::vector<Record>& lRecords = ArrayOf<Record>(pLandscape);
    const std::optional<tyRecordValue>& lFrom = pForward ? pChange.Old : pChange.New;
    const std::optional<tyRecordValue>& lTo = pForward ? pChange.New : pChange.Old;
    // The index was checked by SizeAfter before this is called, so lAt lies between begin and end,
    // and end is reached only for an insert.
    const auto lAt = lRecords.begin() + static_cast<std::ptrdiff_t>(pChange.Index);
    if (!lFrom)
        lRecords.insert(lAt, std::get<Record>(*lTo));
    else if (!lTo)
        lRecords.erase(lAt);
    else
        *lAt = std::get<Record>(*lTo);
}

void Check(const tyLandscape& pLandscape, const std::vector<tyRecordChange>& pChanges, bool pForward)
{
    // The arrays are indexed by the tyRepository value. A repository's size is read from the
    // landscape the first time a change names it and is only tracked after that, so nothing is
    // modified. Workspaces passes the bound but makes SizeOf throw.
    std::array<std::size_t, 7> lSizes{};
    std::array<bool, 7> lKnown{};
    auto lStep = [&](const tyRecordChange& pChange) {
        const auto lRepo = static_cast<std::size_t>(pChange.Repository);
        if (lRepo >= lSizes.size())
            throw tyChangeError("a record change names no repository of records");
        if (!lKnown[lRepo]) {
            lSizes[lRepo] = SizeOf(pLandscape, pChange.Repository);
            lKnown[lRepo] = true;
        }
        lSizes[lRepo] = SizeAfter(pChange, pForward, lSizes[lRepo]);
    };
    // Backward walks the list from its end, the order in which ApplyRecordChanges takes changes
    // back.
    if (pForward)
        for (const tyRecordChange& lChange : pChanges)
            lStep(lChange);
    else
        for (auto i = pChanges.rbegin(); i != pChanges.rend(); ++i)
            lStep(*i);
}

} // namespace

// The values follow tyHeader's member order, each value before its has-flag.
tyHeader HeaderOf(const tyLandscape& pLandscape)
{
    return {pLandscape.Generator, pLandscape.hasGenerator, pLandscape.Localization, pLandscape.hasLocalization,
            pLandscape.Origin,    pLandscape.hasOrigin,    pLandscape.Updated,      pLandscape.hasUpdated,
            pLandscape.Version,   pLandscape.hasVersion};
}

void SetHeader(tyLandscape& pLandscape, const tyHeader& pHeader)
{
    pLandscape.Generator = pHeader.Generator;
    pLandscape.hasGenerator = pHeader.hasGenerator;
    pLandscape.Localization = pHeader.Localization;
    pLandscape.hasLocalization = pHeader.hasLocalization;
    pLandscape.Origin = pHeader.Origin;
    pLandscape.hasOrigin = pHeader.hasOrigin;
    pLandscape.Updated = pHeader.Updated;
    pLandscape.hasUpdated = pHeader.hasUpdated;
    pLandscape.Version = pHeader.Version;
    pLandscape.hasVersion = pHeader.hasVersion;
}

void ApplyRecordChange(tyLandscape& pLandscape, const tyRecordChange& pChange, bool pForward)
{
    // The returned size is not used: the call is there to raise tyChangeError before the array is
    // modified.
    SizeAfter(pChange, pForward, SizeOf(pLandscape, pChange.Repository));
    switch (pChange.Repository) {
    case tyRepository::Services: Apply<tyService>(pLandscape, pChange, pForward); break;
    case tyRepository::MessageServers: Apply<tyMessageServer>(pLandscape, pChange, pForward); break;
    case tyRepository::Routers: Apply<tyRouter>(pLandscape, pChange, pForward); break;
    case tyRepository::LDAPS: Apply<tyLDAP>(pLandscape, pChange, pForward); break;
    case tyRepository::Includes: Apply<tyInclude>(pLandscape, pChange, pForward); break;
    case tyRepository::Configuration: Apply<tyParameter>(pLandscape, pChange, pForward); break;
    case tyRepository::Workspaces: break;
    }
}

void CheckRecordChanges(const tyLandscape& pLandscape, const std::vector<tyRecordChange>& pChanges)
{
    Check(pLandscape, pChanges, true);
}

void ApplyRecordChanges(tyLandscape& pLandscape, const std::vector<tyRecordChange>& pChanges, bool pForward)
{
    // The whole list is checked before the first change is made, so a list that does not fit
    // leaves the landscape as it was. Each ApplyRecordChange then checks again against the live
    // array.
    Check(pLandscape, pChanges, pForward);
    if (pForward)
        for (const tyRecordChange& lChange : pChanges)
            ApplyRecordChange(pLandscape, lChange, true);
    else
        for (auto i = pChanges.rbegin(); i != pChanges.rend(); ++i)
            ApplyRecordChange(pLandscape, *i, false);
}
