// Steps of the history that change the workspace trees, made through
// TWorkspaceTreeModel so that the tree view follows. A step holds only what
// it changed: a node with what it holds while the node is out of the tree
// (removed, or added and undone), the two places of a moved node, the two
// names of a renamed one. Nodes are found by their path of rows, which stays
// right because steps are undone and redone in order.
#pragma once

#include "app/WorkspaceTreeModel.h"

#include <QUndoCommand>

#include <functional>

// Told after each make, undo and redo: the node to make current (invalid for
// none), whether the step was undone or redone, and whether the node only
// took the place of one that went (a filter that hides it may stay).
using TTreeStepShown = std::function<void(const QModelIndex& pNode, bool pReplay, bool pKeepFilter)>;

// Adds a node, or (pAdding false) removes the node at pParent/pRow.
class TTreePlaceStep : public QUndoCommand {
  public:
    TTreePlaceStep(TWorkspaceTreeModel& pModel, TTreeStepShown pShown, const QString& pCaption,
                   const QModelIndex& pParent, int pRow, tyTreeRecord pRecord, bool pAdding);
    void redo() override;
    void undo() override;

  private:
    void put();
    void takeOut();

    TWorkspaceTreeModel& FModel;
    TTreeStepShown FShown;
    tyTreePath FParent;
    int FRow;
    tyTreeRecord FRecord; // the node while it is out of the tree
    bool FAdding;
    bool FReplay = false;
};

// Moves a folder or item to the end of another workspace or folder.
class TTreeMoveStep : public QUndoCommand {
  public:
    TTreeMoveStep(TWorkspaceTreeModel& pModel, TTreeStepShown pShown, const QString& pCaption,
                  const QModelIndex& pNode, const QModelIndex& pTarget);
    void redo() override;
    void undo() override;
    // Where the node went; invalid when the model refused the move.
    QModelIndex moved() const { return FModel.indexAt(FMovedTo); }

  private:
    TWorkspaceTreeModel& FModel;
    TTreeStepShown FShown;
    tyTreePath FFrom;
    tyTreePath FTarget;
    tyTreePath FMovedTo;
    bool FReplay = false;
};

// Renames a workspace or folder.
class TTreeRenameStep : public QUndoCommand {
  public:
    TTreeRenameStep(TWorkspaceTreeModel& pModel, TTreeStepShown pShown, const QString& pCaption,
                    const QModelIndex& pNode, const std::string& pOldName, bool pHadName, const std::string& pNewName);
    void redo() override;
    void undo() override;

  private:
    void name(const std::string& pName, bool pHasName);

    TWorkspaceTreeModel& FModel;
    TTreeStepShown FShown;
    tyTreePath FNode;
    std::string FOldName;
    bool FHadName;
    std::string FNewName;
    bool FReplay = false;
};
