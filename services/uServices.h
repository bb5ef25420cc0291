// The services window: every service of a landscape in a 48-column grid,
// narrowed to one service type by the list at the top, with the commands
// that insert, edit, remove and copy services. It works on the caller's
// landscape itself. Opening it also reads or creates the column layouts file
// (services/ColOrder.h).
//
// The grid is arranged per view (a service type or "*ALL*") by the column
// layouts, then by what the user changed there, which the user's settings
// keep; a click on a header sorts, and the search box shows only the rows
// holding its text. Both change only the view: grid row R still shows the
// service FRowServices[R - 1].
//
// The services of included files follow the file's own, in grey with the
// tooltip "from <file>": they can be copied into the file, never edited or
// removed, and the file's own services keep rows 1 to FRowServices.size().
//
// Sources: uServices.cpp (window, grid fill), uServicesCommands.cpp (the
// commands, the buttons' states and the UUID column), uServicesColumns.cpp
// (arranging the columns, their menu and tooltips), uServicesSearch.cpp (the
// search box and the count).
#pragma once

#include "model/RecordChanges.h"
#include "model/uTypes.h"

#include "services/ColumnLayout.h"

#include <QDialog>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TStringGrid;
class TLandscapeUndo;

// Services of included files, each with the name of its file, in reading
// order of the files and file order within each.
using TIncludedServices = std::vector<std::pair<const tyService*, QString>>;

// Shows the services of pLandscape modally over pParent and lets the user
// change them; true when the landscape was changed. A non-empty
// pCurrentServiceUUID chooses that service's type in the filter and makes its
// row current. A column layouts file error is raised before the window shows,
// with pLandscape untouched. pIncluded: message servers, routers and
// services of included files that the service editor's lists offer after
// the landscape's own. Each change is a step of pUndo, the history of
// pLandscape, which Ctrl+Z and Ctrl+Shift+Z walk while the window is open;
// without one the window keeps a history of its own. pIncludedServices: the
// services of included files, which the grid shows read-only after the
// landscape's own; a pCurrentServiceUUID may name one of them.
bool ManageServices(tyLandscape& pLandscape, QWidget* pParent = nullptr, const std::string& pCurrentServiceUUID = {},
                    const tyLandscape* pIncluded = nullptr, TLandscapeUndo* pUndo = nullptr,
                    const TIncludedServices* pIncludedServices = nullptr);

