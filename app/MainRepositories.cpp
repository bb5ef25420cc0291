// The five repository grids of the main window: refresh from FLandscape,
// the rule that enables their command buttons, and their select-cell and
// double-click events.
#include "app/uMain.h"

#include "app/RepositoryGrids.h"
#include "app/StringGrid.h"

#include <QPushButton>

namespace {

// Insert is always possible; the other commands need a record row.
void enableRepositoryButtons(const TStringGrid* grid, QPushButton* insert, std::initializer_list<QPushButton*> onRecord)
{
    insert->setEnabled(true);
    const bool recordRow = grid->row() >= 1;
    for (QPushButton* button : onRecord)
        button->setEnabled(recordRow);
}

// A double-click edits the current row, through the edit button so that it
// does nothing when there is no record to edit.
void editThroughButton(QPushButton* edit)
{
    if (edit->isEnabled())
        edit->click();
}

} // namespace

// --- Refresh -----------------------------------------------------------------------------

void TfrmMain::UpdateMessageServerRepository()
{
    FillMessageServerGrid(sgMessageServers, FLandscape.MessageServers, !FShowUUID, font());
    if (!FLandscape.MessageServers.empty())
        EnableButtonsMessageServersRepository();
}

void TfrmMain::UpdateRouterRepository()
{
    FillRouterGrid(sgRouters, FLandscape.Routers, !FShowUUID, font());
    if (!FLandscape.Routers.empty())
        EnableButtonsRouterRepository();
}

void TfrmMain::UpdateLDAPRepository()
{
    FillLDAPGrid(sgLdaps, FLandscape.LDAPS, !FShowUUID, font());
    if (!FLandscape.LDAPS.empty())
        EnableButtonsLDAPRepository();
}

void TfrmMain::UpdateIncludeRepository()
{
    FillIncludeGrid(sgIncludes, FLandscape.Includes, font());
    if (!FLandscape.Includes.empty())
        EnableButtonsIncludeRepository();
}

void TfrmMain::UpdateConfigurationRepository()
{
    FillConfigurationGrid(sgConfiguration, FLandscape.Configuration, font());
    if (!FLandscape.Configuration.empty())
        EnableButtonsConfigurationRepository();
}

// --- Buttons -----------------------------------------------------------------------------

void TfrmMain::EnableButtonsMessageServersRepository()
{
    enableRepositoryButtons(sgMessageServers, bbtMessageServersInsert,
                            {bbtMessageServersEdit, bbtMessageServersRemove, bbtMessageServersCopy});
}

void TfrmMain::EnableButtonsRouterRepository()
{
    enableRepositoryButtons(sgRouters, bbtRoutersInsert, {bbtRoutersEdit, bbtRoutersRemove, bbtRoutersCopy});
}

void TfrmMain::EnableButtonsLDAPRepository()
{
    enableRepositoryButtons(sgLdaps, bbtLdapsInsert, {bbtLdapsEdit, bbtLdapsRemove, bbtLdapsCopy});
}

void TfrmMain::EnableButtonsIncludeRepository()
{
    enableRepositoryButtons(sgIncludes, bbtIncludeInsert, {bbtIncludeEdit, bbtIncludeRemove, bbtIncludeCopy});
}

void TfrmMain::EnableButtonsConfigurationRepository()
{
    enableRepositoryButtons(sgConfiguration, bbtConfigurationInsert, {bbtConfigurationEdit, bbtConfigurationRemove});
}

// --- Grid events -------------------------------------------------------------------------
// Select-cell runs before the selection moves, so the rule sees the row being
// left; every selection is allowed.

void TfrmMain::sgMessageServersSelectCell(TStringGrid*, int, int, bool&) { EnableButtonsMessageServersRepository(); }
void TfrmMain::sgRoutersSelectCell(TStringGrid*, int, int, bool&) { EnableButtonsRouterRepository(); }
void TfrmMain::sgLdapsSelectCell(TStringGrid*, int, int, bool&) { EnableButtonsLDAPRepository(); }
void TfrmMain::sgIncludesSelectCell(TStringGrid*, int, int, bool&) { EnableButtonsIncludeRepository(); }
void TfrmMain::sgConfigurationSelectCell(TStringGrid*, int, int, bool&) { EnableButtonsConfigurationRepository(); }

void TfrmMain::sgMessageServersDblClick(TStringGrid*)
{
    EnableButtonsMessageServersRepository();
    editThroughButton(bbtMessageServersEdit);
}

