/*
 * Maps where each flat record, container and workspace tree of a landscape file stands in its
 * bytes, by running the reader over them with PlaceCollector as observer. The reader reports each
 * element it recognises through Recorded and every other tag through Skipped, in file order; the
 * collector follows the nesting itself from those tags to learn where each element ends, including
 * elements never closed. Finish then gives each workspace and folder the place of its last child.
 */
#include "model/write/SourceMap.h"
#include "model/AsciiCase.h"

#include "model/TrimView.h"
#include "model/uTools.h"

#include <algorithm>
#include <optional>

namespace {

// Flat element kinds map to their list; Configuration and Parameter both land in Configuration,
// and any other kind gives no list.
std::optional<tyListKind> RepositoryOf(tyElementKind pKind)
{
    switch (pKind) {
    case tyElementKind::Service: return tyListKind::Services;
    case tyElementKind::MessageServer: return tyListKind::MessageServers;
    case tyElementKind::Router: return tyListKind::Routers;
    case tyElementKind::LDAP: return tyListKind::LDAPS;
    case tyElementKind::Include: return tyListKind::Includes;
    case tyElementKind::Configuration:
    case tyElementKind::Parameter: return tyListKind::Configuration;
    default: return std::nullopt;
    }
}

bool IsSelfClosing(const tyTag& pTag)
{
    return !pTag.inner.empty() && pTag.inner.back() == '/';
}

// The name after "</", up to the first character <= U+0020.
std::string_view ClosingName(const tyTag& pTag)
{
    std::string_view lName = pTag.name.substr(1);
    return lName;
}

bool IsClosing(const tyTag& pTag)
{
    return !pTag.name.empty() && pTag.name.front() == '/';
}

// A start tag that opens an element: not a closing tag, declaration,
// comment or skipped text, and not self-closing.
bool Opens(const tyTag& pTag)
{
    return !pTag.name.empty() && pTag.name.front() != '/' && pTag.name.front() != '?' &&
           pTag.name.front() != '!' && !IsSelfClosing(pTag);
}

// Observer that neither keeps nor decodes records: each flat record the reader appends is popped
// at once, and only its place goes into FMap, one list per repository plus the workspace, folder
// and entry lists.
class PlaceCollector : public tyReadObserver {
  public:
    PlaceCollector(std::string_view pBytes, tySourceMap& pMap) : FBytes(pBytes), FMap(pMap) {}

    void Recorded(tyElementKind pKind, const tyRecordPlace& pPlace, const tyTag& pTag,
                  tyLandscape& pLandscape) override
    {
        // A record still open when the next one arrives keeps the end it had so far: its start
        // tag, its memo text, or its memo's closing tag.
        FOpen = nullptr;
        if (pKind == tyElementKind::Workspace || pKind == tyElementKind::Node || pKind == tyElementKind::Item) {
            RecordTree(pKind, pPlace, pTag);
            // FLastEnd moves to this start tag's end, so a tree left without its closing tag ends
            // at the last tag read inside it.
            FLastEnd = pPlace.tag.end;
            return;
        }
        // A flat record or a Landscape ends any workspace still open; CloseTrees runs before
        // FLastEnd moves, so the trees end at the tag before this one.
        CloseTrees();
        FLastEnd = pPlace.hasMemo ? pPlace.memoTextEnd : pPlace.tag.end;
        if (pKind == tyElementKind::Landscape) {
            // Every Landscape start tag goes into headers, but only the first one found sets root.
            FMap.headers.push_back(pPlace.tag);
            if (!FMap.root.found)
                FMap.root = tyContainerPlace{true, pPlace.tag, NameAt(pPlace.tag, pTag.name), IsSelfClosing(pTag), false, {}};
            return;
        }
        const auto lRepository = RepositoryOf(pKind);
        if (!lRepository)
            return;
        // The record the reader appended is popped at once, keeping the landscape empty while the
        // file is mapped.
        DropLastRecord(*lRepository, pLandscape);
        tyElementPlace& lPlace = FMap.elements[static_cast<std::size_t>(*lRepository)].emplace_back();
        lPlace.record = pPlace;
        lPlace.name = NameAt(pPlace.tag, pTag.name);
        lPlace.selfClosing = IsSelfClosing(pTag);
        // A record with a memo ends at the memo text until a closing tag is seen; memoEnd starts
        // equal to memoTextEnd, which is how FollowOpenElement tells that the memo's closing tag
        // has not come yet.
        lPlace.end = pPlace.hasMemo ? pPlace.memoTextEnd : pPlace.tag.end;
        lPlace.memoEnd = pPlace.memoTextEnd;
        // Only a record with a body can hold children or a closing tag to look for; FDepth counts
        // child elements opened inside it.
        if (!lPlace.selfClosing) {
            FOpen = &lPlace;
            FDepth = 0;
        }
    }

