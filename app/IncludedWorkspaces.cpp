/*
 * Shows the included files' workspaces in the same tree model as the file's own, seen through a
 * read-only proxy. showRecords copies each workspace into a private landscape and the name of its
 * file into a parallel list, then gives the copy and the included services to the model. The proxy
 * holds that list by reference to give top-level rows their tooltip. Both showRecords and clear
 * detach the model before replacing anything, and the panel stays hidden while there is no
 * workspace to show.
 */
#include "app/IncludedWorkspaces.h"

#include "app/WorkspaceTreeModel.h"
#include "widgets/Named.h"

#include <QBrush>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPalette>
#include <QTreeView>
#include <QVBoxLayout>

// Grey, never dragged or dropped on, and each workspace tells its file.
class TReadOnlyWorkspaces : public QIdentityProxyModel {
  public:
    // Only a reference to pFiles is kept, so the tooltips always follow the list's current
    // contents as showRecords refills it.
    TReadOnlyWorkspaces(const std::vector<QString>& pFiles, QObject* parent)
        : QIdentityProxyModel(parent), FFiles(pFiles)
    {
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::ForegroundRole)
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        // Only top-level rows are workspaces that have a file. Row i takes FFiles[i] because
        // showRecords pushes workspaces and files in the same order, so row 2 shows the third
        // file. The bounds check stops a row without a file from reading past the list.
        if (role == Qt::ToolTipRole && !index.parent().isValid() && std::size_t(index.row()) < FFiles.size())
            return QObject::tr("from %1").arg(FFiles[std::size_t(index.row())]);
        return QIdentityProxyModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Drag, drop and edit are removed from whatever the source model allows, so the tree
        // cannot change the copy even if the view's own settings were loosened.
        return QIdentityProxyModel::flags(index) &
               ~(Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEditable);
    }

  private:
    const std::vector<QString>& FFiles;
};

TIncludedWorkspaces::TIncludedWorkspaces(QWidget* parent)
    : QWidget(parent),
      lblIncludedWorkspaces(makeNamed<QLabel>(this, "lblIncludedWorkspaces", tr("Included workspaces"))),
      tvIncludedWorkspaces(makeNamed<QTreeView>(this, "tvIncludedWorkspaces")),
      FModel(new TWorkspaceTreeModel(this)), FView(new TReadOnlyWorkspaces(FFiles, this))
{
    setObjectName(QStringLiteral("pnlIncludedWorkspaces"));
    FView->setSourceModel(FModel);
    tvIncludedWorkspaces->setModel(FView);
    tvIncludedWorkspaces->setHeaderHidden(true);
    tvIncludedWorkspaces->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvIncludedWorkspaces->setDragEnabled(false);
    tvIncludedWorkspaces->setAcceptDrops(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblIncludedWorkspaces);
    layout->addWidget(tvIncludedWorkspaces, 1);
    setVisible(false);
}

TIncludedWorkspaces::~TIncludedWorkspaces() = default;

void TIncludedWorkspaces::showRecords(const TIncludedRecords& pRecords)
{
    // The model is detached before FCopy and FFiles are replaced, so it never looks at workspaces
    // that are being freed.
    FModel->setIncludedServices(nullptr);
    FModel->setLandscape(nullptr);
    FCopy = tyLandscape();
    FFiles.clear();
    // FCopy.Workspaces and FFiles grow together, so index i in one matches index i in the other,
    // which the proxy's tooltip relies on.
    for (const auto& [lWorkspace, lFile] : pRecords.Workspaces) {
        FCopy.Workspaces.push_back(*lWorkspace);
        FFiles.push_back(lFile);
    }
    // With no workspace the model stays detached and the panel hidden.
    if (FCopy.Workspaces.empty()) {
        setVisible(false);
        return;
    }
    // Items name the services of the included files.
    FModel->setIncludedServices(&pRecords.Services);
    FModel->setLandscape(&FCopy);
    setVisible(true);
}

void TIncludedWorkspaces::clear()
{
    FModel->setIncludedServices(nullptr);
    FModel->setLandscape(nullptr);
    FCopy = tyLandscape();
    FFiles.clear();
    setVisible(false);
}
