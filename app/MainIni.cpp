// The saplogon.ini commands of the Tools page: "Import saplogon.ini..."
// previews and adds the ini's connections to the landscape in memory, and
// "Export to saplogon.ini..." writes the landscape's SAP GUI connections.
#include "app/uMain.h"

#include "app/IniExportDialog.h"
#include "app/IniImportDialog.h"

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

// The one step that changes the landscape for an import.
void TfrmMain::AddImportedRecords(const tyIniImport& pImport)
{
    detachWorkspaceTree(); // the tree must not read the lists being grown
    ApplyIniImport(FLandscape, pImport);
    refreshAll();
    LandscapeChanged();
}

void TfrmMain::bbtExportSapLogonClick()
{
    ExportToSapLogonIni(FLandscape, FLandscapeFile, this);
}
