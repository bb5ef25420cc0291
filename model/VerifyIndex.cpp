/*
 * Builds an index of one landscape's UUIDs and of the links its records make to each other by
 * UUID. The constructor runs its passes in a fixed order: the workspace trees are flattened into
 * Tree, every record that can carry a UUID becomes a holder, the holders are hashed into an
 * open-addressing table that also collects duplicate UUIDs, the links are gathered, and each link
 * is then looked up in that table. UUIDs compare without regard to ASCII letter case. Tree
 * entries, holders and references keep pointers and views into the records of Landscape, so those
 * records must not change while the index is in use.
 */
#include "model/VerifyIndex.h"

#include "model/uTools.h"

#include <algorithm>
#include <bit>

namespace {

// Only A to Z are folded, so bytes of multibyte UTF-8 sequences compare exactly as stored.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view pA, std::string_view pB)
{
    if (pA.size() != pB.size())
        return false;
    for (std::size_t i = 0; i < pA.size(); ++i)
        if (LowerAscii(pA[i]) != LowerAscii(pB[i]))
            return false;
    return true;
}

// FNV-1a over the lower-cased text, so that texts equal but for letter case
// hash alike.
std::uint64_t HashIgnoringCase(std::string_view pText)
{
    std::uint64_t lHash = 14695981039346656037ull;
    for (char c : pText) {
        lHash ^= static_cast<unsigned char>(LowerAscii(c));
        lHash *= 1099511628211ull;
    }
    // The high half is folded into the low half because SlotOf keeps only the low bits under its
    // power-of-two mask.
    return lHash ^ (lHash >> 32);
}

// A blank UUID is no UUID: it can be neither named nor duplicated.
std::string_view UuidOf(bool pHas, const std::string& pUUID)
{
    // Text of nothing but spaces or control characters also counts as blank, since Trim strips
    // every byte up to 0x20; the view refers to the record's own string.
    return pHas && !Trim(pUUID).empty() ? std::string_view(pUUID) : std::string_view();
}

std::string Quoted(std::string_view pText)
{
    std::string lText;
    lText.reserve(pText.size() + 2);
    lText.append(1, '"').append(pText).append(1, '"');
    return lText;
}

std::string Named(std::string_view pNoun, bool pHas, const std::string& pName)
{
    // For example, ("service", true, "Dev") gives service "Dev"; with the flag off or an empty
    // name only the noun is left.
    std::string lText(pNoun);
    if (pHas && !pName.empty())
        lText.append(" ").append(Quoted(pName));
    return lText;
}

} // namespace

std::string_view RecordNoun(tyRepository pRepository)
{
    switch (pRepository) {
    case tyRepository::Workspaces:
        return "workspace";
    case tyRepository::Services:
        return "service";
    case tyRepository::MessageServers:
        return "message server";
    case tyRepository::Routers:
        return "router";
    case tyRepository::LDAPS:
        return "LDAP entry";
    case tyRepository::Includes:
        return "include";
    case tyRepository::Configuration:
        return "parameter";
    }
    // Reached only for a value outside the listed enumerators.
    return "record";
}

// --- Building ----------------------------------------------------------------------------

tyVerifyIndex::tyVerifyIndex(const tyLandscape& pLandscape) : Landscape(pLandscape)
{
    // The order is required: CollectHolders reads Tree, IndexUuids reads Holders, and Resolve
    // needs both the filled table and References.
    WalkTrees();
    CollectHolders();
    IndexUuids();
    CollectReferences();
    Resolve();
    // HasIncludes ends up true when at least one include has a URL flag set and a URL that is not
    // blank.
    for (const tyInclude& lInclude : Landscape.Includes)
        HasIncludes = HasIncludes || (lInclude.hasURL && !Trim(lInclude.URL).empty());
}

// Entries in file order: each workspace or node, then its nodes (each with
// everything below it), then its items.
void tyVerifyIndex::WalkTrees()
{
    for (std::size_t w = 0; w < Landscape.Workspaces.size(); ++w) {
        const tyWorkspace& lWorkspace = Landscape.Workspaces[w];
        // An entry's number is its index in Tree, taken before the push so that its children can
        // name it as their parent; a workspace's parent is -1, which ends the upward walks in
        // Where and TreePath.
        const auto lEntry = static_cast<std::int32_t>(Tree.size());
        Tree.push_back({tyTreeEntry::Workspace, -1, static_cast<std::int32_t>(w),
                        lWorkspace.hasName ? &lWorkspace.Name : nullptr, &lWorkspace.UUID, lWorkspace.hasUUID,
                        nullptr});
        AddTreeChildren(lWorkspace, lEntry);
    }
}

