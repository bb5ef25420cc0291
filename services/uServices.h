// The services window: every service of a landscape in a 48-column grid,
// narrowed to one service type by the list at the top, with the commands
// that insert, edit, remove and copy services. It works on the caller's
// landscape itself. Opening it also reads or creates the column layouts file
// (services/ColOrder.h).
//
// Sources: uServices.cpp (window, grid fill), uServicesCommands.cpp (the
// commands, the buttons' states and the UUID column).
#pragma once

#include "model/RecordChanges.h"
#include "model/uTypes.h"

#include <QDialog>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TStringGrid;

// Shows the services of pLandscape modally over pParent and lets the user
// change them; true when the landscape was changed. A non-empty
// pCurrentServiceUUID chooses that service's type in the filter and makes its
// row current. A column layouts file error is raised before the window shows,
// with pLandscape untouched.
bool ManageServices(tyLandscape& pLandscape, QWidget* pParent = nullptr, const std::string& pCurrentServiceUUID = {});

class TfrmServices : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmServices(tyLandscape& pLandscape, QWidget* parent = nullptr);

    // Reads the column layouts file, or creates it with the defaults.
    void InitializeColOrder();
    // Rebuilds the grid for "*ALL*" or one service type's text form.
    void ShowServices(const QString& pServiceType);
    QString currentServiceType() const;
    // Chooses the service's type in the filter and makes its row current;
    // false when no service has that UUID.
    bool SelectService(const std::string& pUUID);
    // True once a command changed the landscape.
    bool landscapeChanged() const { return FChanged; }

    const tyColOrders& colOrder() const { return FColOrder; }
    // The file the layouts were read from or written to.
    const QString& colOrderFile() const { return FColOrderFile; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* createTopPanel();
    QWidget* createButtonPanel();
    void connectCommands();
    bool matchesFilter(const tyService& pService) const;
    void fillServiceRows(bool pAll, tyServiceType pType);
    // pBuffer holds converted values between cells.
    void writeServiceRow(int pRow, const tyService& pService, std::string& pBuffer);
    void cbxServiceTypeChange();
    void bbtCancelClick();

    // Commands (uServicesCommands.cpp)
    void bbtServicessInsertClick();
    void bbtServicessEditClick();
    void bbtServicessRemoveClick();
    void bbtServicessCopyClick();
    void sgServicesDblClick();
    void chkShowServicesUUIDClick();
    void EnableButtonsServices();
    std::optional<std::size_t> serviceAt(int pRow) const;
    void addService(tyService pService);
    void showService(std::size_t pIndex, int pRow);
    void showServiceUnderItsType(std::size_t pIndex);
    void widenColumnsFor(int pRow);
    void applyUUIDColumn();

    // Spreadsheets (ServicesCsv.cpp)
    void bbtServicesExportClick();
    void bbtServicesImportClick();

  public:
    // Applies one import's record changes to the services and shows them.
    void ApplyServiceChanges(const tyRecordChanges& pChanges);

  private:

    tyLandscape& FLandscape;
    tyColOrders FColOrder;
    QString FColOrderFile;
    bool FChanged = false;
    // The index in FLandscape.Services of the service each grid row shows,
    // row 1 first.
    std::vector<std::size_t> FRowServices;
    // The width of the UUID column while "Show UUID" hides it.
    int FUUIDColWidth = 0;

    QLabel* lblType;
    QComboBox* cbxServiceType;
    TStringGrid* sgServices;
    QPushButton* bbtServicessInsert;
    QPushButton* bbtServicessEdit;
    QPushButton* bbtServicessRemove;
    QPushButton* bbtServicessCopy;
    QPushButton* bbtServicesExport;
    QPushButton* bbtServicesImport;
    QCheckBox* chkShowServicesUUID;
    QPushButton* bbtCancel;
};
