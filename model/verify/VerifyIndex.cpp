#include "model/verify/VerifyIndex.h"
#include "model/AsciiCase.h"

#include "model/uTools.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// Eight bytes at once with A-Z made a-z and every other byte kept (bytes
// of 0x80 and above included), so texts equal but for letter case hash alike.
std::uint64_t LowerAsciiWord(std::uint64_t pWord)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    const std::uint64_t lLow7 = pWord & ~kHigh;
    const std::uint64_t lFromA = lLow7 + (0x80 - 'A') * kOnes; // high bit: byte >= 'A'
    const std::uint64_t lPastZ = lLow7 + (0x80 - 'Z' - 1) * kOnes; // high bit: byte > 'Z'
    const std::uint64_t lUpper = lFromA & ~lPastZ & ~pWord & kHigh;
    return pWord | (lUpper >> 2);
}

std::uint64_t HashIgnoringCase(std::string_view pText)
{
    std::uint64_t lHash = 0x9E3779B97F4A7C15ull ^ pText.size();
    std::size_t i = 0;
    const auto lMix = [&lHash](std::uint64_t pWord) {
        lHash = (lHash ^ LowerAsciiWord(pWord)) * 0xFF51AFD7ED558CCDull;
        lHash ^= lHash >> 32;
    };
    for (; i + 8 <= pText.size(); i += 8) {
        std::uint64_t lWord;
        std::memcpy(&lWord, pText.data() + i, 8);
        lMix(lWord);
    }
    if (i < pText.size()) {
        std::uint64_t lWord = 0;
        std::memcpy(&lWord, pText.data() + i, pText.size() - i);
        lMix(lWord);
    }
    return lHash;
}

std::string Named(std::string_view pNoun, bool pHas, const std::string& pName)
{
    std::string lText(pNoun);
    if (pHas && !pName.empty())
        lText.append(" ").append(Quoted(pName));
    return lText;
}

constexpr std::size_t kPrefetchAhead = 8;

} // namespace

std::string Quoted(std::string_view pText)
{
    std::string lText;
    lText.reserve(pText.size() + 2);
    return lText.append(1, '"').append(pText).append(1, '"');
}

namespace {

constexpr std::array<bool, 256> kHexDigit = [] {
    std::array<bool, 256> lTable{};
    for (int c = 0; c < 256; ++c)
        lTable[static_cast<std::size_t>(c)] =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    return lTable;
}();

} // namespace

// Every UUID of the landscape passes here: the digits are looked up in a
// table and the verdict gathered without a branch per character.
bool IsWellFormedUuid(std::string_view pUUID)
{
    if (pUUID.size() != 36 || pUUID[8] != '-' || pUUID[13] != '-' || pUUID[18] != '-' || pUUID[23] != '-')
        return false;
    bool lHex = true;
    for (std::size_t i = 0; i < 36; ++i) {
        const bool lDash = i == 8 || i == 13 || i == 18 || i == 23;
        lHex &= lDash || kHexDigit[static_cast<unsigned char>(pUUID[i])];
    }
    return lHex;
}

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
    return "record";
}

// --- Building ----------------------------------------------------------------------------

tyVerifyIndex::tyVerifyIndex(const tyLandscape& pLandscape) : Landscape(pLandscape)
{
    WalkTrees();
    CollectRecords();
    IndexUuids();
    Resolve();
    for (const tyInclude& lInclude : Landscape.Includes)
        HasIncludes = HasIncludes || (lInclude.hasURL && !Trim(lInclude.URL).empty());
}

