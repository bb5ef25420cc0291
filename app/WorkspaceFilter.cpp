#include "app/WorkspaceFilter.h"

#include "app/WorkspaceTreeModel.h"

TWorkspaceFilterModel::TWorkspaceFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    // A folder stays when anything below it is kept.
    setRecursiveFilteringEnabled(true);
}

void TWorkspaceFilterModel::setFilterText(const QString& pText)
{
    if (pText == FText)
        return;
    FText = pText;
    invalidateRowsFilter();
}

bool TWorkspaceFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (FText.isEmpty())
        return true;
    const QModelIndex lIndex = sourceModel()->index(sourceRow, 0, sourceParent);
    if (lIndex.data(TWorkspaceTreeModel::KindRole).toInt() != static_cast<int>(tyTreeKind::Item))
        return false;
    return lIndex.data(TWorkspaceTreeModel::FilterTextRole).toString().contains(FText, Qt::CaseInsensitive);
}
