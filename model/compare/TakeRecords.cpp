/*
 * Plans which records to take from the other landscape into this one. PlanTake passes each
 * selected difference to tyTaker::Take, then TakeReferences takes the records that the taken ones
 * refer to by UUID, level after level. Each taken record becomes a change that either replaces a
 * record at its index here, keeping that record's Origin, or is appended after the existing
 * records and the ones already added. FHolders lets the taker refuse a record whose UUID another
 * record here already holds, and FTaken keeps any record of the other landscape from being taken
 * twice. A workspace is merged into its partner through tyLandscapeMerger with preference Last.
 */
#include "model/compare/TakeRecords.h"

#include "model/AsciiCase.h"
#include "model/compare/MergeLandscapes.h"

#include <array>
#include <deque>
#include <type_traits>
#include <set>
#include <unordered_map>

namespace {

std::string Lower(std::string_view pText)
{
    // UUID keys are lower-cased so that lookups ignore ASCII case, as EqualsIgnoringAsciiCase
    // does.
    std::string lText(pText);
    for (char& c : lText)
        c = LowerAscii(c);
    return lText;
}

std::string_view Noun(tyRepositoryKind pRepository)
{
    switch (pRepository) {
    case tyRepositoryKind::Services:
        return "service";
    case tyRepositoryKind::MessageServers:
        return "message server";
    case tyRepositoryKind::Routers:
        return "router";
    case tyRepositoryKind::LDAPS:
        return "LDAP entry";
    case tyRepositoryKind::Includes:
        return "include";
    case tyRepositoryKind::Configuration:
        return "parameter";
    case tyRepositoryKind::Workspaces:
        // Workspaces, and any value outside the listed cases, fall through to "workspace".
        break;
    }
    return "workspace";
}

// The array of records of kind Rec.
template <class Rec> const std::vector<Rec>& ArrayOf(const tyLandscape& pLandscape)
{
    if constexpr (std::is_same_v<Rec, tyService>)
        return pLandscape.Services;
    else if constexpr (std::is_same_v<Rec, tyMessageServer>)
        return pLandscape.MessageServers;
    else if constexpr (std::is_same_v<Rec, tyRouter>)
        return pLandscape.Routers;
    else if constexpr (std::is_same_v<Rec, tyLDAP>)
        return pLandscape.LDAPS;
    else if constexpr (std::is_same_v<Rec, tyInclude>)
        return pLandscape.Includes;
    else if constexpr (std::is_same_v<Rec, tyParameter>)
        return pLandscape.Configuration;
    else
        return pLandscape.Workspaces;
}

struct tyHolder {
    tyRepositoryKind Repository;
    std::int32_t Index; // in this landscape; -1 for one being taken
    std::string Name;
};

std::string Named(tyRepositoryKind pRepository, std::string_view pName, std::string_view pUUID)
{
    std::string lText(Noun(pRepository));
    // For example Named(Routers, "R1", "abc") gives: router "R1" (abc).
    lText.append(" \"").append(pName).append("\" (").append(pUUID).append(")");
    return lText;
}

class tyTaker {
  public:
    tyTaker(const tyLandscape& pThis, const tyLandscape& pOther) : FThis(pThis), FOther(pOther)
    {
        // Only these four arrays are indexed, so a UUID clash can only be found with their records
        // or with records already taken.
        IndexHolders(tyRepositoryKind::Services, pThis.Services);
        IndexHolders(tyRepositoryKind::MessageServers, pThis.MessageServers);
        IndexHolders(tyRepositoryKind::Routers, pThis.Routers);
        IndexHolders(tyRepositoryKind::LDAPS, pThis.LDAPS);
    }

    void Take(const tyDifference& pDifference)
    {
        // Header differences (no repository) and records that are only here are not taken.
        if (!pDifference.Repository || pDifference.Kind == tyDifferenceKind::Removed)
            return;
        if (*pDifference.Repository == tyRepositoryKind::Workspaces) {
            TakeWorkspace(pDifference.OtherIndex);
            return;
        }
        WithRepository(FOther, *pDifference.Repository, [&](const auto& pArray) {
            // For an Added difference ThisIndex is -1 and the record is appended; for a Changed
            // one it replaces the record at ThisIndex.
            TakeRecord(*pDifference.Repository, pArray, pDifference.OtherIndex, pDifference.ThisIndex, nullptr);
        });
    }

    // Takes what the records taken so far refer to, and what those refer to.
    void TakeReferences()
    {
        // A queue: TakeRecord can push further references while it is drained, so references are
        // followed breadth-first until none are left.
        while (!FPending.empty()) {
            const tyReference lReference = FPending.front();
            FPending.pop_front();
            // A UUID already held here, or by a record already taken, needs nothing taken.
            if (FHolders.contains(Lower(lReference.UUID)))
                continue;
            WithRepository(FOther, lReference.Repository, [&](const auto& pArray) {
                for (std::size_t i = 0; i < pArray.size(); ++i)
                    if constexpr (requires { pArray[i].UUID; })
                        if (pArray[i].hasUUID && EqualsIgnoringAsciiCase(pArray[i].UUID, lReference.UUID)) {
                            TakeRecord(lReference.Repository, pArray, static_cast<std::int32_t>(i), -1,
                                       &lReference.By);
                            // Only one record is taken per reference; a UUID that matches no
                            // record of the other landscape is dropped without a note.
                            return;
                        }
            });
        }
    }

