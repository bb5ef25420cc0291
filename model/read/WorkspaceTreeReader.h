// Builds the workspace trees of a landscape from the tags of its file, fed in
// file order. This is the one place of the reader that tracks nesting; every
// other element is still recognised by its name alone.
//
// A broken tree never stops the read and never swallows other records:
// - a Workspace start tag closes any workspace still open (workspaces do not
//   nest), then opens its own;
// - a Node or Item with no workspace or folder open around it is skipped,
//   with everything inside it;
// - "</Node>" closes the innermost folder when one is open, else nothing;
// - "</Workspace>" closes the open workspace with any folder left open in it;
// - "<Workspaces>", "</Workspaces>", "</Landscape>" and the start tag of any
//   other record the reader reads (a service, a message server, ...) close
//   everything still open, so a missing end tag never pulls later items in.
//
// Folders nest at most kMaxFolderDepth deep: a Node start tag deeper than that
// is skipped like one outside any workspace (its entries go to the folder
// that holds it), so a file of endlessly nested folders cannot exhaust the
// stack of the code that walks the trees.
//
// Origin of a record is its ordinal among the records of the same element
// name built so far: the k-th Workspace (Node, Item) element that became a
// record has Origin k. Skipped elements are not counted.
#pragma once

#include "model/read/ElementKind.h"
#include "model/uTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

class WorkspaceTreeReader {
  public:
    static constexpr std::size_t kMaxFolderDepth = 256;

    explicit WorkspaceTreeReader(tyWorkspaces& pWorkspaces) : FWorkspaces(pWorkspaces) {}

    // A start tag of a Workspace, Node or Item with its attribute text (any
    // other kind closes all); true when it became a record.
    bool Start(tyElementKind pKind, std::string_view pAttributes, bool pSelfClosing);
    // The end tag of pKind; kinds other than Workspace and Node close all.
    void End(tyElementKind pKind);
    // Closes every open workspace and folder.
    void CloseAll() { FOpen.clear(); }
    bool IsOpen() const { return !FOpen.empty(); }

  private:
    // The child arrays of an open workspace or folder. They stay in place
    // while it is open: only the innermost open one gets children.
    struct Open {
        std::vector<tyNode>* Nodes;
        std::vector<tyItem>* Items;
    };

    void StartWorkspace(std::string_view pAttributes, bool pSelfClosing);
    bool StartNode(std::string_view pAttributes, bool pSelfClosing);
    bool StartItem(std::string_view pAttributes);

    tyWorkspaces& FWorkspaces;
    std::vector<Open> FOpen; // [0] is the workspace, then its open folders
    std::int32_t FNodeCount = 0;
    std::int32_t FItemCount = 0;
};
