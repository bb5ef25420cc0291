// The workspace tree of the main window. A drag carries the current node
// and leaves the move to the model's drop: the view itself removes nothing
// after a move, as a plain item view would.
#pragma once

#include <QTreeView>

class QAbstractProxyModel;
class TWorkspaceTreeModel;

class TWorkspaceTreeView : public QTreeView {
    Q_OBJECT
  public:
    explicit TWorkspaceTreeView(QWidget* parent = nullptr);

  protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

// Opens the workspaces and folders whose expanded flag is set. pTree shows
// pModel through pFilter.
void ExpandAsInFile(QTreeView* pTree, const TWorkspaceTreeModel& pModel, const QAbstractProxyModel& pFilter);
