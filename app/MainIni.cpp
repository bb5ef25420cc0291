// The saplogon.ini commands of the Tools page: "Import saplogon.ini..."
// previews and adds the ini's connections to the landscape in memory, and
// "Export to saplogon.ini..." writes the landscape's SAP GUI connections.
#include "app/uMain.h"

#include "app/IniExportDialog.h"
#include "app/IniImportDialog.h"
#include "app/WorkspaceSteps.h"
#include "app/WorkspaceFilter.h"
#include "app/WorkspaceTreeView.h"
#include "model/RecordChange.h"
#include "widgets/LandscapeUndo.h"

#include <QFileDialog>
#include <QFileInfo>

void TfrmMain::bbtImportSapLogonClick()
{
    QFileDialog lDialog(this, tr("Import saplogon.ini"));
    lDialog.setOption(QFileDialog::DontUseNativeDialog);
    lDialog.setAcceptMode(QFileDialog::AcceptOpen);
    lDialog.setFileMode(QFileDialog::ExistingFile);
    lDialog.setNameFilters({tr("ini files (*.ini *.INI)"), tr("All files (*)")});
    if (!FLandscapeFile.isEmpty())
        lDialog.setDirectory(QFileInfo(FLandscapeFile).absolutePath());
    if (lDialog.exec() != QDialog::Accepted || lDialog.selectedFiles().isEmpty())
        return;
    if (const std::optional<tyIniImport> lImport =
            PreviewIniImport(FLandscape, lDialog.selectedFiles().constFirst(), this))
        AddImportedRecords(*lImport);
}

// The import is one step of the history: the new message servers, routers
// and services at the end of their lists, then the folder of entries in the
// first workspace (a workspace "Local" holding it when there is none; a
// folder already there is replaced by itself with the entries appended).
void TfrmMain::AddImportedRecords(const tyIniImport& pImport)
{
    std::vector<tyRecordChange> lChanges;
    const auto lAppend = [&lChanges](const auto& pNew, std::size_t pCount) {
        for (const auto& lRecord : pNew)
            lChanges.push_back(InsertChange(pCount++, lRecord));
    };
    lAppend(pImport.MessageServers, FLandscape.MessageServers.size());
    lAppend(pImport.Routers, FLandscape.Routers.size());
    lAppend(pImport.Services, FLandscape.Services.size());
    const bool lFolder = !pImport.Folder.Item.empty();
    if (lFolder && tvWorkspaces->model() != FWorkspaceFilter)
        UpdateWorkspaces(); // the steps below change the landscape's own tree
    const QString lCaption = tr("Import %1").arg(QString::fromStdString(pImport.Folder.Name));
    FUndo->pushCombined(lCaption, std::move(lChanges), lFolder, [&] { pushImportedFolder(pImport, lCaption); });
    FWorkspaceModel->servicesChanged();
    LandscapeChanged();
}

void TfrmMain::pushImportedFolder(const tyIniImport& pImport, const QString& pCaption)
{
    if (FLandscape.Workspaces.empty()) {
        tyWorkspace lWorkspace;
        lWorkspace.UUID = pImport.WorkspaceUUID;
        lWorkspace.hasUUID = !lWorkspace.UUID.empty();
        lWorkspace.Name = "Local";
        lWorkspace.hasName = true;
        lWorkspace.Node.push_back(pImport.Folder);
        FUndo->push(new TTreePlaceStep(*FWorkspaceModel, treeStepShown(), pCaption, {}, 0, std::move(lWorkspace),
                                       true));
        return;
    }
    const QModelIndex lWorkspace = FWorkspaceModel->index(0, 0);
    const std::vector<tyNode>& lFolders = FLandscape.Workspaces.front().Node;
    for (std::size_t i = 0; i < lFolders.size(); ++i)
        if (lFolders[i].Name == pImport.Folder.Name) {
            // Two parts however many entries: the folder out, and back with
            // the new entries after its own.
            tyNode lOld = lFolders[i];
            tyNode lNew = lOld;
            lNew.Item.insert(lNew.Item.end(), pImport.Folder.Item.begin(), pImport.Folder.Item.end());
            const int lRow = static_cast<int>(i);
            FUndo->push(new TTreePlaceStep(*FWorkspaceModel, treeStepShown(), pCaption, lWorkspace, lRow,
                                           std::move(lOld), false));
            FUndo->push(new TTreePlaceStep(*FWorkspaceModel, treeStepShown(), pCaption, lWorkspace, lRow,
                                           std::move(lNew), true));
            return;
        }
    // After the workspace's last folder, where the import adds it.
    FUndo->push(new TTreePlaceStep(*FWorkspaceModel, treeStepShown(), pCaption, lWorkspace,
                                   static_cast<int>(lFolders.size()), pImport.Folder, true));
}

void TfrmMain::bbtExportSapLogonClick()
{
    ExportToSapLogonIni(FLandscape, FLandscapeFile, this);
}