    void Skipped(const tyTag& pTag, const tyTagPlace& pPlace) override
    {
        // Each skipped tag passes the containers, the tree nesting and the open record in turn;
        // FLastEnd moves last, so all three still see the previous tag's end.
        NoteContainer(pTag, pPlace);
        FollowTrees(pTag, pPlace);
        if (FOpen)
            FollowOpenElement(pTag, pPlace);
        FLastEnd = pPlace.end;
    }

    // Each folder and entry knows the end of its last child.
    void Finish()
    {
        CloseTrees();
        // A child moves its parent's content end only when it ends later, so the parent keeps its
        // last child: folder children ending at 120 and 340 leave contentEnd at 340 with
        // contentStart at the second one's start tag; openChild names that child only when it is a
        // folder with a body that was never closed.
        const auto lNoteChild = [&](const tyTreePlace& pChild, bool pIsNode) {
            if (pChild.parent < 0)
                return;
            tyTreePlace& lParent = pChild.parentIsNode ? FMap.trees.nodes[static_cast<std::size_t>(pChild.parent)]
                                                       : FMap.trees.workspaces[static_cast<std::size_t>(pChild.parent)];
            if (pChild.element.end > lParent.contentEnd) {
                lParent.contentEnd = pChild.element.end;
                lParent.contentStart = pChild.element.record.tag.start;
                const bool lOpen = pIsNode && !pChild.element.selfClosing && !pChild.closed;
                lParent.openChild = lOpen ? pChild.element.name : std::string_view();
            }
        };
        for (const tyTreePlace& lNode : FMap.trees.nodes)
            lNoteChild(lNode, true);
        for (const tyTreePlace& lItem : FMap.trees.items)
            lNoteChild(lItem, false);
    }

    bool KeepsRecords() const override { return false; }
    bool DecodesRecords() const override { return false; }

  private:
    // The workspace reader's nesting, followed tag by tag: which element
    // holds each folder and entry, and where each ends.
    struct OpenTree {
        bool isNode;
        std::int32_t ordinal;
    };

    // An open tree is a folder (its ordinal indexes nodes) or a workspace; entries are never
    // pushed, so they never become parents.
    tyTreePlace& PlaceOf(const OpenTree& pOpen)
    {
        return pOpen.isNode ? FMap.trees.nodes[static_cast<std::size_t>(pOpen.ordinal)]
                            : FMap.trees.workspaces[static_cast<std::size_t>(pOpen.ordinal)];
    }

    void RecordTree(tyElementKind pKind, const tyRecordPlace& pPlace, const tyTag& pTag)
    {
        // A new workspace ends the previous one and its folders where their closing tags were
        // missing.
        if (pKind == tyElementKind::Workspace)
            CloseTrees();
        std::vector<tyTreePlace>& lPlaces = pKind == tyElementKind::Workspace ? FMap.trees.workspaces
                                            : pKind == tyElementKind::Node    ? FMap.trees.nodes
                                                                              : FMap.trees.items;
        tyTreePlace& lPlace = lPlaces.emplace_back();
        lPlace.element.record = pPlace;
        lPlace.element.name = NameAt(pPlace.tag, pTag.name);
        lPlace.element.selfClosing = IsSelfClosing(pTag);
        lPlace.element.end = pPlace.tag.end;
        // The innermost open workspace or folder becomes the parent; with nothing open the place
        // keeps its default parent, which Finish skips when it is negative.
        if (!FOpenTrees.empty()) {
            lPlace.parentIsNode = FOpenTrees.back().isNode;
            lPlace.parent = FOpenTrees.back().ordinal;
        }
        const auto lOrdinal = static_cast<std::int32_t>(lPlaces.size() - 1);
        // An entry with a body is followed like a flat record through FOpen; a folder or workspace
        // with a body becomes the new innermost parent instead.
        if (pKind == tyElementKind::Item) {
            if (!lPlace.element.selfClosing) {
                FOpen = &lPlace.element;
                FDepth = 0;
            }
        } else if (!lPlace.element.selfClosing) {
            FOpenTrees.push_back({pKind == tyElementKind::Node, lOrdinal});
        }
    }

    // Closes what is open without its own closing tag: it ends with the
    // last tag read before.
    void CloseTrees()
    {
        // A workspace with two folders left open gives all three the same end, FLastEnd.
        while (!FOpenTrees.empty()) {
            PlaceOf(FOpenTrees.back()).element.end = FLastEnd;
            FOpenTrees.pop_back();
        }
    }

