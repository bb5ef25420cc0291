// "New Entry...": the user picks one service of the landscape from a list
// (name, system ID, type) narrowed by a filter box.
#pragma once

#include "model/uTypes.h"

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTreeView;

// The UUID of the chosen service, or nullopt when the user cancelled.
// Services without a UUID cannot be pointed at and are not listed.
std::optional<std::string> PickService(const tyServices& pServices, QWidget* pParent);

class TfrmServicePicker : public QDialog {
    Q_OBJECT
  public:
    TfrmServicePicker(const tyServices& pServices, QWidget* parent = nullptr);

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
