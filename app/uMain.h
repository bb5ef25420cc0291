// The main window: the file box, one page per repository of the loaded
// landscape with its grid and command buttons, the header page, the sample
// workspace tree and the tools page. It owns the one landscape of the run.
//
// Sources: uMain.cpp (window, loading, header page), MainRepositories.cpp
// (grid refresh, button enabling, grid events), uMainCommands.cpp (the
// repository commands), MainWorkspaces.cpp (the workspace tree and its
// commands), MainTools.cpp (the Tools page: verification), MainIni.cpp
// (saplogon.ini import and export), MainSaving.cpp (Save, Save As and the
// unsaved-changes guard), MainIncludes.cpp (the files the landscape includes:
// reading them, their status, their records), MainUndo.cpp (the history of
// changes), MainHeader.cpp (header page edits), MainMenus.cpp (menu bar,
// status bar, find bar, keys).
#pragma once

#include "app/IncludedRecords.h"
#include "model/compare/LandscapeDiff.h"
#include "model/compare/LandscapeFingerprint.h"
#include "model/include/Includes.h"
#include "model/write/SafeFile.h"
#include "model/verify/Verify.h"
#include "model/uTypes.h"

#include <QPersistentModelIndex>
#include <QWidget>

#include <functional>
#include <vector>

