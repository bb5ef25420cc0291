#include "model/write/MatchRecords.h"

#include "model/compare/Fingerprint.h"
#include "model/compare/RecordCompare.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

template <class Rec> std::string_view UUIDOf(const Rec& pRecord)
{
    if constexpr (requires { pRecord.UUID; })
        return pRecord.hasUUID ? std::string_view(pRecord.UUID) : std::string_view();
    else
        return {};
}

// How many of the originals left an edited record is compared with, at most,
// when pairing by similarity: the first ones from the original after the
// previous edited record's. A record both edited and moved further than this
// among the originals left is written as a new element. A comparison stops at
// the first field that rules the candidate out, so most cost a field or two.
constexpr std::size_t kWindow = 32;

// A flagless field (tyService::Auth) counts as set when it holds anything
// but its default value.
template <class Rec, class Member> bool IsSet(const Rec& pRecord, Member pMember, bool Rec::*pFlag)
{
    using Value = std::remove_cvref_t<decltype(pRecord.*pMember)>;
    return pFlag != nullptr ? pRecord.*pFlag : !(pRecord.*pMember == Value{});
}

template <class Rec> int SetFields(const Rec& pRecord)
{
    int lCount = 0;
    VisitFieldsOf<Rec>([&](std::string_view, std::string_view, auto pMember, bool Rec::*pFlag) {
        lCount += IsSet(pRecord, pMember, pFlag) ? 1 : 0;
    });
    return lCount;
}

// The fields set in both records with the same value, and the fields set in
// either; same is -1 once it can no longer reach pNeed (pSetInEdited is the
// number of fields pEdited has set).
struct Agreement {
    int same = 0;
    int set = 0;
};

template <class Rec> Agreement Agree(const Rec& pOriginal, const Rec& pEdited, int pSetInEdited, int pNeed)
{
    Agreement lAgreement;
    int lEditedLeft = pSetInEdited;
    // Inlined, so that the fields after a candidate is ruled out cost a test
    // each rather than a call: most candidates are ruled out early.
    const auto lField = [&](std::string_view, std::string_view, auto pMember, bool Rec::*pFlag)
        __attribute__((always_inline))
    {
        if (lAgreement.same < 0)
            return;
        const bool lInOriginal = IsSet(pOriginal, pMember, pFlag);
        const bool lInEdited = IsSet(pEdited, pMember, pFlag);
        lAgreement.set += lInOriginal || lInEdited ? 1 : 0;
        if (!lInEdited)
            return;
        --lEditedLeft;
        if (lInOriginal && pOriginal.*pMember == pEdited.*pMember)
            ++lAgreement.same;
        else if (lAgreement.same + lEditedLeft < pNeed)
            lAgreement.same = -1;
    };
    VisitFieldsOf<Rec>(lField);
    return lAgreement;
}

// Two records are evidently one when they agree on at least half of the
// fields either one has set, and on one field at least.
bool Evident(Agreement pAgreement)
{
    return pAgreement.same > 0 && 2 * pAgreement.same >= pAgreement.set;
}

// A record that carries a UUID no original has may have had its UUID edited,
// or may be a new record that replaces a removed one: the systems of one
// landscape share their type, server, code pages and flags, so agreeing on
// half the fields does not tell the two apart. Its name (an entry's service)
// must be the original's too; a record renamed and given a new UUID at once
// is a new record.
template <class Rec> bool SameIdentity(const Rec& pOriginal, const Rec& pEdited)
{
    if constexpr (requires { pEdited.Name; })
        return pOriginal.hasName && pEdited.hasName && pOriginal.Name == pEdited.Name;
    else if constexpr (requires { pEdited.ServiceID; })
        return pOriginal.hasServiceID && pEdited.hasServiceID && pOriginal.ServiceID == pEdited.ServiceID;
    else
        return true;
}

// The originals not yet paired, in order: From(i) is the first at i or after
// (Size() when none), found through links that skip the taken ones.
class FreeOriginals {
  public:
    explicit FreeOriginals(const std::vector<bool>& pFree) : FNext(pFree.size() + 1)
    {
        for (std::size_t i = 0; i < pFree.size(); ++i)
            FNext[i] = pFree[i] ? i : i + 1;
        FNext[pFree.size()] = pFree.size();
    }

    std::size_t Size() const { return FNext.size() - 1; }

