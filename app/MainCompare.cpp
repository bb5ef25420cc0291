// Comparing with another file, and spreadsheets: "Compare with..." on the
// Tools page opens the differences window; "Export..." and "Import..." on
// every repository page write the page's records to a CSV file and read them
// back. Taking records and importing change the landscape through
// ApplyLandscapeChanges, one list of record changes per user action.
#include "app/DifferencesWindow.h"
#include "app/uMain.h"
#include "app/WorkspaceFilter.h"
#include "app/WorkspaceSteps.h"
#include "app/WorkspaceTreeModel.h"
#include "app/WorkspaceTreeView.h"
#include "model/compare/RecordCompare.h"
#include "widgets/LandscapeUndo.h"
#include "model/uTools.h"
#include "widgets/CsvTransfer.h"
#include "widgets/Guarded.h"
#include "widgets/StringGrid.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Ties a repository kind to the object names of its page's Export and Import buttons.
struct tyRepositoryPage {
    tyRepositoryKind Repository;
    const char* Export;
    const char* Import;
};

// Workspaces and services have no entry here, so no CSV buttons are wired for them in this table.
constexpr tyRepositoryPage kPages[] = {
    {tyRepositoryKind::MessageServers, "bbtMessageServersExport", "bbtMessageServersImport"},
    {tyRepositoryKind::Routers, "bbtRoutersExport", "bbtRoutersImport"},
    {tyRepositoryKind::LDAPS, "bbtLdapsExport", "bbtLdapsImport"},
    {tyRepositoryKind::Includes, "bbtIncludesExport", "bbtIncludesImport"},
    {tyRepositoryKind::Configuration, "bbtConfigurationExport", "bbtConfigurationImport"},
};

} // namespace

void TfrmMain::connectCompareEvents()
{
    // Buttons are looked up by object name, and a missing one is simply left unconnected.
    if (auto* lCompare = findChild<QPushButton*>(QStringLiteral("bbtCompare")))
        connectGuarded(lCompare, &QPushButton::clicked, this, &TfrmMain::bbtCompareClick);
    for (const tyRepositoryPage& lPage : kPages) {
        const tyRepositoryKind lRepository = lPage.Repository;
        if (auto* lExport = findChild<QPushButton*>(QString::fromLatin1(lPage.Export)))
            connectGuarded(lExport, &QPushButton::clicked, this, [this, lRepository] { ExportClick(lRepository); });
        if (auto* lImport = findChild<QPushButton*>(QString::fromLatin1(lPage.Import)))
            connectGuarded(lImport, &QPushButton::clicked, this, [this, lRepository] { ImportClick(lRepository); });
    }
}

// One user action is one step of the history: the record changes, then
// each workspace taken or replaced as a whole (one that would come back
// unchanged is left alone).
void TfrmMain::ApplyLandscapeChanges(const tyRecordSteps& pChanges, const QString& pCaption)
{
    // Collects the workspace steps that change a tree. A replacement whose old and new trees are
    // the same is dropped, while an addition or removal, where one side is empty, always counts.
    std::vector<const tyRecordStep*> lTrees;
    for (const tyRecordStep& lStep : pChanges)
        if (lStep.Repository == tyRepositoryKind::Workspaces &&
            !(lStep.Old && lStep.New &&
              SameTree(std::get<tyWorkspace>(*lStep.Old), std::get<tyWorkspace>(*lStep.New))))
            lTrees.push_back(&lStep);
    if (!lTrees.empty() && tvWorkspaces->model() != FWorkspaceFilter)
        UpdateWorkspaces(); // the steps below change the landscape's own tree
    // Record changes and tree steps form one history entry under pCaption. The lambda pushes the
    // tree steps inside it, and the flag before it says whether any will come.
    FUndo->pushCombined(pCaption, RecordChangesOf(pChanges), !lTrees.empty(), [&] {
        for (const tyRecordStep* lStep : lTrees) {
            // A replacement becomes a removal of the old tree at Index, followed by an insertion
            // of the new one at the same Index.
            if (lStep->Old)
                FUndo->push(new TTreePlaceStep(*FWorkspaceModel, treeStepShown(), pCaption, {}, lStep->Index,
                                               std::get<tyWorkspace>(*lStep->Old), false));
            if (lStep->New)
                FUndo->push(new TTreePlaceStep(*FWorkspaceModel, treeStepShown(), pCaption, {}, lStep->Index,
                                               std::get<tyWorkspace>(*lStep->New), true));
        }
    });
    // The services' names in the tree; while the differences window is open
    // the history's own notice leaves them for later.
    FWorkspaceModel->servicesChanged();
    LandscapeChanged();
}

