// The main window: the file box, one page per repository of the loaded
// landscape with its grid and command buttons, the header page, the sample
// workspace tree and the tools page. It owns the one landscape of the run.
//
// Sources: uMain.cpp (window, loading, header page), MainRepositories.cpp
// (grid refresh, button enabling, grid events), uMainCommands.cpp (the
// repository commands), MainTools.cpp (the Tools page: verification).
#pragma once

#include "model/Verify.h"
#include "model/uTypes.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TFileNameEdit;
class TLabeledEdit;
class TStringGrid;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    // Grid refresh: rebuild a grid from FLandscape, then apply its buttons rule.
    void UpdateConfigurationRepository();
    void UpdateIncludeRepository();
    void UpdateRouterRepository();
    void UpdateLDAPRepository();
    void UpdateMessageServerRepository();
    // Buttons rule: insert enabled; edit, remove, copy enabled on a record row.
    void EnableButtonsConfigurationRepository();
    void EnableButtonsIncludeRepository();
    void EnableButtonsRouterRepository();
    void EnableButtonsLDAPRepository();
    void EnableButtonsMessageServersRepository();
    // Header page from FLandscape.
    void UpdateSAPuiLandscape();

    // Every operation that changes FLandscape calls this once it succeeded,
    // so the window can show and guard unsaved changes.
    void LandscapeChanged();