    std::size_t From(std::size_t pAt)
    {
        std::size_t lFree = pAt;
        while (FNext[lFree] != lFree)
            lFree = FNext[lFree];
        while (FNext[pAt] != lFree)
            pAt = std::exchange(FNext[pAt], lFree);
        return lFree;
    }

    // The first free one at pAt or after, going round to the first of all;
    // Size() when none is free.
    std::size_t AtOrAfter(std::size_t pAt)
    {
        const std::size_t lFree = From(pAt);
        return lFree < Size() ? lFree : From(0);
    }

    void Take(std::size_t pAt) { FNext[pAt] = pAt + 1; }

  private:
    std::vector<std::size_t> FNext;
};

// The records left after the UUID and equal-content passes: each edited
// record without a UUID, or with one no original has, takes the free
// original that agrees with it on the most fields, if the two are evidently
// one record. An original whose UUID an edited record still holds stays out,
// so that a record copied with its UUID never takes the element of another.
// Candidates are looked at in order from the one after the original of the
// previous edited record, going round, so that on equal agreement the order
// of the file is kept.
template <class Rec>
void PairBySimilarity(const std::vector<Rec>& pOriginal, std::vector<Rec>& pEdited, std::vector<bool>& pTaken,
                      const std::unordered_multimap<std::string_view, std::size_t>& pOriginalUUIDs)
{
    std::unordered_set<std::string_view> lEditedUUIDs;
    for (const Rec& lRecord : pEdited)
        if (!UUIDOf(lRecord).empty())
            lEditedUUIDs.insert(UUIDOf(lRecord));
    std::vector<bool> lFree(pOriginal.size());
    for (std::size_t i = 0; i < pOriginal.size(); ++i)
        lFree[i] =
            !pTaken[i] && (UUIDOf(pOriginal[i]).empty() || !lEditedUUIDs.contains(UUIDOf(pOriginal[i])));
    FreeOriginals lOriginals(lFree);

    std::size_t lAfter = 0;
    for (Rec& lRecord : pEdited) {
        if (lRecord.Origin < 0 && (UUIDOf(lRecord).empty() || !pOriginalUUIDs.contains(UUIDOf(lRecord)))) {
            const int lSet = SetFields(lRecord);
            std::size_t lBest = lOriginals.Size();
            // Evident needs half of the fields either has set, so half of this one's.
            int lNeed = std::max((lSet + 1) / 2, 1);
            const bool lNewUUID = !UUIDOf(lRecord).empty();
            const std::size_t lFirst = lOriginals.AtOrAfter(lAfter);
            std::size_t lAt = lFirst;
            for (std::size_t lSeen = 0; lAt < lOriginals.Size() && lSeen < kWindow; ++lSeen) {
                const Agreement lAgreement = Agree(pOriginal[lAt], lRecord, lSet, lNeed);
                if (lAgreement.same >= lNeed && Evident(lAgreement) &&
                    (!lNewUUID || SameIdentity(pOriginal[lAt], lRecord))) {
                    lBest = lAt;
                    lNeed = lAgreement.same + 1;
                }
                lAt = lOriginals.AtOrAfter(lAt + 1);
                if (lAt == lFirst)
                    break;
            }
            if (lBest < lOriginals.Size()) {
                pTaken[lBest] = true;
                lOriginals.Take(lBest);
                lRecord.Origin = static_cast<std::int32_t>(lBest);
            }
        }
        if (lRecord.Origin >= 0)
            lAfter = static_cast<std::size_t>(lRecord.Origin) + 1;
    }
}