    tyTakePlan Plan;

  private:
    struct tyReference {
        tyRepositoryKind Repository;
        std::string UUID;
        std::string By; // the record that refers, as named in sentences
    };

    template <class Rec> void IndexHolders(tyRepositoryKind pRepository, const std::vector<Rec>& pRecords)
    {
        // try_emplace keeps the first record when several share a UUID.
        for (std::size_t i = 0; i < pRecords.size(); ++i)
            if (pRecords[i].hasUUID && !pRecords[i].UUID.empty())
                FHolders.try_emplace(Lower(pRecords[i].UUID),
                                     tyHolder{pRepository, static_cast<std::int32_t>(i), pRecords[i].Name});
    }

    // False, with the refusal noted, when another record here holds pRecord's UUID.
    template <class Rec>
    bool UuidFree(tyRepositoryKind pRepository, const Rec& pRecord, std::int32_t pReplaced)
    {
        if constexpr (requires { pRecord.UUID; }) {
            // A record without a UUID can never clash.
            if (!pRecord.hasUUID || pRecord.UUID.empty())
                return true;
            const auto lAt = FHolders.find(Lower(pRecord.UUID));
            // The UUID is free when nobody holds it, or when the holder is the very record being
            // replaced. pReplaced >= 0 is needed because taken records are held with Index -1: a
            // second new record with the same UUID would otherwise match that holder and pass.
            if (lAt == FHolders.end() || (lAt->second.Repository == pRepository && lAt->second.Index == pReplaced &&
                                          pReplaced >= 0))
                return true;
            Plan.Refused.push_back("Not taken: " + Named(pRepository, pRecord.Name, pRecord.UUID) +
                                   " of the other file has the UUID of " +
                                   Named(lAt->second.Repository, lAt->second.Name, pRecord.UUID) + " here");
            return false;
        }
        return true;
    }

    void Refer(tyRepositoryKind pRepository, bool pSet, const std::string& pUUID, const std::string& pBy)
    {
        // Only references that are flagged and not empty are queued.
        if (pSet && !pUUID.empty())
            FPending.push_back({pRepository, pUUID, pBy});
    }

    template <class Rec> void NoteReferences(tyRepositoryKind pRepository, const Rec& pRecord)
    {
        // Services and message servers refer to other records by UUID; every other kind refers to
        // nothing.
        if constexpr (std::is_same_v<Rec, tyService>) {
            const std::string lBy = Named(pRepository, pRecord.Name, pRecord.UUID);
            Refer(tyRepositoryKind::MessageServers, pRecord.hasMSID, pRecord.MSID, lBy);
            Refer(tyRepositoryKind::Routers, pRecord.hasRouterID, pRecord.RouterID, lBy);
            Refer(tyRepositoryKind::Services, pRecord.hasSAPGuiID, pRecord.SAPGuiID, lBy);
            Refer(tyRepositoryKind::Services, pRecord.hasLink, pRecord.Link, lBy);
        } else if constexpr (std::is_same_v<Rec, tyMessageServer>) {
            const std::string lBy = Named(pRepository, pRecord.Name, pRecord.UUID);
            Refer(tyRepositoryKind::Routers, pRecord.hasRouterID, pRecord.RouterID, lBy);
            Refer(tyRepositoryKind::LDAPS, pRecord.hasLdapID, pRecord.LdapID, lBy);
        }
    }

    template <class Folder> void NoteEntries(const Folder& pFolder, const std::string& pBy)
    {
        // Every entry anywhere in the tree refers to a service by its ServiceID.
        for (const tyItem& lItem : pFolder.Item)
            Refer(tyRepositoryKind::Services, lItem.hasServiceID, lItem.ServiceID, pBy);
        for (const tyNode& lNode : pFolder.Node)
            NoteEntries(lNode, pBy);
    }