// Serves both workspaces and nodes, which both have Node and Item vectors; because each node is
// walked fully before its next sibling and items follow the nodes, a parent's entry number is
// always lower than its children's, and Position is the index within the parent's own Node or Item
// vector.
template <class TreeRecord> void tyVerifyIndex::AddTreeChildren(const TreeRecord& pTree, std::int32_t pEntry)
{
    for (std::size_t n = 0; n < pTree.Node.size(); ++n)
        WalkNode(pTree.Node[n], pEntry, static_cast<std::int32_t>(n));
    for (std::size_t i = 0; i < pTree.Item.size(); ++i) {
        const tyItem& lItem = pTree.Item[i];
        Tree.push_back({tyTreeEntry::Item, pEntry, static_cast<std::int32_t>(i), nullptr, &lItem.UUID,
                        lItem.hasUUID, &lItem});
    }
}

void tyVerifyIndex::WalkNode(const tyNode& pNode, std::int32_t pParent, std::int32_t pPosition)
{
    const auto lEntry = static_cast<std::int32_t>(Tree.size());
    Tree.push_back({tyTreeEntry::Node, pParent, pPosition, pNode.hasName ? &pNode.Name : nullptr, &pNode.UUID,
                    pNode.hasUUID, nullptr});
    AddTreeChildren(pNode, lEntry);
}

// Holders in the order findings are listed, so that of two records with one
// UUID the first holder is the one listed first.
void tyVerifyIndex::CollectHolders()
{
    // One holder per tree entry, then one per service, message server, router and LDAP entry, in
    // that order; HolderOf relies on exactly this layout.
    Holders.reserve(Tree.size() + Landscape.Services.size() + Landscape.MessageServers.size() +
                    Landscape.Routers.size() + Landscape.LDAPS.size());
    // Every tree entry, item or not, is filed under Workspaces with its Tree index.
    for (std::size_t i = 0; i < Tree.size(); ++i)
        Holders.push_back({{tyRepository::Workspaces, static_cast<std::int32_t>(i)},
                           UuidOf(Tree[i].HasUUID, *Tree[i].UUID)});
    const auto lAdd = [this](tyRepository pRepository, const auto& pRecords) {
        for (std::size_t i = 0; i < pRecords.size(); ++i)
            Holders.push_back({{pRepository, static_cast<std::int32_t>(i)},
                               UuidOf(pRecords[i].hasUUID, pRecords[i].UUID)});
    };
    lAdd(tyRepository::Services, Landscape.Services);
    lAdd(tyRepository::MessageServers, Landscape.MessageServers);
    lAdd(tyRepository::Routers, Landscape.Routers);
    lAdd(tyRepository::LDAPS, Landscape.LDAPS);
}

// An open-addressing table of holder numbers (-1: free slot), twice as large
// as needed, probed linearly: no allocation per record, which matters with
// a hundred thousand services.
void tyVerifyIndex::IndexUuids()
{
    // A power of two, at least 16 and at least twice the number of holders: 100 holders give 200,
    // rounded up to 256 slots, so the table is at most half full and every probe sequence reaches
    // a free slot.
    const std::size_t lSize = std::bit_ceil(std::max<std::size_t>(16, Holders.size() * 2));
    FSlots.assign(lSize, -1);
    for (std::size_t i = 0; i < Holders.size(); ++i) {
        // Blank UUIDs never enter the table, so they can be neither found nor reported as
        // duplicates.
        if (Holders[i].UUID.empty())
            continue;
        std::int32_t& lSlot = SlotOf(Holders[i].UUID);
        // The slot keeps the first holder; each later one is paired with it, so three holders with
        // one UUID give two pairs, both naming the first.
        if (lSlot >= 0)
            Duplicates.emplace_back(static_cast<std::int32_t>(i), lSlot);
        else
            lSlot = static_cast<std::int32_t>(i);
    }
}