void TfrmMain::sgRoutersDblClick(TStringGrid*)
{
    EnableButtonsRouterRepository();
    editThroughButton(bbtRoutersEdit);
}

void TfrmMain::sgLdapsDblClick(TStringGrid*)
{
    EnableButtonsLDAPRepository();
    editThroughButton(bbtLdapsEdit);
}

void TfrmMain::sgIncludesDblClick(TStringGrid*)
{
    EnableButtonsIncludeRepository();
    editThroughButton(bbtIncludeEdit);
}

void TfrmMain::sgConfigurationDblClick(TStringGrid*)
{
    EnableButtonsConfigurationRepository();
    editThroughButton(bbtConfigurationEdit);
}

void TfrmMain::connectRepositoryEvents()
{
    connect(sgMessageServers, &TStringGrid::selectCell, this, &TfrmMain::sgMessageServersSelectCell);
    connect(sgRouters, &TStringGrid::selectCell, this, &TfrmMain::sgRoutersSelectCell);
    connect(sgLdaps, &TStringGrid::selectCell, this, &TfrmMain::sgLdapsSelectCell);
    connect(sgIncludes, &TStringGrid::selectCell, this, &TfrmMain::sgIncludesSelectCell);
    connect(sgConfiguration, &TStringGrid::selectCell, this, &TfrmMain::sgConfigurationSelectCell);
    connect(sgMessageServers, &TStringGrid::dblClick, this, &TfrmMain::sgMessageServersDblClick);
    connect(sgRouters, &TStringGrid::dblClick, this, &TfrmMain::sgRoutersDblClick);
    connect(sgLdaps, &TStringGrid::dblClick, this, &TfrmMain::sgLdapsDblClick);
    connect(sgIncludes, &TStringGrid::dblClick, this, &TfrmMain::sgIncludesDblClick);
    connect(sgConfiguration, &TStringGrid::dblClick, this, &TfrmMain::sgConfigurationDblClick);

    connect(bbtMessageServersInsert, &QPushButton::clicked, this, &TfrmMain::bbtMessageServersInsertClick);
    connect(bbtMessageServersEdit, &QPushButton::clicked, this, &TfrmMain::bbtMessageServersEditClick);
    connect(bbtMessageServersRemove, &QPushButton::clicked, this, &TfrmMain::bbtMessageServersRemoveClick);
    connect(bbtMessageServersCopy, &QPushButton::clicked, this, &TfrmMain::bbtMessageServersCopyClick);
    connect(bbtRoutersInsert, &QPushButton::clicked, this, &TfrmMain::bbtRoutersInsertClick);
    connect(bbtRoutersEdit, &QPushButton::clicked, this, &TfrmMain::bbtRoutersEditClick);
    connect(bbtRoutersRemove, &QPushButton::clicked, this, &TfrmMain::bbtRoutersRemoveClick);
    connect(bbtRoutersCopy, &QPushButton::clicked, this, &TfrmMain::bbtRoutersCopyClick);
    connect(bbtLdapsInsert, &QPushButton::clicked, this, &TfrmMain::bbtLdapsInsertClick);
    connect(bbtLdapsEdit, &QPushButton::clicked, this, &TfrmMain::bbtLdapsEditClick);
    connect(bbtLdapsRemove, &QPushButton::clicked, this, &TfrmMain::bbtLdapsRemoveClick);
    connect(bbtLdapsCopy, &QPushButton::clicked, this, &TfrmMain::bbtLdapsCopyClick);
    connect(bbtIncludeInsert, &QPushButton::clicked, this, &TfrmMain::bbtIncludeInsertClick);
    connect(bbtIncludeEdit, &QPushButton::clicked, this, &TfrmMain::bbtIncludeEditClick);
    connect(bbtIncludeRemove, &QPushButton::clicked, this, &TfrmMain::bbtIncludeRemoveClick);
    connect(bbtIncludeCopy, &QPushButton::clicked, this, &TfrmMain::bbtIncludeCopyClick);
    connect(bbtConfigurationInsert, &QPushButton::clicked, this, &TfrmMain::bbtConfigurationInsertClick);
    connect(bbtConfigurationEdit, &QPushButton::clicked, this, &TfrmMain::bbtConfigurationEditClick);
    connect(bbtConfigurationRemove, &QPushButton::clicked, this, &TfrmMain::bbtConfigurationRemoveClick);
}