class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTabWidget;
class TIncludedWorkspaces;
class TWorkspaceFilterModel;
struct tyIniImport;
class TWorkspaceTreeModel;
class TWorkspaceTreeView;
class TFileNameEdit;
class TLabeledEdit;
class TStringGrid;
class TTypingPause;
class TLandscapeUndo;
class TFindBar;
class QMenuBar;
class QMenu;
class QAction;
class QStatusBar;
struct tyFindHit;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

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
    // Workspace page: the trees of FLandscape, folders opened as the file
    // says; then the buttons rule.
    void UpdateWorkspaces();
    // New Workplace needs a loaded landscape; New Folder, New Entry... and
    // Rename a current workspace or folder; Delete any current node.
    void EnableButtonsWorkspaces();

    // Every operation that changes FLandscape calls this once it succeeded,
    // so the window can show and guard unsaved changes.
    void LandscapeChanged();

    // Saving (MainSaving.cpp). Each returns true when the landscape was
    // saved, or when there was nothing to save and the caller may go on.
    bool bbtSaveClick();
    bool bbtSaveAsClick();
    bool SaveTo(const QString& pFile);
    bool MaybeSaveChanges();
    bool FileChangedOnDisk(const std::string& pFile) const;
    bool ConfirmSavingBrokenFile();
    void WarnIfCutShort(const QString& pFile);
    void TellSaveNotes(const std::string& pFile, const tySaveNotes& pNotes);
    void LoadedFrom(const QString& pFile, std::string pBytes);
    void TakeAsSaved();
    void UpdateTitle();
    void closeEvent(QCloseEvent* event) override;
    // The landscape of the run, as the grids show it.
    const tyLandscape& Landscape() const { return FLandscape; }

    // Includes (MainIncludes.cpp): reads the files the landscape includes,
    // as the user's include settings say, and shows them.
    void ReadIncludedFiles();
    const tyIncludedFiles& IncludedFiles() const { return FIncluded; }

    // Opens pFile as if the user had chosen it in the file box's dialog: a
    // file named on the command line or dropped on the window.
    void OpenLandscapeFile(const QString& pFile);

    // The history of changes of the landscape (MainUndo.cpp).
    TLandscapeUndo* undoHistory() const { return FUndo; }
    // The record a grid's current row stands for (its index in the
    // repository's array, -1 for none), and the row that shows a record.
    // Commands find the current record only through these two.
    int currentRecordIndex(const TStringGrid* pGrid) const;
    void selectRecordIndex(TStringGrid* pGrid, int pIndex);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void centreOnDesktop();
    void buildTopStrip();
    void buildPages();
    void buildBottomStrip();
    void connectEvents();
    void connectRepositoryEvents();
    void refreshAll();
    // A newly loaded file is listed in file order: no grid stays sorted.
    void showFileOrder();

    // Window events
    void jvfnedtSAPUILandscapeAfterDialog(TFileNameEdit* Sender, QString& AName, bool& AAction);
    void bbtWorkspace_ServicesClick();
    void bbtAboutClick();
    void bbtCancelClick();
    void tvWorkspacesClick();
    void tvWorkspacesKeyPress(QObject* Sender, int& Key);
    void tvWorkspacesDblClick(const QModelIndex& pIndex);
    void edtWorkspacesFilterChange();

    // Workspace commands (MainWorkspaces.cpp)
    void bbtWorkspace_NewWorkplaceClick();
    void bbtWorkspace_NewFolderClick();
    void bbtWorkspace_NewEntryClick();
    void bbtWorkspace_RenameClick();
    void bbtWorkspace_DeleteClick();
    void connectWorkspaceEvents();
    void detachWorkspaceTree();
    void workspaceNodeMoved(const QModelIndex& pIndex);
    // What a workspace step does after it ran: show its node.
    std::function<void(const QModelIndex&, bool, bool)> treeStepShown();
    QPersistentModelIndex FLastTreeNode; // the node the last workspace step showed
    // The current node as an index of FWorkspaceModel (invalid for none).
    QModelIndex currentWorkspaceNode() const;
    // Makes the node current, selected and visible, clearing the filter when
    // it hides the node.
    void selectWorkspaceNode(const QModelIndex& pIndex);
    // Asks for a name; false when cancelled or left blank.
    bool askNodeName(const QString& pTitle, QString& pName);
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
    // saplogon.ini import and export (MainIni.cpp)
    void bbtImportSapLogonClick();
    void bbtExportSapLogonClick();
    void AddImportedRecords(const tyIniImport& pImport);
    void pushImportedFolder(const tyIniImport& pImport, const QString& pCaption);
    // The shown findings describe an earlier state of FLandscape.
    void MarkVerificationOutdated();
    // Another landscape was loaded: the shown findings belong to no record.
    void ClearVerification();

    // Includes (MainIncludes.cpp)
    void connectIncludeEvents();
    void bbtIncludesReloadClick();
    void bbtIncludeLocationsClick();
    void ShowIncludedFiles();
    // The included records of a repository, nullptr for one that has none.
    const tyMessageServers* IncludedArray(const tyMessageServers&) const { return &FIncludedRecords.MessageServers; }
    const tyRouters* IncludedArray(const tyRouters&) const { return &FIncludedRecords.Routers; }
    const tyLDAPS* IncludedArray(const tyLDAPS&) const { return &FIncludedRecords.LDAPS; }
    template <class Record> const std::vector<Record>* IncludedArray(const std::vector<Record>&) const
    {
        return nullptr;
    }
    // Compare and spreadsheets (MainCompare.cpp)
public:
    // Applies one user action's record changes to the landscape and shows them.
    void ApplyLandscapeChanges(const tyRecordSteps& pChanges, const QString& pCaption);

