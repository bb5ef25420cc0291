#include "app/WorkspaceTreeView.h"

#include "app/WorkspaceTreeModel.h"

#include <QAbstractProxyModel>

#include <QDrag>
#include <QIcon>
#include <QMimeData>

TWorkspaceTreeView::TWorkspaceTreeView(QWidget* parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row is one line of text with a small icon: the view need not
    // measure 100,000 rows one by one.
    setUniformRowHeights(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
}

void TWorkspaceTreeView::startDrag(Qt::DropActions /*supportedActions*/)
{
    const QModelIndex lCurrent = currentIndex();
    if (!model() || !(model()->flags(lCurrent) & Qt::ItemIsDragEnabled))
        return;
    QMimeData* lData = model()->mimeData({lCurrent});
    if (!lData)
        return;
    auto* lDrag = new QDrag(this);
    lDrag->setMimeData(lData);
    lDrag->setPixmap(lCurrent.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16));
    lDrag->exec(Qt::MoveAction);
}

namespace {

// Folders come before items, so the walk of each level stops at its first
// item.
void ExpandBelow(QTreeView* pTree, const TWorkspaceTreeModel& pModel, const QAbstractProxyModel& pFilter,
                 const QModelIndex& pParent)
{
    const int lRows = pModel.rowCount(pParent);
    for (int lRow = 0; lRow < lRows; ++lRow) {
        const QModelIndex lChild = pModel.index(lRow, 0, pParent);
        const tyTreeKind lKind = pModel.kindOf(lChild);
        if (lKind != tyTreeKind::Workspace && lKind != tyTreeKind::Folder)
            break;
        if (pModel.isExpandedInFile(lChild))
            pTree->setExpanded(pFilter.mapFromSource(lChild), true);
        ExpandBelow(pTree, pModel, pFilter, lChild);
    }
}

} // namespace

void ExpandAsInFile(QTreeView* pTree, const TWorkspaceTreeModel& pModel, const QAbstractProxyModel& pFilter)
{
    ExpandBelow(pTree, pModel, pFilter, {});
}
