/*
 * Builds the main window as a column of menu bar, file box strip, find bar, tab pages, button
 * strip and status bar, then connects the widgets' signals and the tree's key filter. The tab
 * pages come from page factories whose returned widgets are copied into members, so that later
 * handlers reach them directly. A file chosen in the file box's dialog is loaded by
 * jvfnedtSAPUILandscapeAfterDialog, which reads it, replaces FLandscape, drops the included data
 * and the undo steps, and refreshes every page. OpenLandscapeFile and drops on the window hand the
 * name to the file box's choose instead of loading it themselves.
 */
#include "app/uMain.h"

#include "widgets/Application.h"
#include "widgets/FileNameEdit.h"
#include "widgets/Guarded.h"
#include "widgets/Icons.h"
#include "widgets/LabeledEdit.h"
#include "app/IncludePanel.h"
#include "app/IncludedWorkspaces.h"
#include "app/MainPages.h"
#include "widgets/Named.h"
#include "widgets/StringGrid.h"
#include "app/uAbout.h"
#include "app/FindBar.h"
#include "widgets/LandscapeUndo.h"
#include "app/WorkspaceTreeModel.h"
#include "app/WorkspaceTreeView.h"
#include "services/uServices.h"
#include "model/uTools.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    resize(980, 620);
    // fitToScreen must run before centreOnDesktop because centring uses the window's current size
    // through rect(); a later size change would leave the window off centre.
    fitToScreen();
    centreOnDesktop();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    buildTopStrip();
    buildPages();
    buildBottomStrip();
    connectUndo();
    buildMenus();
    buildStatusBar();
    // The find bar is made after the pages and before connectEvents, which connects its showHit
    // signal.
    FFindBar = new TFindBar(FLandscape, this);
    // The menu bar sits above the top strip, and PageControl, with a stretch factor of 1, takes
    // all spare height.
    layout->setMenuBar(mnuMain);
    layout->addWidget(pnlTop);
    layout->addWidget(FFindBar);
    layout->addWidget(PageControl, 1);
    layout->addWidget(pnlBottom);
    layout->addWidget(stbMain);
    connectEvents();
    // Drops are accepted by the whole window, but only for what dragEnterEvent lets through.
    setAcceptDrops(true);
    // FormCreate runs last, once every widget and connection exists.
    FormCreate();
}

// --- Building ---------------------------------------------------------------------------

void TfrmMain::buildTopStrip()
{
    pnlTop = makeNamed<QWidget>(this, "pnlTop");
    Label1 = makeNamed<QLabel>(pnlTop, "Label1", tr("Open SAPUILandscape.xml"));
    jvfnedtSAPUILandscape = makeNamed<TFileNameEdit>(pnlTop, "jvfnedtSAPUILandscape");
    jvfnedtSAPUILandscape->edit()->setPlaceholderText(tr("No file open"));
    Label1->setBuddy(jvfnedtSAPUILandscape);
    auto* layout = new QVBoxLayout(pnlTop);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Label1);
    layout->addWidget(jvfnedtSAPUILandscape);
}

