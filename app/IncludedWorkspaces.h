// The workspaces of the included files, shown read-only below the file's own
// on the Workspaces page: the same tree, greyed, without dragging or
// editing, each workspace with the tooltip "from <file>".
#pragma once

#include "app/IncludedRecords.h"

#include <QWidget>

#include <vector>

class QLabel;
class QTreeView;
class TWorkspaceTreeModel;
class TReadOnlyWorkspaces;

class TIncludedWorkspaces : public QWidget {
    Q_OBJECT
  public:
    explicit TIncludedWorkspaces(QWidget* parent = nullptr);
    ~TIncludedWorkspaces() override;

    // Shows the workspaces of pRecords, their items named after the services
    // of the included files, which must outlive what is shown or be cleared
    // first. Hidden when there are none.
    void showRecords(const TIncludedRecords& pRecords);
    // Shows nothing and lets go of every record.
    void clear();

    QTreeView* tree() const { return tvIncludedWorkspaces; }

  private:
    QLabel* lblIncludedWorkspaces;
    QTreeView* tvIncludedWorkspaces;
    TWorkspaceTreeModel* FModel;
    TReadOnlyWorkspaces* FView;
    // The model edits in place, so it gets a copy of the workspaces of every
    // included file.
    tyLandscape FCopy;
    std::vector<QString> FFiles; // the file of each workspace
};