std::int32_t& tyVerifyIndex::SlotOf(std::string_view pUUID)
{
    // Returns the slot holding a holder whose UUID equals pUUID ignoring case, or else the first
    // free slot on the probe path, which IndexUuids then fills; the loop ends because the table
    // always keeps free slots.
    const std::size_t lMask = FSlots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(HashIgnoringCase(pUUID)) & lMask;; i = (i + 1) & lMask) {
        std::int32_t& lSlot = FSlots[i];
        if (lSlot < 0 || EqualIgnoringCase(Holders[static_cast<std::size_t>(lSlot)].UUID, pUUID))
            return lSlot;
    }
}

void tyVerifyIndex::AddReference(tyRecordRef pOwner, std::string_view pAttribute, bool pHas,
                                 const std::string& pValue, tyRepository pExpected)
{
    // An empty value names nothing: the record simply has no such link.
    if (pHas && !pValue.empty())
        References.push_back({pOwner, pAttribute, pValue, pExpected});
}

void tyVerifyIndex::CollectReferences()
{
    // Only items carry a serviceid link, and their owner is the item's Tree index.
    for (std::size_t i = 0; i < Tree.size(); ++i)
        if (const tyItem* lItem = Tree[i].ItemRecord)
            AddReference({tyRepository::Workspaces, static_cast<std::int32_t>(i)}, "serviceid",
                         lItem->hasServiceID, lItem->ServiceID, tyRepository::Services);
    for (std::size_t i = 0; i < Landscape.Services.size(); ++i) {
        const tyService& s = Landscape.Services[i];
        const tyRecordRef lOwner{tyRepository::Services, static_cast<std::int32_t>(i)};
        AddReference(lOwner, "msid", s.hasMSID, s.MSID, tyRepository::MessageServers);
        AddReference(lOwner, "routerid", s.hasRouterID, s.RouterID, tyRepository::Routers);
        AddReference(lOwner, "sapguiid", s.hasSAPGuiID, s.SAPGuiID, tyRepository::Services);
        AddReference(lOwner, "link", s.hasLink, s.Link, tyRepository::Services);
    }
    for (std::size_t i = 0; i < Landscape.MessageServers.size(); ++i) {
        const tyMessageServer& m = Landscape.MessageServers[i];
        const tyRecordRef lOwner{tyRepository::MessageServers, static_cast<std::int32_t>(i)};
        AddReference(lOwner, "routerid", m.hasRouterID, m.RouterID, tyRepository::Routers);
        AddReference(lOwner, "ldapid", m.hasLdapID, m.LdapID, tyRepository::LDAPS);
    }
}

void tyVerifyIndex::Resolve()
{
    // ReferredTo counts, per holder, the links that reach it from a record expecting that holder's
    // repository; a link that finds a holder of another kind keeps its Target but adds no count.
    ReferredTo.assign(Holders.size(), 0);
    for (tyReference& lReference : References) {
        lReference.Target = SlotOf(lReference.Value);
        // Target stays -1 when no holder has the UUID, and ExactCase is then left as it was.
        if (lReference.Target < 0)
            continue;
        const tyUuidHolder& lHolder = Holders[static_cast<std::size_t>(lReference.Target)];
        // The lookup ignores letter case, so ExactCase tells whether the link's UUID also matches
        // letter for letter.
        lReference.ExactCase = lHolder.UUID == lReference.Value;
        if (lHolder.Record.Repository == lReference.Expected)
            ++ReferredTo[static_cast<std::size_t>(lReference.Target)];
    }
}

std::int32_t tyVerifyIndex::HolderOf(tyRecordRef pRecord) const
{
    // Derives the holder number from the layout of CollectHolders: each case falls through and
    // adds the sizes of every repository listed before it. With 10 tree entries, 3 services and 2
    // message servers, router 1 is holder 10 + 3 + 2 + 1 = 16; includes and parameters hold no
    // UUID and give -1.
    std::size_t lFirst = Tree.size();
    const auto lAfter = [&](std::size_t pCount) { lFirst += pCount; };
    switch (pRecord.Repository) {
    case tyRepository::Workspaces:
        lFirst = 0;
        break;
    case tyRepository::LDAPS:
        lAfter(Landscape.Routers.size());
        [[fallthrough]];
    case tyRepository::Routers:
        lAfter(Landscape.MessageServers.size());
        [[fallthrough]];
    case tyRepository::MessageServers:
        lAfter(Landscape.Services.size());
        [[fallthrough]];
    case tyRepository::Services:
        break;
    case tyRepository::Includes:
    case tyRepository::Configuration:
        return -1;
    }
    return static_cast<std::int32_t>(lFirst) + pRecord.Index;
}