void TfrmMain::buildPages()
{
    PageControl = makeNamed<QTabWidget>(this, "PageControl");

    // Each make function returns a struct of widgets, which are copied into the members so that
    // the rest of the window can reach them.
    const TWorkspacesPage workspaces = makeWorkspacesPage(PageControl);
    tshWorkspaces = workspaces.Page;
    edtWorkspacesFilter = workspaces.Filter;
    tvWorkspaces = workspaces.Tree;
    bbtWorkspace_NewWorkplace = workspaces.NewWorkplace;
    bbtWorkspace_NewFolder = workspaces.NewFolder;
    bbtWorkspace_NewEntry = workspaces.NewEntry;
    bbtWorkspace_Rename = workspaces.Rename;
    bbtWorkspace_Delete = workspaces.Delete;
    bbtWorkspace_Services = workspaces.Services;
    PageControl->addTab(tshWorkspaces, tr("Workspaces && Services"));

    // Each repository page is described by the object names of its page, grid and buttons,
    // followed by a count and a flag that differ from page to page.
    const TRepositoryPage messageServers = makeRepositoryPage(
        PageControl, {"tshMessageServers", "sgMessageServers", "bbtMessageServersInsert", "bbtMessageServersEdit",
                      "bbtMessageServersRemove", "bbtMessageServersCopy", 8, false});
    tshMessageServers = messageServers.Page;
    sgMessageServers = messageServers.Grid;
    bbtMessageServersInsert = messageServers.Insert;
    bbtMessageServersEdit = messageServers.Edit;
    bbtMessageServersRemove = messageServers.Remove;
    bbtMessageServersCopy = messageServers.Copy;
    PageControl->addTab(tshMessageServers, tr("Message Servers"));

    const TRepositoryPage routers = makeRepositoryPage(
        PageControl,
        {"tshRouters", "sgRouters", "bbtRoutersInsert", "bbtRoutersEdit", "bbtRoutersRemove", "bbtRoutersCopy", 4, true});
    tshRouters = routers.Page;
    sgRouters = routers.Grid;
    bbtRoutersInsert = routers.Insert;
    bbtRoutersEdit = routers.Edit;
    bbtRoutersRemove = routers.Remove;
    bbtRoutersCopy = routers.Copy;
    PageControl->addTab(tshRouters, tr("Routers"));

    const TRepositoryPage ldaps = makeRepositoryPage(
        PageControl, {"tshLDAP", "sgLdaps", "bbtLdapsInsert", "bbtLdapsEdit", "bbtLdapsRemove", "bbtLdapsCopy", 7, true});
    tshLDAP = ldaps.Page;
    sgLdaps = ldaps.Grid;
    bbtLdapsInsert = ldaps.Insert;
    bbtLdapsEdit = ldaps.Edit;
    bbtLdapsRemove = ldaps.Remove;
    bbtLdapsCopy = ldaps.Copy;
    PageControl->addTab(tshLDAP, tr("LDAP"));

    const TRepositoryPage includes = makeRepositoryPage(
        PageControl, {"tshInclude", "sgIncludes", "bbtIncludeInsert", "bbtIncludeEdit", "bbtIncludeRemove",
                      "bbtIncludeCopy", 4, true});
    tshInclude = includes.Page;
    sgIncludes = includes.Grid;
    bbtIncludeInsert = includes.Insert;
    bbtIncludeEdit = includes.Edit;
    bbtIncludeRemove = includes.Remove;
    bbtIncludeCopy = includes.Copy;
    // The Include tab gets an extra panel built onto the same page as its grid, giving it a status
    // grid and two more buttons.
    const TIncludePanel includePanel = makeIncludePanel(tshInclude);
    sgIncludeStatus = includePanel.Status;
    bbtIncludesReload = includePanel.Reload;
    bbtIncludeLocations = includePanel.Locations;
    PageControl->addTab(tshInclude, tr("Include"));

    const TRepositoryPage configuration = makeRepositoryPage(
        PageControl, {"Configuration", "sgConfiguration", "bbtConfigurationInsert", "bbtConfigurationEdit",
                      "bbtConfigurationRemove", nullptr, 3, true});
    Configuration = configuration.Page;
    sgConfiguration = configuration.Grid;
    bbtConfigurationInsert = configuration.Insert;
    bbtConfigurationEdit = configuration.Edit;
    bbtConfigurationRemove = configuration.Remove;
    PageControl->addTab(Configuration, tr("Configuration"));

    const THeaderPage header = makeHeaderPage(PageControl);
    tshSAPuiLandscape = header.Page;
    ledtGenerator = header.Generator;
    ledtLocalization = header.Localization;
    ledtOrigin = header.Origin;
    ledtUpdated = header.Updated;
    ledtVersion = header.Version;
    PageControl->addTab(tshSAPuiLandscape, tr("SAP UI Landscape"));

    tshTools = makeNamed<QWidget>(PageControl, "tshTools");
    const TToolsPage tools = makeToolsPage(tshTools);
    BitBtn1 = tools.Verify;
    bbtImportSapLogon = tools.ImportIni;
    bbtExportSapLogon = tools.ExportIni;
    lblVerifySummary = tools.Summary;
    lblVerifyOutdated = tools.Outdated;
    sgFindings = tools.Findings;
    PageControl->addTab(tshTools, tr("Tools"));

    // The window opens on the Workspaces tab, and a load switches back to it.
    PageControl->setCurrentWidget(tshWorkspaces);
}

void TfrmMain::buildBottomStrip()
{
    pnlBottom = makeNamed<QWidget>(this, "pnlBottom");
    bbtAbout = makeNamed<QPushButton>(pnlBottom, "bbtAbout", Icons::about(), tr("About"));
    bbtSave = makeNamed<QPushButton>(pnlBottom, "bbtSave", Icons::save(), tr("&Save"));
    bbtSave->setToolTip(tr("Save the landscape to its file (Ctrl+S)"));
    bbtSaveAs = makeNamed<QPushButton>(pnlBottom, "bbtSaveAs", Icons::save(), tr("Save &As..."));
    bbtSaveAs->setToolTip(tr("Save the landscape to another file (Ctrl+Shift+S)"));
    bbtCancel = makeNamed<QPushButton>(pnlBottom, "bbtCancel", Icons::close(), tr("&Close"));
    auto* layout = new QHBoxLayout(pnlBottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bbtAbout);
    // The stretch keeps About at the left and pushes the save and close buttons to the right.
    layout->addStretch(1);
    layout->addWidget(bbtSave);
    layout->addWidget(bbtSaveAs);
    layout->addWidget(bbtCancel);
    // The buttons keep their Alt mnemonics; the usual keys are on the
    // menu items (MainMenus.cpp).
}