void TfrmMain::bbtCompareClick()
{
    QFileDialog lDialog(this, tr("Compare with"));
    lDialog.setObjectName(QStringLiteral("CompareDialog"));
    lDialog.setOption(QFileDialog::DontUseNativeDialog);
    lDialog.setFileMode(QFileDialog::ExistingFile);
    lDialog.setNameFilters({tr("Landscape files (*.xml)"), tr("All files (*)")});
    // Cancelling, or accepting with nothing selected, compares nothing.
    if (lDialog.exec() != QDialog::Accepted || lDialog.selectedFiles().isEmpty())
        return;
    const QString lFile = lDialog.selectedFiles().constFirst();
    tyLandscape lOther = LoadLandscape(lFile.toStdString());
    // The window is given the other landscape to own, plus two callbacks. One applies the taken
    // records as a single step named after the other file. The other shows a difference's record
    // in this window.
    TfrmDifferences lWindow(
        this, FLandscape, std::move(lOther), lFile, [this, lFile](const tyRecordSteps& pChanges) {
            ApplyLandscapeChanges(pChanges, tr("Take from %1").arg(QFileInfo(lFile).fileName()));
        },
        [this](const tyDifference& pDifference) { ShowDifferenceRecord(pDifference); });
    lWindow.exec();
}

void TfrmMain::ShowDifferenceRecord(const tyDifference& pDifference)
{
    // A difference without a repository leads to the SAP UI Landscape page.
    if (!pDifference.Repository) {
        PageControl->setCurrentWidget(tshSAPuiLandscape);
        return;
    }
    switch (*pDifference.Repository) {
    case tyRepositoryKind::Workspaces:
        PageControl->setCurrentWidget(tshWorkspaces);
        // ThisIndex is read as the record's index in this landscape for every kind.
        SelectWorkspacePath(pDifference.ThisIndex, {}, -1);
        break;
    case tyRepositoryKind::Services:
        SelectService(pDifference.ThisIndex);
        break;
    case tyRepositoryKind::MessageServers:
        SelectRepositoryRow(tshMessageServers, sgMessageServers, pDifference.ThisIndex);
        // After the row is selected, the page's buttons are enabled to match the new selection.
        EnableButtonsMessageServersRepository();
        break;
    case tyRepositoryKind::Routers:
        SelectRepositoryRow(tshRouters, sgRouters, pDifference.ThisIndex);
        EnableButtonsRouterRepository();
        break;
    case tyRepositoryKind::LDAPS:
        SelectRepositoryRow(tshLDAP, sgLdaps, pDifference.ThisIndex);
        EnableButtonsLDAPRepository();
        break;
    case tyRepositoryKind::Includes:
        SelectRepositoryRow(tshInclude, sgIncludes, pDifference.ThisIndex);
        EnableButtonsIncludeRepository();
        break;
    case tyRepositoryKind::Configuration:
        SelectRepositoryRow(Configuration, sgConfiguration, pDifference.ThisIndex);
        EnableButtonsConfigurationRepository();
        break;
    }
}

void TfrmMain::ExportClick(tyRepositoryKind pRepository)
{
    ExportRepositoryCsv(this, FLandscape, pRepository);
}

void TfrmMain::ImportClick(tyRepositoryKind pRepository)
{
    tyRecordSteps lChanges;
    // Changes are applied only when the import reports success, and every imported record then
    // forms one "Import CSV" step.
    if (ImportRepositoryCsv(this, FLandscape, pRepository, lChanges))
        ApplyLandscapeChanges(lChanges, tr("Import CSV"));
}
