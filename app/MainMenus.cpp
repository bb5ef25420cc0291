// The main window's menu bar, status bar, find bar and keys: File, Edit,
// Tools and Help over the file box, each item doing what its button does;
// the counts of the landscape and short confirmations below the pages;
// Enter/F2, Insert and Delete in the grids and the workspace tree.
#include "app/uMain.h"

#include "app/FindBar.h"
#include "app/WorkspaceFilter.h"
#include "app/WorkspaceTreeModel.h"
#include "app/WorkspaceTreeView.h"
#include "services/uServices.h"
#include "widgets/FileNameEdit.h"
#include "widgets/Guarded.h"
#include "widgets/LabeledEdit.h"
#include "widgets/LandscapeUndo.h"
#include "widgets/StringGrid.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// Length of the recent-file list kept in the settings; rememberRecentFile drops entries beyond it.
constexpr int kRecentFiles = 10;
// The values index the four-button array in pageCommand and match the order of the Edit menu's
// commands, whose loop index is passed as the command, so both orders must stay the same.
enum tyPageCommand { pcEdit, pcInsert, pcRemove, pcCopy };

// Both the organization and the application name are "landscape-editor", so fillRecentMenu and
// rememberRecentFile read and write the same "recentFiles" key.
QSettings RecentSettings()
{
    return QSettings(QStringLiteral("landscape-editor"), QStringLiteral("landscape-editor"));
}

QAction* NamedAction(QObject* pParent, const char* pName, const QString& pText)
{
    // The parent owns the action and deletes it with itself; the object name lets the action be
    // found by findChild.
    auto* lAction = new QAction(pText, pParent);
    lAction->setObjectName(QString::fromLatin1(pName));
    return lAction;
}

// A menu item that does what its button does.
QAction* ButtonAction(QWidget* pWindow, QMenu* pMenu, const char* pName, const QString& pText, QPushButton* pButton,
                      const QKeySequence& pKey = {})
{
    // An empty key sequence, the default, leaves the item without a shortcut.
    QAction* lAction = NamedAction(pWindow, pName, pText);
    lAction->setShortcut(pKey);
    // QAbstractButton::click does nothing on a disabled button, so a menu item or shortcut has no
    // effect while its button is off.
    QObject::connect(lAction, &QAction::triggered, pButton, &QPushButton::click);
    pMenu->addAction(lAction);
    // Adding the action to the window as well lets its shortcut fire anywhere in the window, not
    // only through the menu.
    pWindow->addAction(lAction);
    return lAction;
}

} // namespace

