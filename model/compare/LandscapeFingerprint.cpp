/*
 * Computes a landscape's fingerprint in three parts: the header hashed on its own, every workspace
 * tree folded into one Fnv1a value, and one value per record of each of the six flat arrays. The
 * flat prints come from RecordPrint, which mixes each record's Origin into its field fingerprint.
 */
#include "model/compare/LandscapeFingerprint.h"

#include "model/compare/Fingerprint.h"

template <class Rec> std::uint64_t RecordPrint(const Rec& pRecord)
{
    // Origin + 1 turns a missing Origin (-1) into 0, so the product is 0 and the XOR leaves the
    // field fingerprint as it is; Origin 0 XORs in the constant once, Origin 1 twice the constant,
    // and so on, with unsigned wrap-around.
    return Fingerprint(pRecord) ^ (static_cast<std::uint64_t>(pRecord.Origin + 1) * 0x9E3779B97F4A7C15ULL);
}
// Explicit instantiations, so that other files can call RecordPrint with only its declaration in
// the header.
template std::uint64_t RecordPrint(const tyService&);
template std::uint64_t RecordPrint(const tyMessageServer&);
template std::uint64_t RecordPrint(const tyRouter&);
template std::uint64_t RecordPrint(const tyLDAP&);
template std::uint64_t RecordPrint(const tyInclude&);
template std::uint64_t RecordPrint(const tyParameter&);

namespace {

template <class Rec> std::vector<std::uint64_t> RecordPrints(const std::vector<Rec>& pRecords)
{
    std::vector<std::uint64_t> lPrints;
    lPrints.reserve(pRecords.size());
    for (const Rec& lRecord : pRecords)
        lPrints.push_back(RecordPrint(lRecord));
    return lPrints;
}

template <class NodeLike> void AddTree(Fnv1a& pHash, const NodeLike& pNode)
{
    pHash.Add(Fingerprint(pNode));
    pHash.Add(pNode.Origin);
    // The count goes in before the children, marking where each list ends, so records that are
    // split differently between a folder and its subfolders give a different hash.
    pHash.Add(pNode.Item.size());
    for (const tyItem& lItem : pNode.Item) {
        pHash.Add(Fingerprint(lItem));
        pHash.Add(lItem.Origin);
    }
    pHash.Add(pNode.Node.size());
    for (const tyNode& lNode : pNode.Node)
        AddTree(pHash, lNode);
}

} // namespace

tyLandscapeFingerprint FingerprintOf(const tyLandscape& pLandscape)
{
    tyLandscapeFingerprint lPrint;
    lPrint.header = Fingerprint(pLandscape);
    Fnv1a lTrees;
    // The workspace count is added for the same reason as the child counts in AddTree.
    lTrees.Add(pLandscape.Workspaces.size());
    for (const tyWorkspace& lWorkspace : pLandscape.Workspaces)
        AddTree(lTrees, lWorkspace);
    lPrint.workspaces = lTrees.Value();
    lPrint.records[0] = RecordPrints(pLandscape.Services);
    lPrint.records[1] = RecordPrints(pLandscape.MessageServers);
    lPrint.records[2] = RecordPrints(pLandscape.Routers);
    lPrint.records[3] = RecordPrints(pLandscape.LDAPS);
    lPrint.records[4] = RecordPrints(pLandscape.Includes);
    lPrint.records[5] = RecordPrints(pLandscape.Configuration);
    return lPrint;
}
