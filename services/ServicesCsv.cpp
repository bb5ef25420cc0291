// "Export..." writes the services the filter shows, with every field, to a
// CSV file; "Import..." reads services from one, after its preview, as one
// list of record changes.
#include "services/uServices.h"

#include "widgets/CsvTransfer.h"

#include <QPushButton>

void TfrmServices::bbtServicesExportClick()
{
    const std::vector<std::int32_t> lShown(FRowServices.begin(), FRowServices.end());
    ExportRepositoryCsv(this, FLandscape, tyRepositoryKind::Services, &lShown);
}

void TfrmServices::bbtServicesImportClick()
{
    tyRecordChanges lChanges;
    if (ImportRepositoryCsv(this, FLandscape, tyRepositoryKind::Services, lChanges))
        ApplyServiceChanges(lChanges);
}

void TfrmServices::ApplyServiceChanges(const tyRecordChanges& pChanges)
{
    ApplyRecordChanges(FLandscape, pChanges);
    FChanged = true;
    ShowServices(currentServiceType());
    EnableButtonsServices();
}
