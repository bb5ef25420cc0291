/*
 * Counts what refers to one service by its UUID: workspace items whose ServiceID is that UUID, at
 * any depth, and other services whose SAPGuiID or Link is that UUID. Texts are compared exactly,
 * so letter case counts.
 */
#include "model/verify/ServiceReferences.h"

#include <string>

namespace {

// Items of this folder and of every folder below it.
template <class Folder> std::size_t ItemsReferring(const Folder& pFolder, const std::string& pUUID)
{
    // Called for a workspace and then, recursively, for each tyNode, so the template covers both
    // record types.
    std::size_t lCount = 0;
    for (const tyItem& lItem : pFolder.Item)
        if (lItem.hasServiceID && lItem.ServiceID == pUUID)
            ++lCount;
    for (const tyNode& lNode : pFolder.Node)
        lCount += ItemsReferring(lNode, pUUID);
    return lCount;
}

bool Refers(const tyService& pService, const std::string& pUUID)
{
    // The two tests are joined by or, so a service naming the target in both attributes still
    // counts once.
    return (pService.hasSAPGuiID && pService.SAPGuiID == pUUID) || (pService.hasLink && pService.Link == pUUID);
}

} // namespace

tyServiceReferences CountServiceReferences(const tyLandscape& pLandscape, std::size_t pIndex)
{
    tyServiceReferences lResult;
    if (pIndex >= pLandscape.Services.size())
        return lResult;
    const tyService& lTarget = pLandscape.Services[pIndex];
    // Without this check, every item and service with an empty ServiceID, SAPGuiID or Link would
    // match a service whose UUID is present but empty.
    if (!lTarget.hasUUID || lTarget.UUID.empty())
        return lResult;
    for (const tyWorkspace& lWorkspace : pLandscape.Workspaces)
        lResult.Items += ItemsReferring(lWorkspace, lTarget.UUID);
    for (std::size_t i = 0; i < pLandscape.Services.size(); ++i)
        if (i != pIndex && Refers(pLandscape.Services[i], lTarget.UUID))
            ++lResult.Services;
    return lResult;
}
