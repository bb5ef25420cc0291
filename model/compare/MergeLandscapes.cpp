/*
 * Merges further landscapes into a first one. tyLandscapeMerger starts from the first landscape
 * and Add is called once for each further landscape, raising FSource. For each repository,
 * AddArray pairs records through MatchRecords, appends the unpaired ones with their Origins
 * cleared, and passes pairs to Settle, which notes a conflict and, under preference Last, copies
 * the other's fields. Workspaces also merge their trees: SettleChildren settles the paired folders
 * and entries, then AddMissing adds the rest. FSources runs parallel to each array of the result
 * and holds the landscape each record came from.
 */
#include "model/compare/MergeLandscapes.h"

#include "model/AsciiCase.h"
#include "model/compare/RecordCompare.h"

#include <array>
#include <type_traits>

namespace {

bool HasUuid(const auto& pRecord)
{
    // A record flagged as having a UUID whose value is empty counts as having none, so it is
    // matched by name or service instead.
    return pRecord.hasUUID && !pRecord.UUID.empty();
}

template <class Folder> void ForgetBelow(Folder& pFolder)
{
    pFolder.Origin = -1;
    for (tyItem& lItem : pFolder.Item)
        lItem.Origin = -1;
    for (tyNode& lNode : pFolder.Node)
        ForgetBelow(lNode);
}

// The folder or entry with pUUID anywhere under pFolder.
template <class Folder> tyNode* FindFolder(Folder& pFolder, const std::string& pUUID)
{
    // Depth-first and in order: the first folder with the UUID wins, compared ignoring ASCII case.
    for (tyNode& lNode : pFolder.Node) {
        if (HasUuid(lNode) && EqualsIgnoringAsciiCase(lNode.UUID, pUUID))
            return &lNode;
        if (tyNode* lFound = FindFolder(lNode, pUUID))
            return lFound;
    }
    return nullptr;
}
template <class Folder> tyItem* FindEntry(Folder& pFolder, const std::string& pUUID)
{
    // This folder's own entries are searched before any subfolder.
    for (tyItem& lItem : pFolder.Item)
        if (HasUuid(lItem) && EqualsIgnoringAsciiCase(lItem.UUID, pUUID))
            return &lItem;
    for (tyNode& lNode : pFolder.Node)
        if (tyItem* lFound = FindEntry(lNode, pUUID))
            return lFound;
    return nullptr;
}

// The partner of pOther in pInto: by UUID anywhere in the workspace, else by
// name (entries: by service) among pInto's own children without UUID.
template <class Into> tyNode* PartnerOf(Into& pInto, tyWorkspace& pRoot, const tyNode& pOther)
{
    // A UUID is looked for across the whole workspace, so a folder moved to another parent still
    // finds its partner; when the UUID is not found there is no fallback to the name.
    if (HasUuid(pOther))
        return FindFolder(pRoot, pOther.UUID);
    for (tyNode& lNode : pInto.Node)
        if (!HasUuid(lNode) && lNode.hasName == pOther.hasName && lNode.Name == pOther.Name)
            return &lNode;
    return nullptr;
}
template <class Into> tyItem* PartnerOf(Into& pInto, tyWorkspace& pRoot, const tyItem& pOther)
{
    if (HasUuid(pOther))
        return FindEntry(pRoot, pOther.UUID);
    for (tyItem& lItem : pInto.Item)
        if (!HasUuid(lItem) && lItem.hasServiceID == pOther.hasServiceID && lItem.ServiceID == pOther.ServiceID)
            return &lItem;
    return nullptr;
}

} // namespace

void ForgetOrigins(tyWorkspace& pWorkspace)
{
    ForgetBelow(pWorkspace);
}
void ForgetOrigins(tyNode& pNode)
{
    ForgetBelow(pNode);
}

tyLandscapeMerger::tyLandscapeMerger(tyLandscape pFirst, tyMergePreference pPreference)
    : FResult(std::move(pFirst)), FPreference(pPreference)
{
    // Every record of the first landscape is marked as coming from source 0.
    for (std::size_t r = 0; r < kRepositoryKindCount; ++r)
        WithRepository(FResult, static_cast<tyRepositoryKind>(r),
                       [&](const auto& pArray) { FSources[r].assign(pArray.size(), 0); });
}