    void FollowTrees(const tyTag& pTag, const tyTagPlace& pPlace)
    {
        if (!IsClosing(pTag)) {
            // Any start tag the reader knows, other than the tree's own,
            // closes the trees (a Node or Item outside them is skipped).
            const tyElementKind lKind = ClassifyElement(pTag.name);
            if (lKind != tyElementKind::Other && lKind != tyElementKind::Memo && lKind != tyElementKind::Node &&
                lKind != tyElementKind::Item)
                CloseTrees();
            return;
        }
        if (FOpenTrees.empty())
            return;
        switch (ClassifyElement(ClosingName(pTag))) {
        case tyElementKind::Node:
            // The workspace at [0] is never popped by a folder's closing tag, so a stray closing
            // Node tag with no folder open is ignored.
            if (FOpenTrees.size() > 1) {
                tyTreePlace& lNode = PlaceOf(FOpenTrees.back());
                lNode.closed = true;
                lNode.closing = pPlace;
                lNode.element.end = pPlace.end;
                FOpenTrees.pop_back();
            }
            break;
        case tyElementKind::Workspace: {
            // Folders left open end before this tag.
            while (FOpenTrees.size() > 1) {
                PlaceOf(FOpenTrees.back()).element.end = FLastEnd;
                FOpenTrees.pop_back();
            }
            // FOpenTrees was checked non-empty above, so front() is the open workspace.
            tyTreePlace& lWorkspace = PlaceOf(FOpenTrees.front());
            lWorkspace.closed = true;
            lWorkspace.closing = pPlace;
            lWorkspace.element.end = pPlace.end;
            FOpenTrees.clear();
            break;
        }
        // These closing tags end whatever is still open at the last tag before them, without
        // marking it closed.
        case tyElementKind::Landscape:
        case tyElementKind::Workspaces:
            CloseTrees();
            break;
        default:
            break;
        }
    }

    static void DropLastRecord(tyListKind pRepository, tyLandscape& pLandscape)
    {
        switch (pRepository) {
        case tyListKind::Services: pLandscape.Services.pop_back(); break;
        case tyListKind::MessageServers: pLandscape.MessageServers.pop_back(); break;
        case tyListKind::Routers: pLandscape.Routers.pop_back(); break;
        case tyListKind::LDAPS: pLandscape.LDAPS.pop_back(); break;
        case tyListKind::Includes: pLandscape.Includes.pop_back(); break;
        case tyListKind::Configuration: pLandscape.Configuration.pop_back(); break;
        }
    }

    // Child elements of a record (its memo, anything unknown) stay inside it;
    // its closing tag ends it. Any other closing tag means it was never
    // closed, and it ends with its start tag (or memo).
    void FollowOpenElement(const tyTag& pTag, const tyTagPlace& pPlace)
    {
        // Only a start tag that opens an element raises the depth, because self-closing tags,
        // comments and declarations never get a closing tag to match.
        if (!IsClosing(pTag)) {
            if (Opens(pTag))
                ++FDepth;
            return;
        }
        // At depth above 0 the closing tag belongs to a child opened inside the record.
        if (FDepth > 0) {
            --FDepth;
            return;
        }
        const std::string_view lName = ClosingName(pTag);
        // The record's name is compared ignoring ASCII case, as it is written in the file.
        if (EqualsIgnoringAsciiCase(lName, FOpen->name)) {
            FOpen->end = pPlace.end;
            FOpen = nullptr;
        } else if (FOpen->record.hasMemo && FOpen->memoEnd == FOpen->record.memoTextEnd && EqualsIgnoringAsciiCase(lName, "Memo")) {
            FOpen->memoEnd = pPlace.end;
            FOpen->end = pPlace.end;
        } else {
            // Any other closing tag means the record was never closed, so it keeps the end it
            // already had.
            FOpen = nullptr;
        }
    }

