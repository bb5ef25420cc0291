#include "app/WorkspaceFilter.h"

#include "app/WorkspaceTreeModel.h"

#include <algorithm>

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
    FAscii = std::all_of(FText.begin(), FText.end(), [](QChar c) { return c.unicode() < 0x80; });
    FLowerAscii = FAscii ? FText.toLower().toStdString() : std::string();
    invalidateRowsFilter();
}

bool TWorkspaceFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (FText.isEmpty())
        return true;
    const QModelIndex lIndex = sourceModel()->index(sourceRow, 0, sourceParent);
    if (lIndex.data(TWorkspaceTreeModel::KindRole).toInt() != static_cast<int>(tyTreeKind::Item))
        return false;
    if (const auto* lModel = qobject_cast<const TWorkspaceTreeModel*>(sourceModel()); lModel && FAscii)
        return lModel->itemContainsAscii(lIndex, FLowerAscii);
    return lIndex.data(TWorkspaceTreeModel::FilterTextRole).toString().contains(FText, Qt::CaseInsensitive);
}