private:
    void connectCompareEvents();
    void bbtCompareClick();
    void ShowDifferenceRecord(const tyDifference& pDifference);
    void ExportClick(tyRepositoryKind pRepository);
    void ImportClick(tyRepositoryKind pRepository);

    // The four command shapes, one body each, over a descriptor per
    // repository (uMainCommands.cpp).
    template <class Record> struct TRepository;
    template <class Record> void InsertRecord(const TRepository<Record>& pRepository);
    template <class Record> void EditRecord(const TRepository<Record>& pRepository);
    template <class Record> void RemoveRecord(const TRepository<Record>& pRepository);
    template <class Record> void CopyRecord(const TRepository<Record>& pRepository);
    template <class Record>
    void AppendRecord(const TRepository<Record>& pRepository, Record pRecord, const QString& pVerb);
    template <class Record>
    static QString StepCaption(const QString& pVerb, const TRepository<Record>& pRepository, const Record& pRecord);
    static const TRepository<tyMessageServer> cMessageServers;
    static const TRepository<tyRouter> cRouters;
    static const TRepository<tyLDAP> cLDAPs;
    static const TRepository<tyInclude> cIncludes;
    static const TRepository<tyParameter> cConfiguration;

    // History (MainUndo.cpp), header edits (MainHeader.cpp), menus, status
    // bar, find bar and keys (MainMenus.cpp)
    void connectUndo();
    void recordsChanged(tyRepository pRepository, qsizetype pIndex, bool pReplay);
    void headerChanged(bool pReplay);
    void buildMenus();
    void buildStatusBar();
    void updateStatusCounts();
    void showStatus(const QString& pText);
    void openRecentFile(const QString& pFile);
    void rememberRecentFile(const QString& pFile);
    void fillRecentMenu();
    void pageCommand(int pCommand);
    void actOpenClick();
    void actFindClick();
    void refreshFindResults();
    void showFindHit(const tyFindHit& pHit);
    void connectHeaderEdits();
    void ledtHeaderEdited(int pField);
    void installRecordKeys();
    bool recordKey(QObject* pWatched, int pKey);
    bool VerifyBeforeSave();
    void fitToScreen();
    TLandscapeUndo* FUndo = nullptr;
    QMenuBar* mnuMain = nullptr;
    QMenu* mnuRecent = nullptr;
    QAction* actUndo = nullptr;
    QAction* actRedo = nullptr;
    QStatusBar* stbMain = nullptr;
    QLabel* lblStatusCounts = nullptr;
    TFindBar* FFindBar = nullptr;
    std::vector<tyFinding> FSavedErrors; // errors the landscape had when loaded or last saved

    // Top strip
    QWidget* pnlTop = nullptr;
    QLabel* Label1 = nullptr;
    TFileNameEdit* jvfnedtSAPUILandscape = nullptr;
    // Pages
    QTabWidget* PageControl = nullptr;
    QWidget* tshWorkspaces = nullptr;
    QLineEdit* edtWorkspacesFilter = nullptr;
    TWorkspaceTreeView* tvWorkspaces = nullptr;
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
    TStringGrid* sgIncludeStatus = nullptr;
    TIncludedWorkspaces* pnlIncludedWorkspaces = nullptr; // below the workspace tree
    QPushButton* bbtIncludesReload = nullptr;
    QPushButton* bbtIncludeLocations = nullptr;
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
    QPushButton* bbtImportSapLogon = nullptr;
    QPushButton* bbtExportSapLogon = nullptr;
    QLabel* lblVerifySummary = nullptr;
    QLabel* lblVerifyOutdated = nullptr;
    TStringGrid* sgFindings = nullptr;
    // Bottom strip
    QWidget* pnlBottom = nullptr;
    QPushButton* bbtAbout = nullptr;
    QPushButton* bbtSave = nullptr;
    QPushButton* bbtSaveAs = nullptr;
    QPushButton* bbtCancel = nullptr;

    bool FShowUUID = false;   // false: UUID columns get width 0; nothing changes it
    QString FLandscapeFile;   // the name last handed to LoadLandscape
    tyLandscape FLandscape;   // the landscape of the run
    // What the landscape was last read from or saved to: the file's bytes
    // (the writer keeps every byte the landscape does not change), its stamp
    // on disk, and a fingerprint of each record to tell unsaved changes.
    std::string FSourceBytes;
    tyFileStamp FSourceStamp;
    tyLandscapeFingerprint FSaved;
    bool FModified = false;
    bool FBackupKept = false; // a ".bak" of FLandscapeFile was made since it was loaded
    // The workspace page's model over FLandscape and its filter; the tree
    // shows them from the first load on.
    TWorkspaceTreeModel* FWorkspaceModel = nullptr;
    TWorkspaceFilterModel* FWorkspaceFilter = nullptr;
    TTypingPause* FWorkspaceFilterPause = nullptr; // runs edtWorkspacesFilterChange
    std::vector<tyFinding> FFindings; // of the last verification, as the findings grid shows them
    // The files the landscape includes, as last read, and their records as
    // the grids show them after the file's own.
    tyIncludedFiles FIncluded;
    TIncludedRecords FIncludedRecords;
};