    void NoteContainer(const tyTag& pTag, const tyTagPlace& pPlace)
    {
        const bool lClosing = IsClosing(pTag);
        std::string_view lName = lClosing ? ClosingName(pTag) : pTag.name;
        // A self-closing tag's name may carry its '/', as in "<Services/>"; it is dropped before
        // the names are compared.
        if (!lClosing && IsSelfClosing(pTag) && lName.ends_with('/'))
            lName.remove_suffix(1);
        // Only the first Landscape start tag sets root, whether it comes here or through Recorded.
        if (!lClosing && EqualsIgnoringAsciiCase(lName, "Landscape") && !FMap.root.found) {
            FMap.root = tyContainerPlace{true, pPlace, NameAt(pPlace, lName), IsSelfClosing(pTag), false, {}};
            return;
        }
        // Only the first start tag and the first closing tag after it count; a self-closing
        // container is never marked closed.
        if (EqualsIgnoringAsciiCase(lName, "Workspaces")) {
            tyContainerPlace& lContainer = FMap.trees.container;
            if (!lClosing && !lContainer.found)
                lContainer = tyContainerPlace{true, pPlace, NameAt(pPlace, lName), IsSelfClosing(pTag), false, {}};
            else if (lClosing && lContainer.found && !lContainer.selfClosing && !lContainer.closed) {
                lContainer.closed = true;
                lContainer.closing = pPlace;
            }
            return;
        }
        if (lClosing && EqualsIgnoringAsciiCase(lName, "Landscape")) {
            FMap.root.closed = true;
            FMap.root.closing = pPlace;
            return;
        }
        // The six container names differ even ignoring case, so a tag matches at most one list.
        for (std::size_t i = 0; i < kRepositoryCount; ++i) {
            if (!EqualsIgnoringAsciiCase(lName, DefaultContainerName(static_cast<tyListKind>(i))))
                continue;
            tyContainerPlace& lContainer = FMap.containers[i];
            if (!lClosing && !lContainer.found)
                lContainer = tyContainerPlace{true, pPlace, NameAt(pPlace, lName), IsSelfClosing(pTag), false, {}};
            else if (lClosing && lContainer.found && !lContainer.selfClosing && !lContainer.closed) {
                lContainer.closed = true;
                lContainer.closing = pPlace;
            }
        }
    }

    // The same name as a view into the original bytes: the reader may have
    // scanned a copy without carriage returns that is gone once it returns.
    // A name holds no carriage return, so it stands right after the "<".
    std::string_view NameAt(const tyTagPlace& pPlace, std::string_view pName) const
    {
        // Valid only for a start tag's name as written right after the "<": a tag starting at byte
        // 40 with the name "Service" gives the view of bytes 41 to 47.
        return FBytes.substr(pPlace.start + 1, pName.size());
    }

    std::string_view FBytes;
    tySourceMap& FMap;
    tyElementPlace* FOpen = nullptr; // stays valid: nothing is appended while it is open
    int FDepth = 0;
    std::vector<OpenTree> FOpenTrees; // [0] the open workspace, then its open folders
    std::size_t FLastEnd = 0;         // end of the last tag passed
};

} // namespace

// The reader's own result is dropped, since the collector popped every record; Finish must run
// after the read so open trees are closed and parents learn their content end, and any reader
// error passes to the caller.
tySourceMap MapSource(std::string_view pBytes)
{
    tySourceMap lMap;
    PlaceCollector lCollector(pBytes, lMap);
    ReadLandscapeBytes(pBytes, "The file", 0, tyReleaseHook(), &lCollector);
    lCollector.Finish();
    return lMap;
}

std::string_view RepositoryTitle(tyListKind pRepository)
{
    switch (pRepository) {
    case tyListKind::Services: return "Services";
    case tyListKind::MessageServers: return "Message Servers";
    case tyListKind::Routers: return "Routers";
    case tyListKind::LDAPS: return "LDAP";
    case tyListKind::Includes: return "Includes";
    case tyListKind::Configuration: return "Configuration";
    }
    // Reached only for a value outside the six lists, giving an empty title.
    return {};
}

// The position is shown 1-based: index 2 of Routers reads "Routers, record 3 (\"name\")".
std::string RecordPlace(tyListKind pRepository, std::size_t pIndex, std::string_view pName)
{
    return std::string(RepositoryTitle(pRepository)) + ", record " + std::to_string(pIndex + 1) + " (\"" +
           VisibleText(pName) + "\")";
}

std::string WorkspacePlace(std::size_t pIndex, std::string_view pName)
{
    return "workspace " + std::to_string(pIndex + 1) + " (\"" + VisibleText(pName) + "\")";
}

// Configuration's element is named Parameter here, while its container, in DefaultContainerName,
// is Configuration.
std::string_view DefaultElementName(tyListKind pRepository)
{
    switch (pRepository) {
    case tyListKind::Services: return "Service";
    case tyListKind::MessageServers: return "Messageserver";
    case tyListKind::Routers: return "Router";
    case tyListKind::LDAPS: return "LDAP";
    case tyListKind::Includes: return "Include";
    case tyListKind::Configuration: return "Parameter";
    }
    return {};
}

std::string_view DefaultContainerName(tyListKind pRepository)
{
    switch (pRepository) {
    case tyListKind::Services: return "Services";
    case tyListKind::MessageServers: return "Messageservers";
    case tyListKind::Routers: return "Routers";
    case tyListKind::LDAPS: return "LDAPS";
    case tyListKind::Includes: return "Includes";
    case tyListKind::Configuration: return "Configuration";
    }
    return {};
}