// --- Naming records ------------------------------------------------------------------------

std::string tyVerifyIndex::Where(tyRecordRef pRecord) const
{
    // Records outside the tree are shown by their 1-based row, so index 4 reads "row 5".
    std::string lText(RepositoryCaption(pRecord.Repository));
    lText += ", ";
    if (pRecord.Repository != tyRepository::Workspaces)
        return lText.append("row ").append(std::to_string(pRecord.Index + 1));
    // The names from the workspace down; an item by its place among its siblings.
    std::vector<std::string> lSteps;
    // Steps are gathered from the entry up to its workspace and then written top-down, giving for
    // instance "Dev > (no name) > item 3", where 3 counts only the parent's items.
    for (std::int32_t e = pRecord.Index; e >= 0; e = Tree[static_cast<std::size_t>(e)].Parent) {
        const tyTreeEntry& lEntry = Tree[static_cast<std::size_t>(e)];
        if (lEntry.EntryKind == tyTreeEntry::Item)
            lSteps.push_back("item " + std::to_string(lEntry.Position + 1));
        else if (lEntry.Name && !lEntry.Name->empty())
            lSteps.push_back(*lEntry.Name);
        else
            lSteps.push_back("(no name)");
    }
    for (auto it = lSteps.rbegin(); it != lSteps.rend(); ++it)
        lText.append(it == lSteps.rbegin() ? "" : " > ").append(*it);
    return lText;
}

std::string tyVerifyIndex::Describe(tyRecordRef pRecord) const
{
    // For a tree entry the name flag comes from whether WalkTrees stored a Name pointer, which it
    // did only when the record's name flag was set.
    const auto i = static_cast<std::size_t>(pRecord.Index);
    switch (pRecord.Repository) {
    case tyRepository::Workspaces: {
        const tyTreeEntry& lEntry = Tree[i];
        if (lEntry.EntryKind == tyTreeEntry::Item)
            return "workspace item";
        return Named(lEntry.EntryKind == tyTreeEntry::Node ? "node" : "workspace", lEntry.Name != nullptr,
                     lEntry.Name ? *lEntry.Name : std::string());
    }
    case tyRepository::Services:
        return Named("service", Landscape.Services[i].hasName, Landscape.Services[i].Name);
    case tyRepository::MessageServers:
        return Named("message server", Landscape.MessageServers[i].hasName, Landscape.MessageServers[i].Name);
    case tyRepository::Routers:
        return Named("router", Landscape.Routers[i].hasName, Landscape.Routers[i].Name);
    case tyRepository::LDAPS:
        return Named("LDAP entry", Landscape.LDAPS[i].hasName, Landscape.LDAPS[i].Name);
    case tyRepository::Includes:
        return "include";
    case tyRepository::Configuration:
        return Named("parameter", Landscape.Configuration[i].hasKey, Landscape.Configuration[i].Key);
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

void tyVerifyIndex::TreePath(std::int32_t pEntry, std::int32_t& pWorkspace, std::vector<std::int32_t>& pNodes,
                             std::int32_t& pItem) const
{
    // Walks from the entry up to its workspace, inserting each node's position at the front so
    // pNodes reads from the top down; pItem stays -1 for a workspace or node, and for a negative
    // pEntry the loop does not run and pWorkspace keeps its value.
    pNodes.clear();
    pItem = -1;
    for (std::int32_t e = pEntry; e >= 0; e = Tree[static_cast<std::size_t>(e)].Parent) {
        const tyTreeEntry& lEntry = Tree[static_cast<std::size_t>(e)];
        switch (lEntry.EntryKind) {
        case tyTreeEntry::Item:
            pItem = lEntry.Position;
            break;
        case tyTreeEntry::Node:
            pNodes.insert(pNodes.begin(), lEntry.Position);
            break;
        case tyTreeEntry::Workspace:
            pWorkspace = lEntry.Position;
            break;
        }
    }
}
