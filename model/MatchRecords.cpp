/*
 * Sets each edited record's Origin to say which original record it came from. Flat arrays go
 * through Match in three passes: by UUID, then by content fingerprint confirmed by a full
 * comparison, then by position among the records without a UUID that are left; each original is
 * taken at most once. Workspace trees go through TreeMatch, which first indexes every original
 * folder and entry with a UUID, then walks the edited tree and pairs nodes without a UUID by their
 * place under a matched parent. Tree nodes receive the original node's own Origin value.
 */
#include "model/MatchRecords.h"

#include "model/Fingerprint.h"
#include "model/RecordCompare.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Records with no UUID member and records whose hasUUID is false both give an empty view, which
// every pass treats as having no UUID.
template <class Rec> std::string_view UUIDOf(const Rec& pRecord)
{
    if constexpr (requires { pRecord.UUID; })
        return pRecord.hasUUID ? std::string_view(pRecord.UUID) : std::string_view();
    else
        return {};
}

template <class Rec> void Match(const std::vector<Rec>& pOriginal, std::vector<Rec>& pEdited)
{
    // lTaken keeps each original to a single edited record. Every Origin is reset to -1 first, so
    // a record left unmatched by all three passes counts as new.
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
        // Scores compare as pairs: an original equal to the record (false sorts first) beats any
        // unequal one, and the smaller distance in position wins after that. Edited record 4 with
        // candidates 1 (equal) and 5 (changed) takes 1, since {false,3} is less than {true,1}.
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
        // If every original with this UUID is already taken, the record stays at -1 here but can
        // still match by content in the next pass.
        if (lBest < pOriginal.size())
            lTake(lRecord, lBest);
    }

    // Only originals that are still free are indexed. Fingerprint collisions are settled by
    // SameRecord, and the lowest free index wins.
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

    // Edited records without a UUID take the free originals without a UUID in order: edited a and
    // b against free originals 2 and 5 get 2 and 5. lNext only moves forward, and the pass stops
    // once the originals run out.
    std::size_t lNext = 0;
    for (Rec& lRecord : pEdited) {
        if (lRecord.Origin >= 0 || !UUIDOf(lRecord).empty())
            continue;
        while (lNext < pOriginal.size() && (lTaken[lNext] || !UUIDOf(pOriginal[lNext]).empty()))
            ++lNext;
        if (lNext == pOriginal.size())
            break;
        lTake(lRecord, lNext);
    }
}

// Workspace trees: a workspace, folder or entry with a UUID takes the
// element of the one with that UUID; one without takes the element at its
// place under a matched parent.
class TreeMatch {
  public:
    // The multimaps hold pointers and string_view keys into pOriginal, which must stay alive and
    // unchanged until matching ends.
    explicit TreeMatch(const tyWorkspaces& pOriginal)
    {
        for (const tyWorkspace& lWorkspace : pOriginal)
            Collect(lWorkspace);
    }

    // A workspace with a UUID takes the first free original with that UUID. One without a UUID
    // takes the original at its own index, provided that original is free and also has no UUID.
    void Match(const tyWorkspaces& pOriginal, tyWorkspaces& pEdited)
    {
        std::vector<bool> lTaken(pOriginal.size(), false);
        for (std::size_t i = 0; i < pEdited.size(); ++i) {
            tyWorkspace& lWorkspace = pEdited[i];
            lWorkspace.Origin = -1;
            const tyWorkspace* lFrom = nullptr;
            for (std::size_t k = 0; k < pOriginal.size() && !lFrom; ++k)
                if (!lTaken[k] && HasUUID(lWorkspace) && pOriginal[k].UUID == lWorkspace.UUID)
                    lFrom = &pOriginal[k];
            if (!lFrom && !HasUUID(lWorkspace) && i < pOriginal.size() && !lTaken[i] && !HasUUID(pOriginal[i]))
                lFrom = &pOriginal[i];
            if (lFrom) {
                // The original's index is recovered from its address in the array.
                lTaken[static_cast<std::size_t>(lFrom - pOriginal.data())] = true;
                lWorkspace.Origin = lFrom->Origin;
            }
            // Children are matched even when lFrom is null, so their UUID lookups still run.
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

    template <class Rec, class Index>
    const Rec* Find(const Rec& pEdited, Index& pByUUID, const std::vector<Rec>* pSiblings, std::size_t pAt,
                    std::unordered_map<const void*, bool>& pTaken)
    {
        // A record with a UUID matches only by UUID, anywhere in the trees, and never falls back
        // to position. The operator[] lookups insert false for pointers not yet seen, so checking
        // also grows pTaken.
        if (HasUUID(pEdited)) {
            auto [lFirst, lLast] = pByUUID.equal_range(pEdited.UUID);
            for (auto it = lFirst; it != lLast; ++it)
                if (!pTaken[it->second])
                    return it->second;
            return nullptr;
        }
        // A record without a UUID takes the sibling at the same index under the matched parent,
        // only if that sibling has no UUID and is free. With no parent, pSiblings is null and
        // nothing matches.
        if (pSiblings && pAt < pSiblings->size() && !HasUUID((*pSiblings)[pAt]) && !pTaken[&(*pSiblings)[pAt]])
            return &(*pSiblings)[pAt];
        return nullptr;
    }

    template <class NodeLike, class FromLike> void Children(const FromLike* pFrom, NodeLike& pEdited)
    {
        // Each folder's subtree is finished before its next sibling, and folders come before
        // items. FTaken is shared by all workspaces, so an original node is used only once in the
        // whole landscape, by whichever edited node reaches it first.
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
};

} // namespace

void MatchOrigins(const tyLandscape& pOriginal, tyLandscape& pEdited)
{
    // The tree matcher is a temporary, built from the same original workspaces it then matches
    // against.
    TreeMatch(pOriginal.Workspaces).Match(pOriginal.Workspaces, pEdited.Workspaces);
    Match(pOriginal.Services, pEdited.Services);
    Match(pOriginal.MessageServers, pEdited.MessageServers);
    Match(pOriginal.Routers, pEdited.Routers);
    Match(pOriginal.LDAPS, pEdited.LDAPS);
    Match(pOriginal.Includes, pEdited.Includes);
    Match(pOriginal.Configuration, pEdited.Configuration);
}