// The buttons and the actUndo and actRedo actions must already exist when this runs, since the
// menu items connect to them or add them directly.
void TfrmMain::buildMenus()
{
    mnuMain = new QMenuBar(this);
    mnuMain->setObjectName(QStringLiteral("mnuMain"));

    QMenu* lFile = mnuMain->addMenu(tr("&File"));
    lFile->setObjectName(QStringLiteral("mnuFile"));
    QAction* lOpen = NamedAction(this, "actOpen", tr("&Open..."));
    lOpen->setShortcut(QKeySequence::Open);
    connectGuarded(lOpen, &QAction::triggered, this, &TfrmMain::actOpenClick);
    lFile->addAction(lOpen);
    addAction(lOpen);
    mnuRecent = lFile->addMenu(tr("Open &Recent"));
    mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
    connectGuarded(mnuRecent, &QMenu::aboutToShow, this, &TfrmMain::fillRecentMenu);
    // Filled once now so that the submenu starts with the right enabled state; aboutToShow fills
    // it again each time it opens.
    fillRecentMenu();
    ButtonAction(this, lFile, "actSave", tr("&Save"), bbtSave, QKeySequence(Qt::CTRL | Qt::Key_S));
    ButtonAction(this, lFile, "actSaveAs", tr("Save &As..."), bbtSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    lFile->addSeparator();
    ButtonAction(this, lFile, "actClose", tr("&Close"), bbtCancel);

    QMenu* lEdit = mnuMain->addMenu(tr("&Edit"));
    lEdit->setObjectName(QStringLiteral("mnuEdit"));
    lEdit->addAction(actUndo);
    lEdit->addAction(actRedo);
    addAction(actUndo);
    addAction(actRedo);
    lEdit->addSeparator();
    QAction* lFind = NamedAction(this, "actFind", tr("&Find..."));
    lFind->setShortcut(QKeySequence::Find);
    connectGuarded(lFind, &QAction::triggered, this, &TfrmMain::actFindClick);
    lEdit->addAction(lFind);
    addAction(lFind);
    lEdit->addSeparator();
    // These four items get no shortcut and are not added to the window; recordKey handles Enter,
    // F2, Insert and Delete in the grids and the tree instead.
    const std::pair<const char*, QString> lCommands[] = {
        {"actEdit", tr("&Edit")}, {"actInsert", tr("&Insert")}, {"actRemove", tr("&Remove")}, {"actCopy", tr("&Copy")}};
    for (int i = 0; i < 4; ++i) {
        QAction* lAction = NamedAction(this, lCommands[i].first, lCommands[i].second);
        // The loop index is the tyPageCommand value, so the order of lCommands must follow that
        // enum.
        connectGuarded(lAction, &QAction::triggered, this, [this, i] { pageCommand(i); });
        lEdit->addAction(lAction);
    }

    QMenu* lTools = mnuMain->addMenu(tr("&Tools"));
    lTools->setObjectName(QStringLiteral("mnuTools"));
    ButtonAction(this, lTools, "actVerify", tr("&Verify"), BitBtn1, QKeySequence(Qt::Key_F5));
    ButtonAction(this, lTools, "actServices", tr("&Services..."), bbtWorkspace_Services);
    lTools->addSeparator();
    ButtonAction(this, lTools, "actCompare", tr("&Compare with..."),
                 findChild<QPushButton*>(QStringLiteral("bbtCompare")));
    ButtonAction(this, lTools, "actImportSapLogon", tr("&Import saplogon.ini..."), bbtImportSapLogon);
    ButtonAction(this, lTools, "actExportSapLogon", tr("E&xport to saplogon.ini..."), bbtExportSapLogon);
    ButtonAction(this, lTools, "actIncludeLocations", tr("Include &locations..."), bbtIncludeLocations);

    QMenu* lHelp = mnuMain->addMenu(tr("&Help"));
    lHelp->setObjectName(QStringLiteral("mnuHelp"));
    ButtonAction(this, lHelp, "actAbout", tr("&About"), bbtAbout);
}

// --- File ---------------------------------------------------------------------------------------

void TfrmMain::actOpenClick() { jvfnedtSAPUILandscape->browse(); }

void TfrmMain::fillRecentMenu()
{
    // Clears the old items before the list is read again, so entries never pile up across
    // openings.
    mnuRecent->clear();
    const QStringList lFiles = RecentSettings().value(QStringLiteral("recentFiles")).toStringList();
    for (const QString& lFile : lFiles) {
        QAction* lAction = mnuRecent->addAction(lFile);
        // Each item captures its own path by value, so it opens that file even after the list
        // changes.
        connectGuarded(lAction, &QAction::triggered, this, [this, lFile] { openRecentFile(lFile); });
    }
    // With no stored files the submenu is greyed out.
    mnuRecent->setEnabled(!lFiles.isEmpty());
}

void TfrmMain::openRecentFile(const QString& pFile)
{
    // A vanished file is only reported in the status bar; it stays in the list.
    if (!QFileInfo::exists(pFile)) {
        showStatus(tr("%1 is not there any more").arg(pFile));
        return;
    }
    OpenLandscapeFile(pFile);
}

// The file goes to the top of the list, which keeps the last ten.
void TfrmMain::rememberRecentFile(const QString& pFile)
{
    QSettings lSettings = RecentSettings();
    QStringList lFiles = lSettings.value(QStringLiteral("recentFiles")).toStringList();
    // Storing the absolute path makes one file reached by different relative paths count once. For
    // example, remembering b in [a, b, c] gives [b, a, c]; an eleventh new file drops the oldest.
    const QString lPath = QFileInfo(pFile).absoluteFilePath();
    lFiles.removeAll(lPath);
    lFiles.prepend(lPath);
    while (lFiles.size() > kRecentFiles)
        lFiles.removeLast();
    lSettings.setValue(QStringLiteral("recentFiles"), lFiles);
}

// --- Edit ---------------------------------------------------------------------------------------

// Edit, Insert, Remove and Copy act on the current page through its buttons,
// so that they do exactly what the buttons do (and nothing where a button is
// off or missing). On the workspace page Edit renames, Insert adds an entry,
// Remove deletes.
void TfrmMain::pageCommand(int pCommand)
{
    // Pages not listed below, such as the header or Tools page, leave all four buttons null, so
    // every command does nothing there.
    QWidget* lPage = PageControl->currentWidget();
    QPushButton* lButtons[4] = {};
    auto lSet = [&](QPushButton* pEdit, QPushButton* pInsert, QPushButton* pRemove, QPushButton* pCopy) {
        lButtons[pcEdit] = pEdit;
        lButtons[pcInsert] = pInsert;
        lButtons[pcRemove] = pRemove;
        lButtons[pcCopy] = pCopy;
    };
    if (lPage == tshMessageServers)
        lSet(bbtMessageServersEdit, bbtMessageServersInsert, bbtMessageServersRemove, bbtMessageServersCopy);
    else if (lPage == tshRouters)
        lSet(bbtRoutersEdit, bbtRoutersInsert, bbtRoutersRemove, bbtRoutersCopy);
    else if (lPage == tshLDAP)
        lSet(bbtLdapsEdit, bbtLdapsInsert, bbtLdapsRemove, bbtLdapsCopy);
    else if (lPage == tshInclude)
        lSet(bbtIncludeEdit, bbtIncludeInsert, bbtIncludeRemove, bbtIncludeCopy);
    else if (lPage == Configuration)
        lSet(bbtConfigurationEdit, bbtConfigurationInsert, bbtConfigurationRemove, nullptr);
    else if (lPage == tshWorkspaces)
        lSet(bbtWorkspace_Rename, bbtWorkspace_NewEntry, bbtWorkspace_Delete, nullptr);
    // pCommand must be 0 to 3; the Copy slot is null on the configuration and workspace pages.
    QPushButton* lButton = lButtons[pCommand];
    if (lButton && lButton->isEnabled())
        lButton->click();
}

void TfrmMain::actFindClick()
{
    // Opening the bar keeps any earlier text, and that text is searched again at once.
    FFindBar->open();
    if (!FFindBar->edtFind->text().isEmpty())
        FFindBar->search();
}

// Results shown while the landscape changes are found again, so that each
// names the record at its index.
void TfrmMain::refreshFindResults()
{
    // Only an open bar with text is searched again; otherwise a hidden bar's results would be
    // rebuilt for nothing.
    if (FFindBar->isVisible() && !FFindBar->edtFind->text().isEmpty())
        FFindBar->search();
}

// Shows the record of a hit on its page: its row selected, its tree node
// current, its header box focused, or the services window on it.
void TfrmMain::showFindHit(const tyFindHit& pHit)
{
    auto lShowRow = [&](QWidget* pPage, TStringGrid* pGrid) {
        PageControl->setCurrentWidget(pPage);
        // The hit's index is the record's position in its list, narrowed to int for the grid.
        selectRecordIndex(pGrid, static_cast<int>(pHit.Index));
        pGrid->setFocus();
    };
    switch (pHit.Place) {
    case tyFindPlace::MessageServer: lShowRow(tshMessageServers, sgMessageServers); break;
    case tyFindPlace::Router: lShowRow(tshRouters, sgRouters); break;
    case tyFindPlace::LDAP: lShowRow(tshLDAP, sgLdaps); break;
    case tyFindPlace::Include: lShowRow(tshInclude, sgIncludes); break;
    case tyFindPlace::Parameter: lShowRow(Configuration, sgConfiguration); break;
    case tyFindPlace::Header: {
        PageControl->setCurrentWidget(tshSAPuiLandscape);
        // The hit's Field is compared with these names; a field not in the list switches to the
        // page without moving the focus.
        const std::pair<const char*, TLabeledEdit*> lBoxes[] = {{"Generator", ledtGenerator},
                                                                {"Localization", ledtLocalization},
                                                                {"Origin", ledtOrigin},
                                                                {"Updated", ledtUpdated},
                                                                {"Version", ledtVersion}};
        for (const auto& [lField, lBox] : lBoxes)
            if (pHit.Field == lField)
                lBox->edit()->setFocus();
        break;
    }
    case tyFindPlace::Workspace:
        PageControl->setCurrentWidget(tshWorkspaces);
        // The hit's tree path is turned into an index of the workspace model before it is
        // selected.
        selectWorkspaceNode(FWorkspaceModel->indexAt(pHit.TreePath));
        tvWorkspaces->setFocus();
        break;
    case tyFindPlace::Service: {
        // An index past the end of the services gives an empty UUID for the services window to
        // open on.
        const std::string lUUID =
            pHit.Index < FLandscape.Services.size() ? FLandscape.Services[pHit.Index].UUID : std::string();
        const tyLandscape lIncluded = IncludedPickerLandscape(FIncludedRecords);
        // The services window can change the services through the undo stack; only when it reports
        // a change is the tree told to show services again.
        if (ManageServices(FLandscape, this, lUUID, IncludedOrNone(lIncluded), FUndo, &FIncludedRecords.Services))
            FWorkspaceModel->servicesChanged();
        break;
    }
    }
}

// --- Keys in the grids and the tree -------------------------------------------------------------

void TfrmMain::installRecordKeys()
{
    // The window's eventFilter then sees the grids' key events before the grids do.
    for (TStringGrid* lGrid : {sgMessageServers, sgRouters, sgLdaps, sgIncludes, sgConfiguration})
        lGrid->installEventFilter(this);
}

// Enter or F2 edits (renames in the tree, opens an entry's service), Insert
// inserts, Delete removes; true when the key was one of them.
bool TfrmMain::recordKey(QObject* pWatched, int pKey)
{
    int lCommand = -1;
    // Enter, Return on the keypad and F2 all map to Edit.
    if (pKey == Qt::Key_Return || pKey == Qt::Key_Enter || pKey == Qt::Key_F2)
        lCommand = pcEdit;
    else if (pKey == Qt::Key_Insert)
        lCommand = pcInsert;
    else if (pKey == Qt::Key_Delete)
        lCommand = pcRemove;
    // Any other key is left to the watched widget by returning false.
    if (lCommand < 0)
        return false;
    // On a tree entry, Edit opens its service through the double-click handler instead of renaming
    // the node.
    if (pWatched == tvWorkspaces && lCommand == pcEdit &&
        FWorkspaceModel->kindOf(currentWorkspaceNode()) == tyTreeKind::Item) {
        tvWorkspacesDblClick(tvWorkspaces->currentIndex());
        return true;
    }
    pageCommand(lCommand);
    return true;
}

// --- Status bar and size ------------------------------------------------------------------------

void TfrmMain::buildStatusBar()
{
    stbMain = new QStatusBar(this);
    stbMain->setObjectName(QStringLiteral("stbMain"));
    // No size grip on the status bar.
    stbMain->setSizeGripEnabled(false);
    lblStatusCounts = new QLabel(stbMain);
    lblStatusCounts->setObjectName(QStringLiteral("lblStatusCounts"));
    // As a permanent widget the counts stay on the right and are not covered by the short messages
    // from showStatus.
    stbMain->addPermanentWidget(lblStatusCounts);
    // Filled right away so the bar shows the counts of the landscape as loaded.
    updateStatusCounts();
}

namespace {

// "1 router", "2 routers".
QString Counted(std::size_t pCount, const QString& pOne, const QString& pMany)
{
    // Only a count of exactly one takes the singular; zero takes the plural, as in "0 routers".
    return QString::number(pCount) + QLatin1Char(' ') + (pCount == 1 ? pOne : pMany);
}

} // namespace

void TfrmMain::updateStatusCounts()
{
    // For example, 3 services, 1 message server, no routers and 2 workspaces give "3 services, 1
    // message server, 0 routers, 2 workspaces".
    lblStatusCounts->setText(Counted(FLandscape.Services.size(), tr("service"), tr("services")) + QStringLiteral(", ") +
                             Counted(FLandscape.MessageServers.size(), tr("message server"), tr("message servers")) +
                             QStringLiteral(", ") + Counted(FLandscape.Routers.size(), tr("router"), tr("routers")) +
                             QStringLiteral(", ") +
                             Counted(FLandscape.Workspaces.size(), tr("workspace"), tr("workspaces")));
}

// The message disappears after 5000 ms.
void TfrmMain::showStatus(const QString& pText) { stbMain->showMessage(pText, 5000); }

// At most 90% of the screen's free area, whatever the scale factor.
void TfrmMain::fitToScreen()
{
    const QScreen* lScreen = QGuiApplication::primaryScreen();
    // Without a primary screen the size is left as it is.
    if (!lScreen)
        return;
    const QRect lFree = lScreen->availableGeometry();
    // The size only ever shrinks. For example, a free area of 1920x1040 caps the window at
    // 1728x936, and a window of 1200x800 is left unchanged.
    resize(std::min(width(), lFree.width() * 9 / 10), std::min(height(), lFree.height() * 9 / 10));
}