private:
    void FormCreate();
    void centreOnDesktop();
    void buildTopStrip();
    void buildPages();
    void buildBottomStrip();
    void connectEvents();
    void connectRepositoryEvents();
    void refreshAll();

    // Window events
    void jvfnedtSAPUILandscapeAfterDialog(TFileNameEdit* Sender, QString& AName, bool& AAction);
    void bbtWorkspace_ServicesClick();
    void bbtAboutClick();
    void bbtCancelClick();
    void tvWorkspacesClick();
    void tvWorkspacesKeyPress(QObject* Sender, int& Key);
    void bbtWorkspace_NewWorkplaceClick();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Grid events
    void sgMessageServersSelectCell(TStringGrid* Sender, int ACol, int ARow, bool& CanSelect);
    void sgRoutersSelectCell(TStringGrid* Sender, int ACol, int ARow, bool& CanSelect);
    void sgLdapsSelectCell(TStringGrid* Sender, int ACol, int ARow, bool& CanSelect);
    void sgIncludesSelectCell(TStringGrid* Sender, int ACol, int ARow, bool& CanSelect);
    void sgConfigurationSelectCell(TStringGrid* Sender, int ACol, int ARow, bool& CanSelect);
    void sgMessageServersDblClick(TStringGrid* Sender);
    void sgRoutersDblClick(TStringGrid* Sender);
    void sgLdapsDblClick(TStringGrid* Sender);
    void sgIncludesDblClick(TStringGrid* Sender);
    void sgConfigurationDblClick(TStringGrid* Sender);

    // Repository commands (uMainCommands.cpp)
    void bbtMessageServersInsertClick();
    void bbtMessageServersEditClick();
    void bbtMessageServersRemoveClick();
    void bbtMessageServersCopyClick();
    void bbtRoutersInsertClick();
    void bbtRoutersEditClick();
    void bbtRoutersRemoveClick();
    void bbtRoutersCopyClick();
    void bbtLdapsInsertClick();
    void bbtLdapsEditClick();
    void bbtLdapsRemoveClick();
    void bbtLdapsCopyClick();
    void bbtIncludeInsertClick();
    void bbtIncludeEditClick();
    void bbtIncludeRemoveClick();
    void bbtIncludeCopyClick();
    void bbtConfigurationInsertClick();
    void bbtConfigurationEditClick();
    void bbtConfigurationRemoveClick();

    // Tools page (MainTools.cpp)
    void BitBtn1Click();
    void sgFindingsDblClick(TStringGrid* Sender);
    void connectToolsEvents();
    void ShowFindingRecord(const tyFinding& pFinding);
    void SelectRepositoryRow(QWidget* pPage, TStringGrid* pGrid, int pIndex);
    void SelectService(int pIndex);
    void SelectWorkspacePath(int pWorkspace, const std::vector<std::int32_t>& pNodes, int pItem);
    // The shown findings describe an earlier state of FLandscape.
    void MarkVerificationOutdated();
    // Another landscape was loaded: the shown findings belong to no record.
    void ClearVerification();

    // Top strip
    QWidget* pnlTop = nullptr;
    QLabel* Label1 = nullptr;
    TFileNameEdit* jvfnedtSAPUILandscape = nullptr;
    // Pages
    QTabWidget* PageControl = nullptr;
    QWidget* tshWorkspaces = nullptr;
    QTreeWidget* tvWorkspaces = nullptr;
    QPushButton* bbtWorkspace_NewWorkplace = nullptr;
    QPushButton* bbtWorkspace_NewFolder = nullptr;
    QPushButton* bbtWorkspace_NewEntry = nullptr;
    QPushButton* bbtWorkspace_Rename = nullptr;
    QPushButton* bbtWorkspace_Delete = nullptr;
    QPushButton* bbtWorkspace_Services = nullptr;
    QWidget* tshMessageServers = nullptr;
    TStringGrid* sgMessageServers = nullptr;
    QPushButton* bbtMessageServersInsert = nullptr;
    QPushButton* bbtMessageServersEdit = nullptr;
    QPushButton* bbtMessageServersRemove = nullptr;
    QPushButton* bbtMessageServersCopy = nullptr;
    QWidget* tshRouters = nullptr;
    TStringGrid* sgRouters = nullptr;
    QPushButton* bbtRoutersInsert = nullptr;
    QPushButton* bbtRoutersEdit = nullptr;
    QPushButton* bbtRoutersRemove = nullptr;
    QPushButton* bbtRoutersCopy = nullptr;
    QWidget* tshLDAP = nullptr;
    TStringGrid* sgLdaps = nullptr;
    QPushButton* bbtLdapsInsert = nullptr;
    QPushButton* bbtLdapsEdit = nullptr;
    QPushButton* bbtLdapsRemove = nullptr;
    QPushButton* bbtLdapsCopy = nullptr;
    QWidget* tshInclude = nullptr;
    TStringGrid* sgIncludes = nullptr;
    QPushButton* bbtIncludeInsert = nullptr;
    QPushButton* bbtIncludeEdit = nullptr;
    QPushButton* bbtIncludeRemove = nullptr;
    QPushButton* bbtIncludeCopy = nullptr;
    QWidget* Configuration = nullptr;
    TStringGrid* sgConfiguration = nullptr;
    QPushButton* bbtConfigurationInsert = nullptr;
    QPushButton* bbtConfigurationEdit = nullptr;
    QPushButton* bbtConfigurationRemove = nullptr;
    QWidget* tshSAPuiLandscape = nullptr;
    TLabeledEdit* ledtGenerator = nullptr;
    TLabeledEdit* ledtLocalization = nullptr;
    TLabeledEdit* ledtOrigin = nullptr;
    TLabeledEdit* ledtUpdated = nullptr;
    TLabeledEdit* ledtVersion = nullptr;
    QWidget* tshTools = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* lblVerifySummary = nullptr;
    QLabel* lblVerifyOutdated = nullptr;
    TStringGrid* sgFindings = nullptr;
    // Bottom strip
    QWidget* pnlBottom = nullptr;
    QPushButton* bbtAbout = nullptr;
    QPushButton* bbtCancel = nullptr;

    bool FShowUUID = false;   // false: UUID columns get width 0; nothing changes it
    QString FLandscapeFile;   // the name last handed to LoadLandscape
    tyLandscape FLandscape;   // the landscape of the run
    std::vector<tyFinding> FFindings; // of the last verification, as the findings grid shows them
};
