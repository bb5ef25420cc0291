// The main window: the file box, one page per repository of the loaded
// landscape with its grid and command buttons, the header page, the sample
// workspace tree and the tools page. It owns the one landscape of the run.
//
// Sources: uMain.cpp (window, loading, header page), MainRepositories.cpp
// (grid refresh, button enabling, grid events), uMainCommands.cpp (the
// repository commands).
#pragma once

#include "model/uTypes.h"

#include <QWidget>

class QDragEnterEvent;
class QDropEvent;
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

    // The landscape of the run, as the grids show it.
    const tyLandscape& Landscape() const { return FLandscape; }

    // Opens pFile as if the user had chosen it in the file box's dialog: a
    // file named on the command line or dropped on the window.
    void OpenLandscapeFile(const QString& pFile);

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
    void BitBtn1Click();

    // The four command shapes, one body each, over a descriptor per
    // repository (uMainCommands.cpp).
    template <class Record> struct TRepository;
    template <class Record> void InsertRecord(const TRepository<Record>& pRepository);
    template <class Record> void EditRecord(const TRepository<Record>& pRepository);
    template <class Record> void RemoveRecord(const TRepository<Record>& pRepository);
    template <class Record> void CopyRecord(const TRepository<Record>& pRepository);
    template <class Record> void AppendRecord(const TRepository<Record>& pRepository, Record pRecord);
    static const TRepository<tyMessageServer> cMessageServers;
    static const TRepository<tyRouter> cRouters;
    static const TRepository<tyLDAP> cLDAPs;
    static const TRepository<tyInclude> cIncludes;
    static const TRepository<tyParameter> cConfiguration;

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
    // Bottom strip
    QWidget* pnlBottom = nullptr;
    QPushButton* bbtAbout = nullptr;
    QPushButton* bbtCancel = nullptr;

    bool FShowUUID = false;   // false: UUID columns get width 0; nothing changes it
    QString FLandscapeFile;   // the name last handed to LoadLandscape
    tyLandscape FLandscape;   // the landscape of the run
};