    template <class Rec>
    void TakeRecord(tyRepositoryKind pRepository, const std::vector<Rec>& pOtherArray, std::int32_t pOtherIndex,
                    std::int32_t pThisIndex, const std::string* pReferredBy)
    {
        // An index out of range takes nothing.
        if (pOtherIndex < 0 || static_cast<std::size_t>(pOtherIndex) >= pOtherArray.size())
            return;
        const auto lKey = std::make_pair(pRepository, pOtherIndex);
        // The record is marked before the UUID check, so a refused record is not tried again when
        // it is selected or referred to once more.
        if (!FTaken.insert(lKey).second)
            return;
        // The record is copied so that its Origin can be set without changing the other landscape.
        Rec lRecord = pOtherArray[static_cast<std::size_t>(pOtherIndex)];
        if (!UuidFree(pRepository, lRecord, pThisIndex))
            return;
        const std::vector<Rec>& lThisArray = ArrayOf<Rec>(FThis);
        if (pThisIndex >= 0) {
            const Rec& lOld = lThisArray[static_cast<std::size_t>(pThisIndex)];
            // The replacement keeps the Origin of the record it replaces.
            lRecord.Origin = lOld.Origin;
            Plan.Changes.push_back({pRepository, pThisIndex, tyAnyRecord(lOld), tyAnyRecord(lRecord)});
        } else {
            ForgetOrigins(lRecord);
            auto& lAdded = FAdded[static_cast<std::size_t>(pRepository)];
            // New records are numbered after the existing ones and the ones already added: with 5
            // services here and 2 taken as new, the next one gets index 7.
            const auto lIndex = static_cast<std::int32_t>(lThisArray.size() + lAdded);
            Plan.Changes.push_back({pRepository, lIndex, std::nullopt, tyAnyRecord(lRecord)});
            ++lAdded;
        }
        if constexpr (requires { lRecord.UUID; })
            if (lRecord.hasUUID && !lRecord.UUID.empty()) {
                // Holding the UUID with Index -1 makes UuidFree refuse a later record with the
                // same UUID, and makes TakeReferences skip references to it.
                FHolders.try_emplace(Lower(lRecord.UUID), tyHolder{pRepository, -1, lRecord.Name});
                // Only a record taken because of a reference is reported as also taken.
                if (pReferredBy)
                    Plan.AlsoTaken.push_back("Also taken: " + Named(pRepository, lRecord.Name, lRecord.UUID) +
                                             ", which " + *pReferredBy + " refers to");
            }
        // A replacing record queues its references just as a new one does.
        NoteReferences(pRepository, lRecord);
    }

    void TakeWorkspace(std::int32_t pOtherIndex)
    {
        if (pOtherIndex < 0 || static_cast<std::size_t>(pOtherIndex) >= FOther.Workspaces.size() ||
            !FTaken.insert({tyRepositoryKind::Workspaces, pOtherIndex}).second)
            return;
        const tyWorkspace& lOther = FOther.Workspaces[static_cast<std::size_t>(pOtherIndex)];
        // The single other workspace is matched against this landscape's workspaces; lPartner[0]
        // is its partner's index, or -1.
        const std::vector<std::int32_t> lPartner = MatchRecords(FThis.Workspaces, tyWorkspaces{lOther});
        // lInto holds only the partner, or nothing; with preference Last the other's fields win,
        // and without a partner the merger appends the other workspace with its Origins cleared.
        tyLandscape lInto;
        if (lPartner[0] >= 0)
            lInto.Workspaces.push_back(FThis.Workspaces[static_cast<std::size_t>(lPartner[0])]);
        tyLandscape lFrom;
        lFrom.Workspaces.push_back(lOther);
        tyLandscapeMerger lMerger(std::move(lInto), tyMergePreference::Last);
        lMerger.Add(lFrom);
        // The merged result always holds exactly one workspace: the partner, or the appended copy.
        const tyWorkspace& lMerged = lMerger.Result().Workspaces.front();
        if (lPartner[0] >= 0) {
            Plan.Changes.push_back({tyRepositoryKind::Workspaces, lPartner[0],
                                    tyAnyRecord(FThis.Workspaces[static_cast<std::size_t>(lPartner[0])]),
                                    tyAnyRecord(lMerged)});
        } else {
            auto& lAdded = FAdded[static_cast<std::size_t>(tyRepositoryKind::Workspaces)];
            Plan.Changes.push_back({tyRepositoryKind::Workspaces,
                                    static_cast<std::int32_t>(FThis.Workspaces.size() + lAdded), std::nullopt,
                                    tyAnyRecord(lMerged)});
            ++lAdded;
        }
        // Every service that the merged workspace's entries refer to is queued, named after the
        // workspace.
        NoteEntries(lMerged, "workspace \"" + lMerged.Name + "\"");
    }

    const tyLandscape& FThis;
    const tyLandscape& FOther;
    // Holds the records here that have a UUID, plus the records taken, which have Index -1.
    std::unordered_map<std::string, tyHolder> FHolders; // lower-case UUID -> its record here
    // Keys are the repository and the record's index in the other landscape.
    std::set<std::pair<tyRepositoryKind, std::int32_t>> FTaken;
    // Per repository, the number of records taken as new, used to number the next one.
    std::array<std::size_t, kRepositoryKindCount> FAdded{};
    std::deque<tyReference> FPending;
};

} // namespace

tyTakePlan PlanTake(const tyLandscape& pThis, const tyLandscape& pOther, const std::vector<tyDifference>& pSelected)
{
    tyTaker lTaker(pThis, pOther);
    // Selected differences are taken before any reference, so a record that is both selected and
    // referred to is taken for its selection, with its index here when it has one.
    for (const tyDifference& lDifference : pSelected)
        lTaker.Take(lDifference);
    lTaker.TakeReferences();
    return std::move(lTaker.Plan);
}
