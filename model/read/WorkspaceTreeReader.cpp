/*
 * Keeps a stack of open containers whose child vectors take new Nodes and Items. Start and End
 * pick the action by element kind, and any unexpected kind clears the stack.
 */
#include "model/read/WorkspaceTreeReader.h"

#include "model/read/Decoding.h"

bool WorkspaceTreeReader::Start(tyElementKind pKind, std::string_view pAttributes, bool pSelfClosing)
{
    switch (pKind) {
    case tyElementKind::Workspace:
        StartWorkspace(pAttributes, pSelfClosing);
        return true;
    case tyElementKind::Node:
        return StartNode(pAttributes, pSelfClosing);
    case tyElementKind::Item:
        return StartItem(pAttributes);
    default:
        CloseAll();
        return false;
    }
}

void WorkspaceTreeReader::End(tyElementKind pKind)
{
    switch (pKind) {
    case tyElementKind::Node:
        // The workspace itself is not closed by "</Node>".
        if (FOpen.size() > 1)
            FOpen.pop_back();
        break;
    case tyElementKind::Item:
        break;
    default:
        CloseAll();
        break;
    }
}

void WorkspaceTreeReader::StartWorkspace(std::string_view pAttributes, bool pSelfClosing)
{
    CloseAll();
    tyWorkspace& lWorkspace = FWorkspaces.emplace_back();
    lWorkspace.Origin = static_cast<std::int32_t>(FWorkspaces.size() - 1);
    DecodeWorkspaceInto(pAttributes, lWorkspace);
    if (!pSelfClosing)
        FOpen.push_back({&lWorkspace.Node, &lWorkspace.Item});
}

bool WorkspaceTreeReader::StartNode(std::string_view pAttributes, bool pSelfClosing)
{
    // A size above kMaxFolderDepth means the workspace plus 256 folders are open. A deeper Node is
    // refused, and its Items go to the innermost folder.
    if (FOpen.empty() || FOpen.size() > kMaxFolderDepth)
        return false;
    tyNode& lNode = FOpen.back().Nodes->emplace_back();
    // The Node and Item counters run across the whole file, not per workspace.
    lNode.Origin = FNodeCount++;
    DecodeNodeInto(pAttributes, lNode);
    if (!pSelfClosing)
        FOpen.push_back({&lNode.Node, &lNode.Item});
    return true;
}

bool WorkspaceTreeReader::StartItem(std::string_view pAttributes)
{
    if (FOpen.empty())
        return false;
    tyItem& lItem = FOpen.back().Items->emplace_back();
    lItem.Origin = FItemCount++;
    DecodeItemInto(pAttributes, lItem);
    return true;
}