void TfrmMain::connectEvents()
{
    // Every button handler here is connected through connectGuarded rather than plain connect.
    connectGuarded(jvfnedtSAPUILandscape, &TFileNameEdit::afterDialog, this, &TfrmMain::jvfnedtSAPUILandscapeAfterDialog);
    connectGuarded(bbtWorkspace_Services, &QPushButton::clicked, this, &TfrmMain::bbtWorkspace_ServicesClick);
    connectGuarded(bbtAbout, &QPushButton::clicked, this, &TfrmMain::bbtAboutClick);
    connectGuarded(bbtSave, &QPushButton::clicked, this, &TfrmMain::bbtSaveClick);
    connectGuarded(bbtSaveAs, &QPushButton::clicked, this, &TfrmMain::bbtSaveAsClick);
    connectGuarded(bbtCancel, &QPushButton::clicked, this, &TfrmMain::bbtCancelClick);
    // Only the tree's filter is installed here; its key presses reach eventFilter before the tree
    // itself sees them.
    tvWorkspaces->installEventFilter(this);
    connectWorkspaceEvents();
    connectRepositoryEvents();
    connectToolsEvents();
    connectIncludeEvents();
    connectHeaderEdits();
    installRecordKeys();
    connectGuarded(FFindBar, &TFindBar::showHit, this, &TfrmMain::showFindHit);
    connectCompareEvents();
}

