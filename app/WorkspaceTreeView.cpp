#include "app/WorkspaceTreeView.h"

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