// Entries in tree order, the order their findings are listed in: each
// workspace or node, then its nodes (each with everything below it), then
// its items.
void tyVerifyIndex::WalkTrees()
{
    for (std::size_t w = 0; w < Landscape.Workspaces.size(); ++w) {
        const tyWorkspace& lWorkspace = Landscape.Workspaces[w];
        const auto lEntry = static_cast<std::int32_t>(Tree.size());
        Tree.push_back({tyTreeEntry::Workspace, -1, static_cast<std::int32_t>(w),
                        lWorkspace.hasName ? &lWorkspace.Name : nullptr, &lWorkspace.UUID, lWorkspace.hasUUID,
                        nullptr});
        AddTreeChildren(lWorkspace, lEntry);
    }
}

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
// UUID the first holder is the one listed first. A record's UUID and its
// references are taken in one visit: with a hundred thousand services,
// every extra pass over the records costs as much as the checks.
void tyVerifyIndex::CollectRecords()
{
    const tyLandscape& l = Landscape;
    Holders.reserve(Tree.size() + l.Services.size() + l.MessageServers.size() + l.Routers.size() + l.LDAPS.size());
    References.reserve(Tree.size() + 4 * l.Services.size() + 2 * l.MessageServers.size());
    for (std::size_t i = 0; i < Tree.size(); ++i) {
        // The records first, then, once they have arrived, their texts.
        if (i + 2 * kPrefetchAhead < Tree.size())
            __builtin_prefetch(Tree[i + 2 * kPrefetchAhead].UUID);
        if (i + kPrefetchAhead < Tree.size()) {
            __builtin_prefetch(Tree[i + kPrefetchAhead].UUID->data());
            if (const tyItem* lAhead = Tree[i + kPrefetchAhead].ItemRecord)
                __builtin_prefetch(lAhead->ServiceID.data());
        }
        const tyRecordRef lRecord{tyRepository::Workspaces, static_cast<std::int32_t>(i)};
        AddHolder(lRecord, Tree[i].HasUUID, *Tree[i].UUID);
        if (const tyItem* lItem = Tree[i].ItemRecord)
            AddReference(lRecord, "serviceid", lItem->hasServiceID, lItem->ServiceID, tyRepository::Services);
    }
    for (std::size_t i = 0; i < l.Services.size(); ++i) {
        // The texts lie all over the heap: ask for those of a service a few
        // ahead while this one is taken.
        if (i + kPrefetchAhead < l.Services.size()) {
            const tyService& lAhead = l.Services[i + kPrefetchAhead];
            __builtin_prefetch(lAhead.UUID.data());
            __builtin_prefetch(lAhead.MSID.data());
            __builtin_prefetch(lAhead.RouterID.data());
            __builtin_prefetch(lAhead.SAPGuiID.data());
        }
        const tyService& s = l.Services[i];
        const tyRecordRef lRecord{tyRepository::Services, static_cast<std::int32_t>(i)};
        AddHolder(lRecord, s.hasUUID, s.UUID);
        AddReference(lRecord, "msid", s.hasMSID, s.MSID, tyRepository::MessageServers);
        AddReference(lRecord, "routerid", s.hasRouterID, s.RouterID, tyRepository::Routers);
        AddReference(lRecord, "sapguiid", s.hasSAPGuiID, s.SAPGuiID, tyRepository::Services);
        AddReference(lRecord, "link", s.hasLink, s.Link, tyRepository::Services);
    }
    for (std::size_t i = 0; i < l.MessageServers.size(); ++i) {
        const tyMessageServer& m = l.MessageServers[i];
        const tyRecordRef lRecord{tyRepository::MessageServers, static_cast<std::int32_t>(i)};
        AddHolder(lRecord, m.hasUUID, m.UUID);
        AddReference(lRecord, "routerid", m.hasRouterID, m.RouterID, tyRepository::Routers);
        AddReference(lRecord, "ldapid", m.hasLdapID, m.LdapID, tyRepository::LDAPS);
    }
    for (std::size_t i = 0; i < l.Routers.size(); ++i)
        AddHolder({tyRepository::Routers, static_cast<std::int32_t>(i)}, l.Routers[i].hasUUID, l.Routers[i].UUID);
    for (std::size_t i = 0; i < l.LDAPS.size(); ++i)
        AddHolder({tyRepository::LDAPS, static_cast<std::int32_t>(i)}, l.LDAPS[i].hasUUID, l.LDAPS[i].UUID);
}

// A blank UUID is no UUID: it can be neither named nor duplicated.
void tyVerifyIndex::AddHolder(tyRecordRef pRecord, bool pHas, const std::string& pUUID)
{
    const std::string_view lUUID = pHas && !Trim(pUUID).empty() ? std::string_view(pUUID) : std::string_view();
    Holders.push_back({pRecord, lUUID, IsWellFormedUuid(lUUID), HashIgnoringCase(lUUID)});
}

// An open-addressing table of holder numbers with their UUIDs' hashes, twice
// as large as needed, probed linearly: no allocation per record, and a UUID
// text is compared only when its hash matches, which matters with a hundred
// thousand services whose texts lie all over the heap.
void tyVerifyIndex::IndexUuids()
{
    const std::size_t lSize = std::bit_ceil(std::max<std::size_t>(16, Holders.size() * 2));
    FSlots.assign(lSize, tySlot{});
    const std::size_t lMask = lSize - 1;
    for (std::size_t i = 0; i < Holders.size(); ++i) {
        if (i + kPrefetchAhead < Holders.size())
            __builtin_prefetch(&FSlots[static_cast<std::size_t>(Holders[i + kPrefetchAhead].Hash) & lMask]);
        if (Holders[i].UUID.empty())
            continue;
        const std::uint64_t lHash = Holders[i].Hash;
        tySlot& lSlot = SlotOf(Holders[i].UUID, lHash);
        if (lSlot.Holder >= 0)
            Duplicates.emplace_back(static_cast<std::int32_t>(i), lSlot.Holder);
        else
            lSlot = {lHash, static_cast<std::int32_t>(i)};
    }
}

