// The five repository grids of the main window: refresh from FLandscape,
// the rule that enables their command buttons, and their select-cell and
// double-click events.
#include "app/uMain.h"

#include "widgets/Guarded.h"
#include "app/RepositoryGrids.h"
#include "widgets/StringGrid.h"
#include "widgets/StringGridModel.h"

#include <QPushButton>

namespace {

// Insert is always possible; the other commands need a record row, and
// all but Copy a row of the file's own: the grey rows after them show the
// records of included files, which are never changed.
void enableRepositoryButtons(const TStringGrid* grid, QPushButton* insert, std::initializer_list<QPushButton*> onRecord)
{
    // Row 0 holds the column headings, so only rows from 1 are records; greyRowsFrom is -1 when no
    // included rows are shown.
    insert->setEnabled(true);
    const bool recordRow = grid->row() >= 1;
    const int firstIncluded = grid->gridModel()->greyRowsFrom();
    const bool ownRow = recordRow && (firstIncluded < 0 || grid->row() < firstIncluded);
    for (QPushButton* button : onRecord)
        button->setEnabled(button->objectName().endsWith(QLatin1String("Copy")) ? recordRow : ownRow);
}

// While a grid shows included records, Edit and Remove follow the row being
// entered: off on an included row, on on an own one.
void followIncludedRows(const TStringGrid* grid, int targetRow, std::initializer_list<QPushButton*> ownOnly)
{
    const int firstIncluded = grid->gridModel()->greyRowsFrom();
    // With no included rows shown, the buttons keep the state enableRepositoryButtons gave them.
    if (firstIncluded < 0)
        return;
    // Row 0, the heading, counts as not own as well.
    const bool own = targetRow >= 1 && targetRow < firstIncluded;
    for (QPushButton* button : ownOnly)
        button->setEnabled(own);
}

// The records a grid shows: the file's own, then those of the included
// files (copied into pBuffer only when there are any).
template <class Record>
const std::vector<Record>& shownRecords(const std::vector<Record>& own, const std::vector<Record>& included,
                                        std::vector<Record>& buffer)
{
    // With nothing included the own list is returned as is and buffer stays empty; otherwise the
    // returned reference points into buffer, which must outlive its use.
    if (included.empty())
        return own;
    // Reserving first makes room for the own and included records together, so the append after
    // the copy does not need to grow the buffer again.
    buffer.reserve(own.size() + included.size());
    buffer = own;
    buffer.insert(buffer.end(), included.begin(), included.end());
    return buffer;
}

// The rows after the file's own in grey, each with "from <file>" as tooltip.
void markIncludedRows(TStringGrid* grid, std::size_t own, const std::vector<QString>& files)
{
    // Tooltips are indexed by row: own + 1 empty entries cover the heading and the own rows, then
    // one tip follows for each included record. For example, 3 own and 2 included records give 4
    // empty tips, then tips for rows 4 and 5, with grey rows from 4.
    std::vector<QString> tips(files.empty() ? 0 : own + 1);
    for (const QString& file : files)
        tips.push_back(FromFileTip(file));
    grid->gridModel()->setRowToolTips(std::move(tips));
    // -1 switches the grey rows off when nothing is included.
    grid->gridModel()->setGreyRowsFrom(files.empty() ? -1 : int(own) + 1);
}

// A double-click edits the current row, through the edit button so that it
// does nothing when there is no record to edit.
void editThroughButton(QPushButton* edit)
{
    // Going through the button means a disabled Edit, as on an included or heading row, ignores
    // the double-click.
    if (edit->isEnabled())
        edit->click();
}

} // namespace

// --- Refresh -----------------------------------------------------------------------------

void TfrmMain::showFileOrder()
{
    // The Findings grid on the Tools page loses its sort as well as the five repository grids.
    for (TStringGrid* grid : {sgMessageServers, sgRouters, sgLdaps, sgIncludes, sgConfiguration, sgFindings})
        grid->clearSort();
}

