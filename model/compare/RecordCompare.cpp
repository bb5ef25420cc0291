/*
 * Compares trees: a workspace or folder is equal to another when its own fields are equal under
 * SameRecord and its entries and subfolders are equal pair by pair, in order, recursing through
 * SameTree.
 */
#include "model/compare/RecordCompare.h"

#include <algorithm>

namespace {

template <class NodeLike> bool SameNode(const NodeLike& pA, const NodeLike& pB)
{
    // The four-iterator std::equal yields false when the lists differ in length.
    return SameRecord(pA, pB) &&
           std::equal(pA.Item.begin(), pA.Item.end(), pB.Item.begin(), pB.Item.end(),
                      [](const tyItem& a, const tyItem& b) { return SameRecord(a, b); }) &&
           std::equal(pA.Node.begin(), pA.Node.end(), pB.Node.begin(), pB.Node.end(),
                      [](const tyNode& a, const tyNode& b) { return SameTree(a, b); });
}

} // namespace

bool SameTree(const tyNode& pA, const tyNode& pB)
{
    return SameNode(pA, pB);
}

bool SameTree(const tyWorkspace& pA, const tyWorkspace& pB)
{
    return SameNode(pA, pB);
}
