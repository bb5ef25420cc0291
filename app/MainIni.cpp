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
#include <QUndoStack>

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
// first workspace (a workspace "Local" holding it when there is none, the
// entries appended when the folder is already there).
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
    if (tvWorkspaces->model() != FWorkspaceFilter)
        UpdateWorkspaces(); // the steps below change the landscape's own tree
    const QString lCaption = tr("Import %1").arg(QString::fromStdString(pImport.Folder.Name));
    FUndo->stack()->beginMacro(lCaption);
    FUndo->pushRecordChanges(lCaption, std::move(lChanges));
    pushImportedFolder(pImport, lCaption);
    FUndo->stack()->endMacro();
    refreshAll();
    LandscapeChanged();
}

void TfrmMain::pushImportedFolder(const tyIniImport& pImport, const QString& pCaption)
{
    if (pImport.Folder.Item.empty())
        return;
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
            const QModelIndex lFolder = FWorkspaceModel->index(static_cast<int>(i), 0, lWorkspace);
            for (const tyItem& lItem : pImport.Folder.Item)
                FUndo->push(new TTreePlaceStep(*FWorkspaceModel, treeStepShown(), pCaption, lFolder,
                                               FWorkspaceModel->rowCount(lFolder), lItem, true));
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