tyVerifyIndex::tySlot& tyVerifyIndex::SlotOf(std::string_view pUUID, std::uint64_t pHash)
{
    const std::size_t lMask = FSlots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(pHash) & lMask;; i = (i + 1) & lMask) {
        tySlot& lSlot = FSlots[i];
        if (lSlot.Holder < 0 ||
            (lSlot.Hash == pHash && EqualsIgnoringAsciiCase(Holders[static_cast<std::size_t>(lSlot.Holder)].UUID, pUUID)))
            return lSlot;
    }
}

void tyVerifyIndex::AddReference(tyRecordRef pOwner, std::string_view pAttribute, bool pHas,
                                 const std::string& pValue, tyRepository pExpected)
{
    // An empty value names nothing: the record simply has no such link.
    if (pHas && !pValue.empty())
        References.push_back({pOwner, pAttribute, pValue, pExpected, -1, false, HashIgnoringCase(pValue)});
}

// The holder whose slot carries pHash, texts not compared; -1 when none does.
std::int32_t tyVerifyIndex::CandidateOf(std::uint64_t pHash) const
{
    const std::size_t lMask = FSlots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(pHash) & lMask;; i = (i + 1) & lMask) {
        const tySlot& lSlot = FSlots[i];
        if (lSlot.Holder < 0 || lSlot.Hash == pHash)
            return lSlot.Holder;
    }
}

// Two rounds, each reading memory a few references ahead of its work, since
// every lookup lands somewhere else: the slots by hash first, then the texts
// of the candidates, which must be equal, letter case ignored. A candidate
// whose text differs (two texts of one hash) is looked up in full.
void tyVerifyIndex::Resolve()
{
    ReferredTo.assign(Holders.size(), 0);
    const std::size_t lMask = FSlots.size() - 1;
    const std::size_t lCount = References.size();
    for (std::size_t r = 0; r < lCount; ++r) {
        if (r + kPrefetchAhead < lCount)
            __builtin_prefetch(&FSlots[static_cast<std::size_t>(References[r + kPrefetchAhead].Hash) & lMask]);
        References[r].Target = CandidateOf(References[r].Hash);
    }
    const auto lCandidate = [this](std::size_t r) -> const tyUuidHolder* {
        const std::int32_t lTarget = References[r].Target;
        return lTarget < 0 ? nullptr : &Holders[static_cast<std::size_t>(lTarget)];
    };
    for (std::size_t r = 0; r < lCount; ++r) {
        if (r + 2 * kPrefetchAhead < lCount)
            if (const tyUuidHolder* lAhead = lCandidate(r + 2 * kPrefetchAhead))
                __builtin_prefetch(lAhead);
        if (r + kPrefetchAhead < lCount)
            if (const tyUuidHolder* lAhead = lCandidate(r + kPrefetchAhead)) {
                __builtin_prefetch(lAhead->UUID.data());
                __builtin_prefetch(References[r + kPrefetchAhead].Value.data());
            }
        tyReference& lReference = References[r];
        if (lReference.Target < 0)
            continue;
        if (!EqualsIgnoringAsciiCase(Holders[static_cast<std::size_t>(lReference.Target)].UUID, lReference.Value)) {
            lReference.Target = SlotOf(lReference.Value, lReference.Hash).Holder;
            if (lReference.Target < 0)
                continue;
        }
        const tyUuidHolder& lHolder = Holders[static_cast<std::size_t>(lReference.Target)];
        lReference.ExactCase = lHolder.UUID == lReference.Value;
        if (lHolder.Record.Repository == lReference.Expected)
            ++ReferredTo[static_cast<std::size_t>(lReference.Target)];
    }
}

// --- Naming records ------------------------------------------------------------------------

std::string tyVerifyIndex::Where(tyRecordRef pRecord) const
{
    std::string lText(RepositoryCaption(pRecord.Repository));
    lText += ", ";
    if (pRecord.Repository != tyRepository::Workspaces)
        return lText.append("row ").append(std::to_string(pRecord.Index + 1));
    // The names from the workspace down; an item by its place among its siblings.
    std::vector<std::string> lSteps;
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
    return {};
}

void tyVerifyIndex::TreePath(std::int32_t pEntry, std::int32_t& pWorkspace, std::vector<std::int32_t>& pNodes,
                             std::int32_t& pItem) const
{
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