class TfrmServices : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmServices(tyLandscape& pLandscape, QWidget* parent = nullptr, TLandscapeUndo* pUndo = nullptr);
    ~TfrmServices() override;
    // Records of included files for the service editor's lists (see ManageServices).
    void setIncludedRecords(const tyLandscape* pIncluded);
    // Services of included files, shown after the landscape's own; they must
    // outlive the window. Takes effect at the next ShowServices.
    void setIncludedServices(const TIncludedServices* pServices) { FIncludedServices = pServices; }

    // Reads the column layouts file, or creates it with the defaults.
    void InitializeColOrder();
    // Rebuilds the grid for "*ALL*" or one service type's text form.
    void ShowServices(const QString& pServiceType);
    QString currentServiceType() const;
    // Chooses the service's type in the filter and makes its row current;
    // false when no service, the landscape's own or an included one, has
    // that UUID.
    bool SelectService(const std::string& pUUID);
    // True once a command changed the landscape.
    bool landscapeChanged() const { return FChanged; }

    const tyColOrders& colOrder() const { return FColOrder; }
    // The file the layouts were read from or written to.
    const QString& colOrderFile() const { return FColOrderFile; }

    // The size and place the window had when last closed on the chosen type.
    void restoreWindowGeometry();
    // The header's context menu: every column with a tick, then "Reset
    // columns"; shown at a point of the header.
    QMenu* createColumnsMenu();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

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

    // Columns (uServicesColumns.cpp)
    void setUpColumns();
    void arrangeColumns();
    void applyArrangement();
    void rememberArrangement();
    void columnsMovedByUser();
    void columnResizedByUser(int pCol, int pWidth);
    void showColumnsMenu(const QPoint& pAt);
    void setColumnShown(int pCol, bool pShown);
    void resetColumns();
    QVariant cellRole(int pCol, int pGridRow, int pRole) const;
    QVariant referenceRole(int pCol, int pGridRow, int pRole) const;
    // The text of a message server or router ID: the record's name, or the
    // ID itself when no record has it.
    std::string_view referenceText(int pCol, std::string_view pID) const;
    const std::string* referencedName(int pCol, std::string_view pID) const;

    // Search (uServicesSearch.cpp)
    void edtSearchChange();
    void applySearch();
    void showCount();
    void focusSearch();
    // Makes a row the search hides visible again, by clearing the search.
    void revealRow(int pRow);

    // Commands (uServicesCommands.cpp)
    void bbtServicessInsertClick();
    void bbtServicessEditClick();
    void bbtServicessRemoveClick();
    void bbtServicessCopyClick();
    void sgServicesDblClick();
    void chkShowServicesUUIDClick();
    void EnableButtonsServices();
    // The landscape's own service a row shows.
    std::optional<std::size_t> serviceAt(int pRow) const;
    // The included service a row shows, or nullptr.
    const std::pair<const tyService*, QString>* includedServiceAt(int pRow) const;
    // The service a row shows, the landscape's own or an included one.
    const tyService* shownServiceAt(int pRow) const;
    void fillIncludedRows(tyServiceType pType, bool pAll, std::string& pBuffer);
    void markIncludedRows();
    bool selectIncludedService(const std::string& pUUID);
    void addService(tyService pService, const QString& pVerb);
    void showService(std::size_t pIndex, int pRow);
    void showServiceUnderItsType(std::size_t pIndex);
    // Chooses pType in the filter without the change event and fills the grid.
    void showType(tyServiceType pType);
    void widenColumnsFor(int pRow);
    void applyUUIDColumn();
    // History (uServicesCommands.cpp)
    void connectUndo();
    void servicesUndone(int pRepository, qsizetype pIndex, bool pReplay);

    // Spreadsheets (ServicesCsv.cpp)
    void bbtServicesExportClick();
    void bbtServicesImportClick();

  public:
    // Applies one import's record changes to the services and shows them.
    void ApplyServiceChanges(const tyRecordSteps& pChanges);

  private:

    tyLandscape& FLandscape;
    // Records of included files for the service editor's lists, and the
    // landscape those lists are filled from when there are any.
    const tyLandscape* FIncluded = nullptr;
    tyLandscape FPickerLandscape;
    const tyLandscape& PickerLandscape();
    TLandscapeUndo* FUndo;
    tyColOrders FColOrder;
    QString FColOrderFile;
    bool FChanged = false;
    // The index in FLandscape.Services of the service each grid row shows,
    // row 1 first.
    std::vector<std::size_t> FRowServices;
    // Services of included files (nullptr: none), and the index in them of
    // the service each grid row after the own ones shows.
    const TIncludedServices* FIncludedServices = nullptr;
    std::vector<std::size_t> FRowIncluded;
    // The width of the UUID column while "Show UUID" hides it.
    int FUUIDColWidth = 0;

    // The view whose arrangement the grid shows, and that arrangement.
    QString FArrangedView;
    TColumnArrangement FArrangement;
    bool FArranging = false;
    // Names of message servers and routers by UUID.
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::string_view pText) const { return std::hash<std::string_view>{}(pText); }
    };
    using TNames = std::unordered_map<std::string, std::string, THash, std::equal_to<>>;
    TNames FMessageServerNames;
    TNames FRouterNames;

    QLabel* lblType;
    QComboBox* cbxServiceType;
    QLineEdit* edtSearch;
    QLabel* lblServicesCount;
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