template <class Rec> void Match(const std::vector<Rec>& pOriginal, std::vector<Rec>& pEdited)
{
    std::vector<bool> lTaken(pOriginal.size(), false);
    const auto lTake = [&](Rec& pRecord, std::size_t pIndex) {
        lTaken[pIndex] = true;
        pRecord.Origin = static_cast<std::int32_t>(pIndex);
    };
    for (Rec& lRecord : pEdited)
        lRecord.Origin = -1;

    std::unordered_multimap<std::string_view, std::size_t> lByUUID;
    for (std::size_t i = pOriginal.size(); i-- > 0;)
        if (!UUIDOf(pOriginal[i]).empty())
            lByUUID.emplace(UUIDOf(pOriginal[i]), i);
    // Among records that share a UUID (hand-edited files have them), an
    // equal one first, then the one nearest in position.
    for (std::size_t lAt = 0; lAt < pEdited.size(); ++lAt) {
        Rec& lRecord = pEdited[lAt];
        if (UUIDOf(lRecord).empty())
            continue;
        auto [lFirst, lLast] = lByUUID.equal_range(UUIDOf(lRecord));
        std::size_t lBest = pOriginal.size();
        std::pair<bool, std::size_t> lBestScore{true, 0};
        for (auto it = lFirst; it != lLast; ++it) {
            if (lTaken[it->second])
                continue;
            const std::size_t lDistance = it->second > lAt ? it->second - lAt : lAt - it->second;
            const std::pair<bool, std::size_t> lScore{!SameRecord(pOriginal[it->second], lRecord), lDistance};
            if (lBest == pOriginal.size() || lScore < lBestScore) {
                lBest = it->second;
                lBestScore = lScore;
            }
        }
        if (lBest < pOriginal.size())
            lTake(lRecord, lBest);
    }

    std::unordered_multimap<std::uint64_t, std::size_t> lByContent;
    for (std::size_t i = 0; i < pOriginal.size(); ++i)
        if (!lTaken[i])
            lByContent.emplace(Fingerprint(pOriginal[i]), i);
    for (Rec& lRecord : pEdited) {
        if (lRecord.Origin >= 0)
            continue;
        auto [lFirst, lLast] = lByContent.equal_range(Fingerprint(lRecord));
        std::size_t lBest = pOriginal.size();
        for (auto it = lFirst; it != lLast; ++it)
            if (!lTaken[it->second] && it->second < lBest && SameRecord(pOriginal[it->second], lRecord))
                lBest = it->second;
        if (lBest < pOriginal.size())
            lTake(lRecord, lBest);
    }

    PairBySimilarity(pOriginal, pEdited, lTaken, lByUUID);
}

// Workspace trees: a workspace, folder or entry with a UUID takes the
// element of the one with that UUID; one without takes the element at its
// place under a matched parent; one with a UUID that no original has takes
// the most similar free one under a matched parent.
class TreeMatch {
  public:
    explicit TreeMatch(const tyWorkspaces& pOriginal)
    {
        for (const tyWorkspace& lWorkspace : pOriginal)
            Collect(lWorkspace);
    }

    void Match(const tyWorkspaces& pOriginal, tyWorkspaces& pEdited)
    {
        for (const tyWorkspace& lWorkspace : pEdited)
            CollectEdited(lWorkspace);
        std::vector<bool> lTaken(pOriginal.size(), false);
        const auto lFree = [&](const tyWorkspace& pWorkspace) {
            return !lTaken[static_cast<std::size_t>(&pWorkspace - pOriginal.data())] && !HeldUUID(pWorkspace);
        };
        for (std::size_t i = 0; i < pEdited.size(); ++i) {
            tyWorkspace& lWorkspace = pEdited[i];
            lWorkspace.Origin = -1;
            const tyWorkspace* lFrom = nullptr;
            bool lKnownUUID = false;
            for (std::size_t k = 0; k < pOriginal.size() && !lFrom; ++k)
                if (HasUUID(lWorkspace) && pOriginal[k].UUID == lWorkspace.UUID) {
                    lKnownUUID = true;
                    if (!lTaken[k])
                        lFrom = &pOriginal[k];
                }
            if (!lFrom && !HasUUID(lWorkspace) && i < pOriginal.size() && !lTaken[i] && !HasUUID(pOriginal[i]))
                lFrom = &pOriginal[i];
            if (!lFrom && HasUUID(lWorkspace) && !lKnownUUID)
                lFrom = Similar(lWorkspace, pOriginal, i, lFree);
            if (lFrom) {
                lTaken[static_cast<std::size_t>(lFrom - pOriginal.data())] = true;
                lWorkspace.Origin = lFrom->Origin;
            }
            Children(lFrom, lWorkspace);
        }
    }

  private:
    template <class NodeLike> static bool HasUUID(const NodeLike& pNode) { return pNode.hasUUID && !pNode.UUID.empty(); }

    template <class NodeLike> void Collect(const NodeLike& pNode)
    {
        for (const tyNode& lNode : pNode.Node) {
            if (HasUUID(lNode))
                FNodes.emplace(lNode.UUID, &lNode);
            Collect(lNode);
        }
        for (const tyItem& lItem : pNode.Item)
            if (HasUUID(lItem))
                FItems.emplace(lItem.UUID, &lItem);
    }

