// "Export..." writes the services the filter shows, with every field, to a
// CSV file; "Import..." reads services from one, after its preview, as one
// list of record changes.
#include "services/uServices.h"

#include "widgets/CsvTransfer.h"
#include "widgets/LandscapeUndo.h"

#include <QPushButton>

void TfrmServices::bbtServicesExportClick()
{
    const std::vector<std::int32_t> lShown(FRowServices.begin(), FRowServices.end());
    ExportRepositoryCsv(this, FLandscape, tyRepositoryKind::Services, &lShown);
}

void TfrmServices::bbtServicesImportClick()
{
    tyRecordSteps lChanges;
    if (ImportRepositoryCsv(this, FLandscape, tyRepositoryKind::Services, lChanges))
        ApplyServiceChanges(lChanges);
}

// The import is one step of the history.
void TfrmServices::ApplyServiceChanges(const tyRecordSteps& pChanges)
{
    FUndo->pushRecordChanges(tr("Import CSV"), RecordChangesOf(pChanges));
    FChanged = true;
    ShowServices(currentServiceType());
    EnableButtonsServices();
}