void TfrmMain::UpdateMessageServerRepository()
{
    // buffer lives until the end of this function, so the reference shownRecords returns stays
    // valid while the grid is filled.
    tyMessageServers buffer;
    FillMessageServerGrid(sgMessageServers, shownRecords(FLandscape.MessageServers, FIncludedRecords.MessageServers, buffer),
                          !FShowUUID, font());
    markIncludedRows(sgMessageServers, FLandscape.MessageServers.size(), FIncludedRecords.MessageServerFiles);
    // The buttons are only set when the grid shows at least one record, own or included.
    if (!FLandscape.MessageServers.empty() || !FIncludedRecords.MessageServers.empty())
        EnableButtonsMessageServersRepository();
}

void TfrmMain::UpdateRouterRepository()
{
    tyRouters buffer;
    FillRouterGrid(sgRouters, shownRecords(FLandscape.Routers, FIncludedRecords.Routers, buffer), !FShowUUID, font());
    markIncludedRows(sgRouters, FLandscape.Routers.size(), FIncludedRecords.RouterFiles);
    if (!FLandscape.Routers.empty() || !FIncludedRecords.Routers.empty())
        EnableButtonsRouterRepository();
}

void TfrmMain::UpdateLDAPRepository()
{
    tyLDAPS buffer;
    FillLDAPGrid(sgLdaps, shownRecords(FLandscape.LDAPS, FIncludedRecords.LDAPS, buffer), !FShowUUID, font());
    markIncludedRows(sgLdaps, FLandscape.LDAPS.size(), FIncludedRecords.LdapFiles);
    if (!FLandscape.LDAPS.empty() || !FIncludedRecords.LDAPS.empty())
        EnableButtonsLDAPRepository();
}

void TfrmMain::UpdateIncludeRepository()
{
    // The include grid shows only the file's own includes; no included rows follow them.
    FillIncludeGrid(sgIncludes, FLandscape.Includes, font());
    // Each include's row tells its status as tooltip.
    std::vector<QString> tips(FLandscape.Includes.size() + 1);
    for (const tyIncludedFile& f : FIncluded)
        if (f.Parent < 0 && std::size_t(f.Include) < FLandscape.Includes.size())
            tips[std::size_t(f.Include) + 1] = QString::fromStdString(IncludeStatusText(f));
    sgIncludes->gridModel()->setRowToolTips(std::move(tips));
    // As with the other grids, the buttons are only set when the grid has rows.
    if (!FLandscape.Includes.empty())
        EnableButtonsIncludeRepository();
}

void TfrmMain::UpdateConfigurationRepository()
{
    FillConfigurationGrid(sgConfiguration, FLandscape.Configuration, font());
    // Configuration rows are never included ones, so only its own list decides.
    if (!FLandscape.Configuration.empty())
        EnableButtonsConfigurationRepository();
}

// --- Buttons -----------------------------------------------------------------------------

void TfrmMain::EnableButtonsMessageServersRepository()
{
    // Copy is in the list and so follows the record-row rule rather than the own-row rule.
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
    // No Copy button on the configuration page.
    enableRepositoryButtons(sgConfiguration, bbtConfigurationInsert, {bbtConfigurationEdit, bbtConfigurationRemove});
}

// --- Grid events -------------------------------------------------------------------------
// Select-cell runs before the selection moves, so the rule sees the row being
// left; every selection is allowed.

void TfrmMain::sgMessageServersSelectCell(TStringGrid*, int, int ARow, bool&)
{
    // Runs the general rule first, then lets followIncludedRows set Edit and Remove from the row
    // being entered.
    EnableButtonsMessageServersRepository();
    followIncludedRows(sgMessageServers, ARow, {bbtMessageServersEdit, bbtMessageServersRemove});
}
void TfrmMain::sgRoutersSelectCell(TStringGrid*, int, int ARow, bool&)
{
    EnableButtonsRouterRepository();
    followIncludedRows(sgRouters, ARow, {bbtRoutersEdit, bbtRoutersRemove});
}
void TfrmMain::sgLdapsSelectCell(TStringGrid*, int, int ARow, bool&)
{
    EnableButtonsLDAPRepository();
    followIncludedRows(sgLdaps, ARow, {bbtLdapsEdit, bbtLdapsRemove});
}
// The include and configuration grids show no included rows, so the general rule alone sets their
// buttons.
void TfrmMain::sgIncludesSelectCell(TStringGrid*, int, int, bool&) { EnableButtonsIncludeRepository(); }
void TfrmMain::sgConfigurationSelectCell(TStringGrid*, int, int, bool&) { EnableButtonsConfigurationRepository(); }

