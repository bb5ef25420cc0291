// The services window: every service of a landscape in a 48-column grid,
// narrowed to one service type by the list at the top. A viewer: it works on
// its own copy of the landscape and hands nothing back. Opening it also reads
// or creates the column layouts file (services/ColOrder.h).
#pragma once

#include "model/uTypes.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TStringGrid;

// Shows the services of pLandscape modally, above pParent (the active window
// when null). With pCurrentServiceUUID, the type of that service is chosen
// and its row made current. Always false; pLandscape is never changed. A
// column layouts file error is raised before the window shows.
bool ManageServices(tyLandscape& pLandscape, QWidget* pParent = nullptr, const std::string& pCurrentServiceUUID = {});

class TfrmServices : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmServices(const tyLandscape& pLandscape, QWidget* parent = nullptr);

    // Reads the column layouts file, or creates it with the defaults.
    void InitializeColOrder();
    // Rebuilds the grid for "*ALL*" or one service type's text form.
    void ShowServices(const QString& pServiceType);
    QString currentServiceType() const;
    // Chooses the type of the service with this UUID and makes its row
    // current; nothing when no service has it.
    void SelectService(const std::string& pUUID);

    const tyColOrders& colOrder() const { return FColOrder; }
    // The file the layouts were read from or written to.
    const QString& colOrderFile() const { return FColOrderFile; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* createTopPanel();
    QWidget* createButtonPanel();
    void fillServiceRows(bool pAll, tyServiceType pType);
    void cbxServiceTypeChange();
    void bbtCancelClick();

    tyLandscape FLandscape;
    tyColOrders FColOrder;
    QString FColOrderFile;

    QLabel* lblType;
    QComboBox* cbxServiceType;
    TStringGrid* sgServices;
    QPushButton* bbtServicessInsert;
    QPushButton* bbtServicessEdit;
    QPushButton* bbtServicessRemove;
    QPushButton* bbtServicessCopy;
    QCheckBox* chkShowServicesUUID;
    QPushButton* bbtCancel;
};