template <class Rec>
bool tyLandscapeMerger::Settle(Rec& pKept, const Rec& pOther, tyTreePart pPart, tyRepositoryKind pRepository,
                               std::size_t pKeptSource, std::size_t pIndex)
{
    std::vector<tyFieldDifference> lFields = FieldDifferences(pKept, pOther);
    // Records equal field for field are no conflict and leave the kept record untouched.
    if (lFields.empty())
        return false;
    tyMergeConflict lConflict;
    lConflict.KeptSource = pKeptSource;
    lConflict.OtherSource = FSource;
    lConflict.OtherName = DisplayName(pOther);
    lConflict.Difference.Kind = tyDifferenceKind::Changed;
    lConflict.Difference.Repository = pRepository;
    lConflict.Difference.Part = pPart;
    lConflict.Difference.Key = DisplayKey(pKept);
    lConflict.Difference.Name = DisplayName(pKept);
    // The index is the record's position in the result, or its workspace's position for a folder
    // or an entry.
    lConflict.Difference.ThisIndex = static_cast<std::int32_t>(pIndex);
    lConflict.Difference.Fields = std::move(lFields);
    // The conflict is noted under every preference; only Last also changes the result.
    lConflict.TookOther = FPreference == tyMergePreference::Last;
    FConflicts.push_back(std::move(lConflict));
    // None and First keep the kept record; false tells AddArray not to change its source.
    if (FPreference != tyMergePreference::Last)
        return false;
    // The kept record takes the other's fields one by one: its Origin (its
    // element in the first file) stays, and a folder's children are neither
    // replaced nor moved, so no pointer into the tree is left dangling.
    VisitFieldsOf<Rec>([&](std::string_view, std::string_view, auto pMember, bool Rec::*pFlag) {
        pKept.*pMember = pOther.*pMember;
        // pFlag is null for a field that has no presence flag; otherwise the flag is copied along
        // with the value.
        if (pFlag != nullptr)
            pKept.*pFlag = pOther.*pFlag;
    });
    // True tells AddArray that the kept record now holds the other landscape's content.
    return true;
}

// Two passes, so that no pointer into the tree outlives a change of its
// shape: first the fields of every folder and entry that has a partner are
// settled, then what has none is added under its parent's partner, found
// anew from the root for every addition.
template <class Into, class Other>
void tyLandscapeMerger::SettleChildren(Into& pInto, const Other& pOther, tyWorkspace& pRoot, std::size_t pWorkspace)
{
    // Folders and entries have no source of their own, so a conflict in them names the source of
    // their workspace.
    const std::size_t lKeptSource = FSources[static_cast<std::size_t>(tyRepositoryKind::Workspaces)][pWorkspace];
    // Entries are settled before folders; neither step changes the tree's shape, so the partner
    // pointers stay valid.
    for (const tyItem& lItem : pOther.Item)
        if (tyItem* lPartner = PartnerOf(pInto, pRoot, lItem))
            Settle(*lPartner, lItem, tyTreePart::Entry, tyRepositoryKind::Workspaces, lKeptSource, pWorkspace);
    for (const tyNode& lNode : pOther.Node)
        if (tyNode* lPartner = PartnerOf(pInto, pRoot, lNode)) {
            Settle(*lPartner, lNode, tyTreePart::Folder, tyRepositoryKind::Workspaces, lKeptSource, pWorkspace);
            // The recursion continues under the partner, wherever it stands, so the children of a
            // moved folder are matched under its kept position.
            SettleChildren(*lPartner, lNode, pRoot, pWorkspace);
        }
}

void tyLandscapeMerger::MergeTree(tyWorkspace& pInto, const tyWorkspace& pOther, std::size_t pWorkspace)
{
    // pInto is also the root that PartnerOf searches for UUIDs.
    SettleChildren(pInto, pOther, pInto, pWorkspace);
    // lPath holds the chain of the other landscape's folders from the workspace down to the folder
    // being walked.
    std::vector<const tyNode*> lPath;
    AddMissing(pInto, pOther, lPath);
}

namespace {

// The folder of pRoot that stands for the other landscape's folder at the
// end of pPath (pRoot itself for an empty path), or nullptr.
template <class Visit> void AtPartner(tyWorkspace& pRoot, const std::vector<const tyNode*>& pPath, Visit&& pVisit)
{
    if (pPath.empty()) {
        pVisit(pRoot);
        return;
    }
    // Each folder of the path is matched again from the root, one level at a time; when a step has
    // no partner, pVisit is not called.
    tyNode* lAt = PartnerOf(pRoot, pRoot, *pPath.front());
    for (std::size_t i = 1; lAt != nullptr && i < pPath.size(); ++i)
        lAt = PartnerOf(*lAt, pRoot, *pPath[i]);
    if (lAt != nullptr)
        pVisit(*lAt);
}

} // namespace

