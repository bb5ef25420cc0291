// The filter of the workspace page: keeps the items whose service name,
// system ID or description (or shown text) holds the typed text, letter case
// ignored, and the workspaces and folders on the way to them. An empty text
// keeps everything.
#pragma once

#include <QSortFilterProxyModel>

#include <string>

class TWorkspaceFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit TWorkspaceFilterModel(QObject* parent = nullptr);

    void setFilterText(const QString& pText);
    const QString& filterText() const { return FText; }

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    QString FText;
    // FText in lower case when it is all ASCII: then the records are
    // searched as they are, without converting their texts.
    std::string FLowerAscii;
    bool FAscii = false;
};
