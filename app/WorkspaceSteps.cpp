/*
 * Undo steps on the workspace tree for a QUndoStack: placing or taking out a node, moving one and
 * renaming one. Each step keeps nodes as tyTreePath row paths, not model indexes, and resolves
 * them through Found when it runs, so it must run on the tree as the steps before it left it.
 * After each change a step calls FShown with the node to show, whether this is a replay (FReplay
 * is false until the first redo ends) and whether a node was taken out.
 */
#include "app/WorkspaceSteps.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A path that leads nowhere means the trees changed outside the history.
QModelIndex Found(const TWorkspaceTreeModel& pModel, const tyTreePath& pPath)
{
    // An empty path resolves to the root's invalid index, which is allowed; only a non-empty path
    // that resolves to nothing throws.
    const QModelIndex lIndex = pModel.indexAt(pPath);
    if (!lIndex.isValid() && !pPath.empty())
        throw std::logic_error("a workspace step names a node that is not there");
    return lIndex;
}

tyTreePath Child(tyTreePath pParent, int pRow)
{
    // The parent path is taken by value, so the caller's path is left as it is.
    pParent.push_back(pRow);
    return pParent;
}

} // namespace

// --- Add and remove ---------------------------------------------------------------------------

TTreePlaceStep::TTreePlaceStep(TWorkspaceTreeModel& pModel, TTreeStepShown pShown, const QString& pCaption,
                               const QModelIndex& pParent, int pRow, tyTreeRecord pRecord, bool pAdding)
    : QUndoCommand(pCaption), FModel(pModel), FShown(std::move(pShown)), FParent(pModel.pathOf(pParent)),
      FRow(pRow), FRecord(std::move(pRecord)), FAdding(pAdding)
{
}

void TTreePlaceStep::redo()
{
    // A removal step runs the same two actions the other way round: redo takes out, undo puts
    // back.
    if (FAdding)
        put();
    else
        takeOut();
    // Set after the first action, so FShown can tell the first redo from every later run.
    FReplay = true;
}

void TTreePlaceStep::undo()
{
    if (FAdding)
        takeOut();
    else
        put();
}

void TTreePlaceStep::put()
{
    // FRecord is moved into the tree and then reset to an empty tyItem; the tree holds the record
    // until the next takeOut.
    const QModelIndex lNode = FModel.insert(Found(FModel, FParent), FRow, std::move(FRecord));
    if (!lNode.isValid())
        throw std::logic_error("a workspace step cannot put its node back");
    FRecord = tyItem();
    FShown(lNode, FReplay, false);
}

// After a node is gone its next sibling becomes current, else the one
// before it, else its parent.
void TTreePlaceStep::takeOut()
{
    const QModelIndex lNode = Found(FModel, Child(FParent, FRow));
    FRecord = FModel.take(lNode);
    const QModelIndex lParent = FModel.indexAt(FParent);
    const int lRows = FModel.rowCount(lParent);
    // With five children, taking out row 3 leaves four and shows row 3, the old next sibling;
    // taking out row 4 gives min(4, 3) = 3, the one before; taking out an only child shows the
    // parent.
    FShown(lRows > 0 ? FModel.index(std::min(FRow, lRows - 1), 0, lParent) : lParent, FReplay, true);
}

// --- Move -----------------------------------------------------------------------------------------

TTreeMoveStep::TTreeMoveStep(TWorkspaceTreeModel& pModel, TTreeStepShown pShown, const QString& pCaption,
                             const QModelIndex& pNode, const QModelIndex& pTarget)
    : QUndoCommand(pCaption), FModel(pModel), FShown(std::move(pShown)), FFrom(pModel.pathOf(pNode)),
      FTarget(pModel.pathOf(pTarget))
{
}

void TTreeMoveStep::redo()
{
    // Both paths are resolved before the move, since the move changes which rows they name.
    const QModelIndex lMoved = FModel.move(Found(FModel, FFrom), Found(FModel, FTarget));
    FMovedTo = FModel.pathOf(lMoved);
    // An invalid result means nothing moved; an obsolete command is dropped by QUndoStack instead
    // of being kept.
    if (lMoved.isValid())
        FShown(lMoved, FReplay, false);
    else
        setObsolete(true); // nothing moved: no step
    FReplay = true;
}

// The node goes back to the row it came from.
void TTreeMoveStep::undo()
{
    // An empty FMovedTo means redo moved nothing, so there is nothing to put back.
    if (FMovedTo.empty())
        return;
    tyTreeRecord lRecord = FModel.take(Found(FModel, FMovedTo));
    // FFrom's last entry is the node's old row and the entries before it are its parent's path.
    tyTreePath lParent(FFrom.begin(), FFrom.end() - 1);
    const QModelIndex lNode = FModel.insert(Found(FModel, lParent), FFrom.back(), std::move(lRecord));
    FShown(lNode, true, false);
}

// --- Rename ---------------------------------------------------------------------------------------

TTreeRenameStep::TTreeRenameStep(TWorkspaceTreeModel& pModel, TTreeStepShown pShown, const QString& pCaption,
                                 const QModelIndex& pNode, const std::string& pOldName, bool pHadName,
                                 const std::string& pNewName)
    : QUndoCommand(pCaption), FModel(pModel), FShown(std::move(pShown)), FNode(pModel.pathOf(pNode)),
      FOldName(pOldName), FHadName(pHadName), FNewName(pNewName)
{
}

void TTreeRenameStep::redo()
{
    // Redo always gives the node its own name; undo passes FHadName, so a node that had none goes
    // back to having none.
    name(FNewName, true);
    FReplay = true;
}

void TTreeRenameStep::undo() { name(FOldName, FHadName); }

void TTreeRenameStep::name(const std::string& pName, bool pHasName)
{
    // FShown gets whatever index setName returns.
    FShown(FModel.setName(Found(FModel, FNode), pName, pHasName), FReplay, false);
}