template <class Other>
void tyLandscapeMerger::AddMissing(tyWorkspace& pRoot, const Other& pOther, std::vector<const tyNode*>& pPath)
{
    // The parent is found anew for each entry and folder, because a push_back into a child vector
    // can reallocate it and move the folders held there.
    for (const tyItem& lItem : pOther.Item)
        AtPartner(pRoot, pPath, [&](auto& pParent) {
            if (PartnerOf(pParent, pRoot, lItem) == nullptr) {
                pParent.Item.push_back(lItem);
                // The added copy is new to the first file, so it has no Origin.
                pParent.Item.back().Origin = -1;
            }
        });
    for (const tyNode& lNode : pOther.Node) {
        bool lAdded = false;
        AtPartner(pRoot, pPath, [&](auto& pParent) {
            if (PartnerOf(pParent, pRoot, lNode) == nullptr) {
                // The whole subtree is copied with the folder and its Origins are cleared, so
                // there is no need to descend into it.
                pParent.Node.push_back(lNode);
                ForgetOrigins(pParent.Node.back());
                lAdded = true;
            }
        });
        // Only a folder that has a partner is walked into; the path is extended for the walk and
        // restored afterwards.
        if (!lAdded) {
            pPath.push_back(&lNode);
            AddMissing(pRoot, lNode, pPath);
            pPath.pop_back();
        }
    }
}

template <class Rec>
void tyLandscapeMerger::AddArray(tyRepositoryKind pRepository, std::vector<Rec>& pInto,
                                 std::vector<std::size_t>& pSources, const std::vector<Rec>& pOther)
{
    // Partners are computed before anything is appended, so the records added from pOther are
    // never matched against one another, and the indices stay valid because appending only adds at
    // the end.
    const std::vector<std::int32_t> lPartners = MatchRecords(pInto, pOther);
    for (std::size_t j = 0; j < pOther.size(); ++j) {
        const std::int32_t i = lPartners[j];
        if (i < 0) {
            pInto.push_back(pOther[j]);
            ForgetOrigins(pInto.back());
            // pSources grows together with pInto, keeping both the same length.
            pSources.push_back(FSource);
            continue;
        }
        const auto lIndex = static_cast<std::size_t>(i);
        if constexpr (std::is_same_v<Rec, tyWorkspace>) {
            Settle(pInto[lIndex], pOther[j], tyTreePart::Record, pRepository, pSources[lIndex], lIndex);
            // A workspace's header fields are settled first, and then its tree is merged.
            MergeTree(pInto[lIndex], pOther[j], lIndex);
        } else if (Settle(pInto[lIndex], pOther[j], tyTreePart::Record, pRepository, pSources[lIndex], lIndex)) {
            // Later conflicts with this record will name the landscape just added as the kept
            // source.
            pSources[lIndex] = FSource;
        }
    }
}

void tyLandscapeMerger::Add(const tyLandscape& pOther)
{
    // FSource is raised first, so the first landscape added is source 1 and the first landscape
    // stays 0.
    ++FSource;
    auto& s = FSources;
    using K = tyRepositoryKind;
    // The order of these calls is the order in which conflicts are listed.
    AddArray(K::Services, FResult.Services, s[static_cast<std::size_t>(K::Services)], pOther.Services);
    AddArray(K::Workspaces, FResult.Workspaces, s[static_cast<std::size_t>(K::Workspaces)], pOther.Workspaces);
    AddArray(K::MessageServers, FResult.MessageServers, s[static_cast<std::size_t>(K::MessageServers)],
             pOther.MessageServers);
    AddArray(K::Routers, FResult.Routers, s[static_cast<std::size_t>(K::Routers)], pOther.Routers);
    AddArray(K::LDAPS, FResult.LDAPS, s[static_cast<std::size_t>(K::LDAPS)], pOther.LDAPS);
    AddArray(K::Includes, FResult.Includes, s[static_cast<std::size_t>(K::Includes)], pOther.Includes);
    AddArray(K::Configuration, FResult.Configuration, s[static_cast<std::size_t>(K::Configuration)],
             pOther.Configuration);
}
