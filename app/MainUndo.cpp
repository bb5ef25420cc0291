// The main window's side of the history of changes: each step made, undone
// or redone refreshes what it changed (a grid, the header page, the
// workspace tree's service names), chooses the record it changed, and, when
// undone or redone, shows that record's page. The "*" of the title follows
// the landscape itself: undoing back to the saved state removes it.
#include "app/uMain.h"

#include "app/WorkspaceTreeModel.h"
#include "widgets/Guarded.h"
#include "widgets/LandscapeUndo.h"
#include "widgets/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QUndoStack>

#include <algorithm>

// The history goes first, while the window is still whole: its stack tells
// the window of its last changes as it is cleared, and a QWidget deletes its
// children only after this window's own part is gone.
TfrmMain::~TfrmMain()
{
    FUndo->stack()->disconnect(this);
    FUndo->disconnect(this);
    delete FUndo;
    FUndo = nullptr;
}

void TfrmMain::connectUndo()
{
    FUndo = new TLandscapeUndo(FLandscape, this);
    FUndo->setObjectName(QStringLiteral("undoHistory"));
    connectGuarded(FUndo, &TLandscapeUndo::recordsChanged, this, &TfrmMain::recordsChanged);
    connectGuarded(FUndo, &TLandscapeUndo::headerChanged, this, &TfrmMain::headerChanged);
    // The steps run before the history moves its index: the "*" follows the
    // index, once it moved.
    auto lFollowClean = [this] {
        FModified = !FUndo->stack()->isClean();
        UpdateTitle();
    };
    connectGuarded(FUndo->stack(), &QUndoStack::indexChanged, this, lFollowClean);
    connectGuarded(FUndo->stack(), &QUndoStack::cleanChanged, this, lFollowClean);
    actUndo = FUndo->createUndoAction(this);
    actRedo = FUndo->createRedoAction(this);
    // Within this window only: the services window has the same keys for the
    // same history.
    actUndo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    actRedo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // After the step ran, the other list names it.
    connectGuarded(actUndo, &QAction::triggered, this,
                   [this] { showStatus(tr("Undone: %1").arg(FUndo->stack()->redoText())); });
    connectGuarded(actRedo, &QAction::triggered, this,
                   [this] { showStatus(tr("Redone: %1").arg(FUndo->stack()->undoText())); });
}

int TfrmMain::currentRecordIndex(const TStringGrid* pGrid) const { return pGrid->row() - 1; }

void TfrmMain::selectRecordIndex(TStringGrid* pGrid, int pIndex) { pGrid->setRow(pIndex + 1); }

// The grid, page, refresh and buttons rule of a repository shown in the
// main window; services have their own window.
void TfrmMain::recordsChanged(tyRepository pRepository, qsizetype pIndex, bool pReplay)
{
    struct TShown {
        QWidget* Page;
        TStringGrid* Grid;
        void (TfrmMain::*Refresh)();
        void (TfrmMain::*EnableButtons)();
        std::size_t Count;
    };
    TShown lShown{};
    switch (pRepository) {
    case tyRepository::Workspaces: // tree steps show themselves
        return;
    case tyRepository::Services:
        // While the services window is open the tree waits: its names are
        // renewed once, when the window closes (bbtWorkspace_ServicesClick),
        // rather than after every step made there.
        if (!QApplication::activeModalWidget())
            FWorkspaceModel->servicesChanged();
        LandscapeChanged();
        return;
    case tyRepository::MessageServers:
        lShown = {tshMessageServers, sgMessageServers, &TfrmMain::UpdateMessageServerRepository,
                  &TfrmMain::EnableButtonsMessageServersRepository, FLandscape.MessageServers.size()};
        break;
    case tyRepository::Routers:
        lShown = {tshRouters, sgRouters, &TfrmMain::UpdateRouterRepository, &TfrmMain::EnableButtonsRouterRepository,
                  FLandscape.Routers.size()};
        break;
    case tyRepository::LDAPS:
        lShown = {tshLDAP, sgLdaps, &TfrmMain::UpdateLDAPRepository, &TfrmMain::EnableButtonsLDAPRepository,
                  FLandscape.LDAPS.size()};
        break;
    case tyRepository::Includes:
        lShown = {tshInclude, sgIncludes, &TfrmMain::UpdateIncludeRepository,
                  &TfrmMain::EnableButtonsIncludeRepository, FLandscape.Includes.size()};
        break;
    case tyRepository::Configuration:
        lShown = {Configuration, sgConfiguration, &TfrmMain::UpdateConfigurationRepository,
                  &TfrmMain::EnableButtonsConfigurationRepository, FLandscape.Configuration.size()};
        break;
    }
    LandscapeChanged();
    (this->*lShown.Refresh)();
    // The record the step changed, or after a removal the one now in its
    // place (the new last one when the last was removed).
    if (lShown.Count > 0)
        selectRecordIndex(lShown.Grid, static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(pIndex),
                                                                              lShown.Count - 1)));
    (this->*lShown.EnableButtons)();
    if (pReplay && lShown.Page)
        PageControl->setCurrentWidget(lShown.Page);
}

void TfrmMain::headerChanged(bool pReplay)
{
    LandscapeChanged();
    if (!pReplay)
        return; // the boxes already show what the user typed
    UpdateSAPuiLandscape();
    PageControl->setCurrentWidget(tshSAPuiLandscape);
}