// The window opens in the middle of the screen's free area.
void TfrmMain::centreOnDesktop()
{
    // Without a primary screen the window stays where it is. For example, a 980 by 620 window on a
    // free area of 1920 by 1040 at the origin moves to (470, 210).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// --- Window events -----------------------------------------------------------------------

void TfrmMain::FormCreate() { TakeAsSaved(); }

// Loads the file chosen in the box's dialog; a cancelled dialog loads
// nothing. A reader error leaves this handler for the crash reporter. The
// landscape is replaced only after a complete read, so on error the grids
// and the header page keep what they showed; the box keeps its text because
// the action is withdrawn until the read has succeeded.
void TfrmMain::jvfnedtSAPUILandscapeAfterDialog(TFileNameEdit* /*Sender*/, QString& AName, bool& AAction)
{
    // Only a name that exists is read; a folder is, and its error is shown.
    if (!AAction || !QFileInfo::exists(AName))
        return;
    if (!MaybeSaveChanges()) {
        AAction = false; // the box keeps naming the file that is shown
        return;
    }
    // The box takes the new name only once the file was read.
    const bool lConfirmed = AAction;
    AAction = false;
    // The bytes stay with the landscape: saving writes them back with only
    // the changes made in this window.
    const std::string lFile = QFile::encodeName(AName).toStdString();
    // Both calls run before any member changes, so a throw here leaves the window's state as it
    // was; lBytes is only read here and is handed to LoadedFrom afterwards.
    std::string lBytes = ReadWholeFile(lFile);
    tyLandscape lLandscape = LoadLandscapeFromBuffer(lBytes, lFile);
    AAction = lConfirmed;
    detachWorkspaceTree(); // the tree must not read the records being replaced
    // The model's included services are unset and the panel is cleared before FIncluded and
    // FIncludedRecords are emptied below; ReadIncludedFiles runs last, once the pages show the new
    // file.
    FWorkspaceModel->setIncludedServices(nullptr);
    pnlIncludedWorkspaces->clear();
    FLandscape = std::move(lLandscape);
    // LoadedFrom receives the name and the bytes only after FLandscape already holds the new
    // records.
    LoadedFrom(AName, std::move(lBytes));
    FIncluded.clear();
    FIncludedRecords = {};
    FUndo->clear(); // no step leads back into another landscape
    showFileOrder();
    // refreshAll rebuilds every grid, the header page and the tree from the new FLandscape.
    refreshAll();
    // Verification findings of the previous file are dropped, so none of them shows against the
    // new one.
    ClearVerification();
    PageControl->setCurrentWidget(tshWorkspaces);
    rememberRecentFile(AName);
    updateStatusCounts();
    refreshFindResults();
    showStatus(tr("Loaded %1").arg(QFileInfo(AName).fileName()));
    WarnIfCutShort(AName);
    ReadIncludedFiles();
}

void TfrmMain::refreshAll()
{
    // Each grid is refilled before its buttons are enabled, so the button state matches the new
    // rows; the workspace tree comes last.
    UpdateConfigurationRepository();
    EnableButtonsConfigurationRepository();
    UpdateIncludeRepository();
    EnableButtonsIncludeRepository();
    UpdateRouterRepository();
    EnableButtonsRouterRepository();
    UpdateLDAPRepository();
    EnableButtonsLDAPRepository();
    UpdateMessageServerRepository();
    EnableButtonsMessageServersRepository();
    UpdateSAPuiLandscape();
    UpdateWorkspaces();
}

// The header boxes show the fields as they are, presence flags aside: a
// missing attribute is an empty box, a missing version "0".
void TfrmMain::UpdateSAPuiLandscape()
{
    ledtGenerator->setText(QString::fromStdString(FLandscape.Generator));
    ledtLocalization->setText(QString::fromStdString(FLandscape.Localization));
    ledtOrigin->setText(QString::fromStdString(FLandscape.Origin));
    ledtUpdated->setText(QString::fromStdString(FLandscape.Updated));
    // The version is a number, so it is shown as its decimal text.
    ledtVersion->setText(QString::number(FLandscape.Version));
}

void TfrmMain::bbtWorkspace_ServicesClick()
{
    // The picker gets a landscape built from the included records, and ManageServices also
    // receives the undo stack and a pointer to the included services.
    const tyLandscape lIncluded = IncludedPickerLandscape(FIncludedRecords);
    if (ManageServices(FLandscape, this, {}, IncludedOrNone(lIncluded), FUndo, &FIncludedRecords.Services)) {
        // The tree model and the window's changed state are updated only when ManageServices
        // returns true.
        FWorkspaceModel->servicesChanged();
        LandscapeChanged();
    }
}

void TfrmMain::bbtAboutClick() { ShowAboutBox(this); }

void TfrmMain::bbtCancelClick() { close(); }

// Every key in the tree runs the click handler. Because it is called from eventFilter, it runs
// before the tree handles the key, so it sees the current item before an arrow key moves it.
void TfrmMain::tvWorkspacesKeyPress(QObject* /*Sender*/, int& /*Key*/) { tvWorkspacesClick(); }

// Keys in the grids and the tree: Enter or F2, Insert and Delete run the
// page's commands (MainMenus.cpp).
bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are looked at; every other event passes to the base filter.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* lKeyEvent = static_cast<QKeyEvent*>(event);
    // The key is copied to an int because the handlers take it by reference.
    int key = lKeyEvent->key();
    if (watched == tvWorkspaces)
        RunGuarded(this, [&] { tvWorkspacesKeyPress(watched, key); });
    // Ctrl and Alt combinations go on unhandled, so menu shortcuts and mnemonics still receive
    // them.
    if (lKeyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QWidget::eventFilter(watched, event);
    bool lHandled = false;
    // When recordKey returns true, the key is consumed and the widget does not also act on it.
    RunGuarded(this, [&] { lHandled = recordKey(watched, key); });
    return lHandled || QWidget::eventFilter(watched, event);
}

// --- Opening a file without the dialog ---------------------------------------------------

void TfrmMain::OpenLandscapeFile(const QString& pFile) { jvfnedtSAPUILandscape->choose(pFile); }

namespace {

// The one local file a drag carries, or an empty text.
QString DraggedFile(const QMimeData* pData)
{
    // Null data, data without URLs, two or more URLs, or a URL that is not a local file all give
    // an empty text; dragging two files therefore loads nothing.
    if (!pData || !pData->hasUrls() || pData->urls().size() != 1 || !pData->urls().constFirst().isLocalFile())
        return {};
    return pData->urls().constFirst().toLocalFile();
}

} // namespace

void TfrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    // Any other drag is left unaccepted, so the cursor shows that it cannot be dropped here.
    if (!DraggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// A file dropped anywhere on the window loads as if chosen in the file box.
void TfrmMain::dropEvent(QDropEvent* event)
{
    const QString lFile = DraggedFile(event->mimeData());
    if (lFile.isEmpty())
        return;
    // The drop is accepted before loading, and any error from the load is handled by RunGuarded
    // inside this handler.
    event->acceptProposedAction();
    RunGuarded(this, [&] { OpenLandscapeFile(lFile); });
}
