// The services window: every service of a landscape in a 48-column grid,
// narrowed to one service type by the list at the top. A viewer: it works on
// its own copy of the landscape and hands nothing back. Opening it also reads
// or creates the column layouts file (services/ColOrder.h).
#pragma once

#include "model/uTypes.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TStringGrid;

// Shows the services of pLandscape modally. Always false; pLandscape is never
// changed (the window only reads it). A column layouts file error is raised before the window shows.
// The window opens over pParent's window (none: centred on the screen).
bool ManageServices(tyLandscape& pLandscape, QWidget* pParent = nullptr);

class TfrmServices : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmServices(const tyLandscape& pLandscape, QWidget* parent = nullptr);

    // Reads the column layouts file, or creates it with the defaults.
    void InitializeColOrder();
    // Rebuilds the grid for "*ALL*" or one service type's text form.
    void ShowServices(const QString& pServiceType);
    QString currentServiceType() const;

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

    // The landscape shown, read in place: the window is modal, so nothing
    // can change the caller's landscape while it is open, and reading it
    // where it is shows exactly what a copy would, without doubling the
    // memory of the services (a copy of 100,000 services is about 200 MB).
    // The window never changes it.
    const tyLandscape& FLandscape;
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