    template <class NodeLike> void CollectEdited(const NodeLike& pNode)
    {
        if (HasUUID(pNode))
            FEditedUUIDs.insert(pNode.UUID);
        for (const tyNode& lNode : pNode.Node)
            CollectEdited(lNode);
        for (const tyItem& lItem : pNode.Item)
            if (HasUUID(lItem))
                FEditedUUIDs.insert(lItem.UUID);
    }

    // An original whose UUID an edited record holds waits for that record.
    template <class Rec> bool HeldUUID(const Rec& pOriginal) const
    {
        return HasUUID(pOriginal) && FEditedUUIDs.contains(pOriginal.UUID);
    }

    // For a record whose UUID no original has (edited by hand): the free
    // sibling that agrees with it on the most fields, if they are evidently
    // one record, as for the flat arrays; siblings are looked at from pAt on,
    // going round, at most kWindow of them.
    template <class Rec, class IsFree>
    static const Rec* Similar(const Rec& pEdited, const std::vector<Rec>& pSiblings, std::size_t pAt,
                              const IsFree& pIsFree)
    {
        const int lSet = SetFields(pEdited);
        int lNeed = std::max((lSet + 1) / 2, 1);
        const Rec* lBest = nullptr;
        for (std::size_t k = 0; k < std::min(pSiblings.size(), kWindow); ++k) {
            const Rec& lSibling = pSiblings[(pAt + k) % pSiblings.size()];
            if (!pIsFree(lSibling))
                continue;
            const Agreement lAgreement = Agree(lSibling, pEdited, lSet, lNeed);
            if (lAgreement.same >= lNeed && Evident(lAgreement) && SameIdentity(lSibling, pEdited)) {
                lBest = &lSibling;
                lNeed = lAgreement.same + 1;
            }
        }
        return lBest;
    }

    template <class Rec, class Index>
    const Rec* Find(const Rec& pEdited, Index& pByUUID, const std::vector<Rec>* pSiblings, std::size_t pAt,
                    std::unordered_map<const void*, bool>& pTaken)
    {
        if (HasUUID(pEdited)) {
            auto [lFirst, lLast] = pByUUID.equal_range(pEdited.UUID);
            for (auto it = lFirst; it != lLast; ++it)
                if (!pTaken[it->second])
                    return it->second;
            if (lFirst != lLast || !pSiblings)
                return nullptr;
            return Similar(pEdited, *pSiblings, pAt,
                           [&](const Rec& pSibling) { return !pTaken[&pSibling] && !HeldUUID(pSibling); });
        }
        if (pSiblings && pAt < pSiblings->size() && !HasUUID((*pSiblings)[pAt]) && !pTaken[&(*pSiblings)[pAt]])
            return &(*pSiblings)[pAt];
        return nullptr;
    }

    template <class NodeLike, class FromLike> void Children(const FromLike* pFrom, NodeLike& pEdited)
    {
        for (std::size_t i = 0; i < pEdited.Node.size(); ++i) {
            tyNode& lNode = pEdited.Node[i];
            const tyNode* lFrom = Find(lNode, FNodes, pFrom ? &pFrom->Node : nullptr, i, FTaken);
            lNode.Origin = lFrom ? lFrom->Origin : -1;
            if (lFrom)
                FTaken[lFrom] = true;
            Children(lFrom, lNode);
        }
        for (std::size_t i = 0; i < pEdited.Item.size(); ++i) {
            tyItem& lItem = pEdited.Item[i];
            const tyItem* lFrom = Find(lItem, FItems, pFrom ? &pFrom->Item : nullptr, i, FTaken);
            lItem.Origin = lFrom ? lFrom->Origin : -1;
            if (lFrom)
                FTaken[lFrom] = true;
        }
    }

    std::unordered_multimap<std::string_view, const tyNode*> FNodes;
    std::unordered_multimap<std::string_view, const tyItem*> FItems;
    std::unordered_map<const void*, bool> FTaken;
    std::unordered_set<std::string_view> FEditedUUIDs;
};

} // namespace

void MatchOrigins(const tyLandscape& pOriginal, tyLandscape& pEdited)
{
    TreeMatch(pOriginal.Workspaces).Match(pOriginal.Workspaces, pEdited.Workspaces);
    Match(pOriginal.Services, pEdited.Services);
    Match(pOriginal.MessageServers, pEdited.MessageServers);
    Match(pOriginal.Routers, pEdited.Routers);
    Match(pOriginal.LDAPS, pEdited.LDAPS);
    Match(pOriginal.Includes, pEdited.Includes);
    Match(pOriginal.Configuration, pEdited.Configuration);
}
