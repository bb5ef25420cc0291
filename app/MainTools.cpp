// The Tools page of the main window: "Verify unicity of UUID" verifies the
// landscape in memory and lists the findings; a double-click on a finding
// shows its record on its own page. Any later change of the landscape marks
// the list as out of date until the next verification. The page's
// saplogon.ini buttons are handled in MainIni.cpp.
#include "widgets/Guarded.h"
#include "app/uMain.h"
#include "app/WorkspaceTreeModel.h"

#include "app/FindingsGrid.h"
#include "model/include/VerifyIncludes.h"
#include "widgets/StringGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

void TfrmMain::connectToolsEvents()
{
    connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfrmMain::BitBtn1Click);
    connectGuarded(bbtImportSapLogon, &QPushButton::clicked, this, &TfrmMain::bbtImportSapLogonClick);
    connectGuarded(bbtExportSapLogon, &QPushButton::clicked, this, &TfrmMain::bbtExportSapLogonClick);
    connectGuarded(sgFindings, &TStringGrid::dblClick, this, &TfrmMain::sgFindingsDblClick);
}

void TfrmMain::BitBtn1Click()
{
    std::vector<tyFinding> lFindings =
        FIncluded.empty() ? VerifyLandscape(FLandscape) : VerifyWithIncludes(FLandscape, FIncluded);
    FFindings = std::move(lFindings);
    FillFindingsGrid(sgFindings, FFindings, font());
    lblVerifySummary->setText(FindingsSummary(FFindings));
    lblVerifyOutdated->clear();
}

// The summary is empty exactly while no result is shown: nothing to mark.
void TfrmMain::MarkVerificationOutdated()
{
    if (!lblVerifySummary->text().isEmpty())
        lblVerifyOutdated->setText(tr("Changed since verified"));
}

// Findings of the previous file would name rows of records that are gone,
// so they are dropped rather than marked.
void TfrmMain::ClearVerification()
{
    FFindings.clear();
    FillFindingsGrid(sgFindings, FFindings, font());
    lblVerifySummary->clear();
    lblVerifyOutdated->clear();
}

// Row R stands for finding R - 1; the header row stands for none.
void TfrmMain::sgFindingsDblClick(TStringGrid* Sender)
{
    const int lRow = Sender->row();
    if (lRow < 1 || std::size_t(lRow) > FFindings.size())
        return;
    ShowFindingRecord(FFindings[std::size_t(lRow - 1)]);
}

void TfrmMain::ShowFindingRecord(const tyFinding& pFinding)
{
    // A record of an included file has no row of its own here: its file's
    // status is on the Include page.
    if (!pFinding.File.empty()) {
        PageControl->setCurrentWidget(tshInclude);
        return;
    }
    switch (pFinding.Repository) {
    case tyRepository::Workspaces:
        PageControl->setCurrentWidget(tshWorkspaces);
        SelectWorkspacePath(pFinding.Index, pFinding.NodePath, pFinding.Item);
        break;
    case tyRepository::Services:
        SelectService(pFinding.Index);
        break;
    case tyRepository::MessageServers:
        SelectRepositoryRow(tshMessageServers, sgMessageServers, pFinding.Index);
        EnableButtonsMessageServersRepository();
        break;
    case tyRepository::Routers:
        SelectRepositoryRow(tshRouters, sgRouters, pFinding.Index);
        EnableButtonsRouterRepository();
        break;
    case tyRepository::LDAPS:
        SelectRepositoryRow(tshLDAP, sgLdaps, pFinding.Index);
        EnableButtonsLDAPRepository();
        break;
    case tyRepository::Includes:
        SelectRepositoryRow(tshInclude, sgIncludes, pFinding.Index);
        EnableButtonsIncludeRepository();
        break;
    case tyRepository::Configuration:
        SelectRepositoryRow(Configuration, sgConfiguration, pFinding.Index);
        EnableButtonsConfigurationRepository();
        break;
    }
}

// The record at pIndex is grid row pIndex + 1. After a change since the
// verification that row may be gone: the page is shown all the same.
void TfrmMain::SelectRepositoryRow(QWidget* pPage, TStringGrid* pGrid, int pIndex)
{
    PageControl->setCurrentWidget(pPage);
    pGrid->setRow(pIndex + 1);
    pGrid->setFocus();
}

// Services are listed in the services window, which the "Services ..."
// button opens on the page that holds it; the button gets the focus.
void TfrmMain::SelectService(int /*pIndex*/)
{
    PageControl->setCurrentWidget(tshWorkspaces);
    bbtWorkspace_Services->setFocus();
}

// Selects the workspace, node or item (pItem >= 0: the item at that index in
// the last node of pNodes) in the workspace tree. The tree lists a folder's
// folders first, then its items; a path that no longer exists (the tree
// changed since the verification) selects as far as it goes.
void TfrmMain::SelectWorkspacePath(int pWorkspace, const std::vector<std::int32_t>& pNodes, int pItem)
{
    if (!FWorkspaceModel || pWorkspace < 0 || std::size_t(pWorkspace) >= FLandscape.Workspaces.size())
        return;
    QModelIndex lIndex = FWorkspaceModel->index(pWorkspace, 0);
    const std::vector<tyNode>* lNodes = &FLandscape.Workspaces[std::size_t(pWorkspace)].Node;
    for (const std::int32_t lNode : pNodes) {
        if (lNode < 0 || std::size_t(lNode) >= lNodes->size())
            return selectWorkspaceNode(lIndex);
        lIndex = FWorkspaceModel->index(lNode, 0, lIndex);
        lNodes = &(*lNodes)[std::size_t(lNode)].Node;
    }
    if (pItem >= 0) {
        const QModelIndex lItem = FWorkspaceModel->index(static_cast<int>(lNodes->size()) + pItem, 0, lIndex);
        if (lItem.isValid())
            lIndex = lItem;
    }
    selectWorkspaceNode(lIndex);
}