void TfrmMain::sgMessageServersDblClick(TStringGrid*)
{
    // Sets the buttons first from the current row, so editThroughButton sees an up-to-date Edit
    // button.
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
    // Each grid's select-cell and double-click events go to its own handlers, which keep that
    // grid's buttons in step with its rows.
    connectGuarded(sgMessageServers, &TStringGrid::selectCell, this, &TfrmMain::sgMessageServersSelectCell);
    connectGuarded(sgRouters, &TStringGrid::selectCell, this, &TfrmMain::sgRoutersSelectCell);
    connectGuarded(sgLdaps, &TStringGrid::selectCell, this, &TfrmMain::sgLdapsSelectCell);
    connectGuarded(sgIncludes, &TStringGrid::selectCell, this, &TfrmMain::sgIncludesSelectCell);
    connectGuarded(sgConfiguration, &TStringGrid::selectCell, this, &TfrmMain::sgConfigurationSelectCell);
    connectGuarded(sgMessageServers, &TStringGrid::dblClick, this, &TfrmMain::sgMessageServersDblClick);
    connectGuarded(sgRouters, &TStringGrid::dblClick, this, &TfrmMain::sgRoutersDblClick);
    connectGuarded(sgLdaps, &TStringGrid::dblClick, this, &TfrmMain::sgLdapsDblClick);
    connectGuarded(sgIncludes, &TStringGrid::dblClick, this, &TfrmMain::sgIncludesDblClick);
    connectGuarded(sgConfiguration, &TStringGrid::dblClick, this, &TfrmMain::sgConfigurationDblClick);

    // The configuration page has no Copy button, so it gets only three button connections.
    connectGuarded(bbtMessageServersInsert, &QPushButton::clicked, this, &TfrmMain::bbtMessageServersInsertClick);
    connectGuarded(bbtMessageServersEdit, &QPushButton::clicked, this, &TfrmMain::bbtMessageServersEditClick);
    connectGuarded(bbtMessageServersRemove, &QPushButton::clicked, this, &TfrmMain::bbtMessageServersRemoveClick);
    connectGuarded(bbtMessageServersCopy, &QPushButton::clicked, this, &TfrmMain::bbtMessageServersCopyClick);
    connectGuarded(bbtRoutersInsert, &QPushButton::clicked, this, &TfrmMain::bbtRoutersInsertClick);
    connectGuarded(bbtRoutersEdit, &QPushButton::clicked, this, &TfrmMain::bbtRoutersEditClick);
    connectGuarded(bbtRoutersRemove, &QPushButton::clicked, this, &TfrmMain::bbtRoutersRemoveClick);
    connectGuarded(bbtRoutersCopy, &QPushButton::clicked, this, &TfrmMain::bbtRoutersCopyClick);
    connectGuarded(bbtLdapsInsert, &QPushButton::clicked, this, &TfrmMain::bbtLdapsInsertClick);
    connectGuarded(bbtLdapsEdit, &QPushButton::clicked, this, &TfrmMain::bbtLdapsEditClick);
    connectGuarded(bbtLdapsRemove, &QPushButton::clicked, this, &TfrmMain::bbtLdapsRemoveClick);
    connectGuarded(bbtLdapsCopy, &QPushButton::clicked, this, &TfrmMain::bbtLdapsCopyClick);
    connectGuarded(bbtIncludeInsert, &QPushButton::clicked, this, &TfrmMain::bbtIncludeInsertClick);
    connectGuarded(bbtIncludeEdit, &QPushButton::clicked, this, &TfrmMain::bbtIncludeEditClick);
    connectGuarded(bbtIncludeRemove, &QPushButton::clicked, this, &TfrmMain::bbtIncludeRemoveClick);
    connectGuarded(bbtIncludeCopy, &QPushButton::clicked, this, &TfrmMain::bbtIncludeCopyClick);
    connectGuarded(bbtConfigurationInsert, &QPushButton::clicked, this, &TfrmMain::bbtConfigurationInsertClick);
    connectGuarded(bbtConfigurationEdit, &QPushButton::clicked, this, &TfrmMain::bbtConfigurationEditClick);
    connectGuarded(bbtConfigurationRemove, &QPushButton::clicked, this, &TfrmMain::bbtConfigurationRemoveClick);
}
