// What the verification rules look at, gathered in one walk over the
// landscape: the workspace trees flattened, every record that can carry a
// UUID, every reference with the record it resolves to, and how the records
// are named in findings.
#pragma once

#include "model/verify/Verify.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One record of the landscape. For workspaces Index is the record's entry in
// tyVerifyIndex::Tree (its position in a walk of all trees, file order).
struct tyRecordRef {
    tyRepository Repository;
    std::int32_t Index;
};

// A workspace, node or item of a workspace tree.
struct tyTreeEntry {
    enum Kind : std::uint8_t { Workspace, Node, Item };
    Kind EntryKind = Workspace;
    std::int32_t Parent = -1;  // entry of the enclosing workspace or node; -1 for a workspace
    std::int32_t Position = 0; // index among the parent's nodes or items, or the workspace's index
    const std::string* Name = nullptr; // workspaces and nodes
    const std::string* UUID = nullptr;
    bool HasUUID = false;
    const tyItem* ItemRecord = nullptr; // items
};

// A record that carries a UUID (services, message servers, routers, LDAP
// entries, workspaces, nodes and items). UUID is empty when the record has
// none or a blank one.
struct tyUuidHolder {
    tyRecordRef Record;
    std::string_view UUID;
    bool WellFormed;    // IsWellFormedUuid(UUID)
    std::uint64_t Hash; // of UUID, letter case ignored
};

// One reference attribute of one record (msid, routerid, ldapid, sapguiid,
// link, serviceid) with a value, and what it resolves to.
struct tyReference {
    tyRecordRef Owner;
    std::string_view Attribute; // the attribute's name in the file
    std::string_view Value;
    tyRepository Expected;     // the kind of record it must name
    std::int32_t Target = -1;  // holder named by Value, letter case ignored; -1: none in this file
    bool ExactCase = false;    // the holder's UUID is Value in the same letter case
    std::uint64_t Hash = 0;    // of Value, letter case ignored
};

class tyCrossFiles;

class tyVerifyIndex {
  public:
    explicit tyVerifyIndex(const tyLandscape& pLandscape);

    const tyLandscape& Landscape;
    std::vector<tyTreeEntry> Tree;
    std::vector<tyUuidHolder> Holders;
    // Pairs of holders (later, first) whose UUIDs are equal, letter case ignored.
    std::vector<std::pair<std::int32_t, std::int32_t>> Duplicates;
    std::vector<tyReference> References;
    // For each holder, how many references of the right kind name it.
    std::vector<std::int32_t> ReferredTo;
    // At least one include has a URL: records may live in included files.
    bool HasIncludes = false;
    // The landscape and the files it includes, when they are verified
    // together (see model/verify/CrossFiles.h), and this file's number among
    // them; nullptr when this landscape is verified alone.
    const tyCrossFiles* Files = nullptr;
    std::int32_t FileNo = 0;

    // "Message Servers, row 3"; "Workspaces, Local > Finance > item 2".
    std::string Where(tyRecordRef pRecord) const;
    // The record in words: message server "PRD", service "PRD 100", the
    // item of workspace "Local" ...
    std::string Describe(tyRecordRef pRecord) const;
    // The workspace's index, the node path and the item index of a tree entry.
    void TreePath(std::int32_t pEntry, std::int32_t& pWorkspace, std::vector<std::int32_t>& pNodes,
                  std::int32_t& pItem) const;

  private:
    void WalkTrees();
    void WalkNode(const tyNode& pNode, std::int32_t pParent, std::int32_t pPosition);
    template <class Tree> void AddTreeChildren(const Tree& pTree, std::int32_t pEntry);
    void CollectRecords();
    void AddHolder(tyRecordRef pRecord, bool pHas, const std::string& pUUID);
    void IndexUuids();
    void AddReference(tyRecordRef pOwner, std::string_view pAttribute, bool pHas, const std::string& pValue,
                      tyRepository pExpected);
    void Resolve();
    // The UUID table, see IndexUuids.
    struct tySlot {
        std::uint64_t Hash = 0;
        std::int32_t Holder = -1; // -1: free
    };
    tySlot& SlotOf(std::string_view pUUID, std::uint64_t pHash);
    std::int32_t CandidateOf(std::uint64_t pHash) const;

    std::vector<tySlot> FSlots;
};

// 8-4-4-4-12 hexadecimal digits, either letter case, nothing else.
bool IsWellFormedUuid(std::string_view pUUID);

// The text between double quotes, as sentences quote names and values.
std::string Quoted(std::string_view pText);

// The noun of a repository's records ("message server", "LDAP entry").
std::string_view RecordNoun(tyRepository pRepository);
