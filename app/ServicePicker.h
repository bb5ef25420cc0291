// "New Entry...": the user picks one service of the landscape from a list
// (name, system ID, type) narrowed by a filter box.
#pragma once

#include "model/uTypes.h"

#include <QDialog>

#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTreeView;

// Services of included files, each with the name of its file.
using tyIncludedServices = std::vector<std::pair<const tyService*, QString>>;

// The UUID of the chosen service, or nullopt when the user cancelled.
// Services without a UUID cannot be pointed at and are not listed. The
// services of pIncluded follow those of pServices, with a column "File".
std::optional<std::string> PickService(const tyServices& pServices, QWidget* pParent,
                                       const tyIncludedServices* pIncluded = nullptr);

class TfrmServicePicker : public QDialog {
    Q_OBJECT
  public:
    TfrmServicePicker(const tyServices& pServices, QWidget* parent = nullptr,
                      const tyIncludedServices* pIncluded = nullptr);

    // The UUID of the current row's service; empty when no row is current.
    std::string chosenUUID() const;

  protected:
    // In the filter box, Down moves into the list and Enter picks the one
    // service left.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void updateEnabled();

    const tyServices& FServices;
    QLineEdit* edtFilter = nullptr;
    QTreeView* lvServices = nullptr;
    QPushButton* bbtOk = nullptr;
    QPushButton* bbtCancel = nullptr;
    QSortFilterProxyModel* FFilter = nullptr;
};
