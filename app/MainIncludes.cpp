// The files the loaded landscape includes: read after every load and on
// "Reload includes", with the locations of the user's settings ("Include
// locations..."); their status on the Include page, their records in grey
// after the file's own.
#include "app/uMain.h"

#include "app/IncludeLocations.h"
#include "app/IncludePanel.h"
#include "app/IncludedWorkspaces.h"
#include "app/WindowFetcher.h"
#include "app/WorkspaceTreeModel.h"
#include "app/WorkspaceTreeView.h"
#include "widgets/Guarded.h"
#include "widgets/StringGrid.h"

#include <QBoxLayout>
#include <QFile>
#include <QPushButton>

#include <memory>

namespace {

// The box layout that holds pWidget, searched from pLayout down.
QBoxLayout* LayoutHolding(QLayout* pLayout, QWidget* pWidget)
{
    if (!pLayout)
        return nullptr;
    if (pLayout->indexOf(pWidget) >= 0)
        return qobject_cast<QBoxLayout*>(pLayout);
    for (int i = 0; i < pLayout->count(); ++i)
        if (QBoxLayout* lFound = LayoutHolding(pLayout->itemAt(i)->layout(), pWidget))
            return lFound;
    return nullptr;
}

} // namespace

void TfrmMain::connectIncludeEvents()
{
    // The included workspaces go below the file's own tree.
    pnlIncludedWorkspaces = new TIncludedWorkspaces(tshWorkspaces);
    if (QBoxLayout* lColumn = LayoutHolding(tshWorkspaces->layout(), tvWorkspaces))
        lColumn->addWidget(pnlIncludedWorkspaces, 1);
    connectGuarded(bbtIncludesReload, &QPushButton::clicked, this, &TfrmMain::bbtIncludesReloadClick);
    connectGuarded(bbtIncludeLocations, &QPushButton::clicked, this, &TfrmMain::bbtIncludeLocationsClick);
}

// The includes of the landscape as it is in memory, unsaved changes to the
// Include page included. Included files are read, never written.
void TfrmMain::ReadIncludedFiles()
{
    const TIncludeSettings lSettings = LoadIncludeSettings();
    // The trees must not look at records of the files about to be replaced.
    FWorkspaceModel->setIncludedServices(nullptr);
    pnlIncludedWorkspaces->clear();
    tyIncludeOptions lOptions;
    lOptions.Mappings = lSettings.Mappings;
    std::unique_ptr<TWindowFetcher> lFetcher;
    if (lSettings.ReadWeb) {
        lFetcher = std::make_unique<TWindowFetcher>(this);
        lOptions.Fetcher = lFetcher.get();
    }
    // The includes are read from a copy of the Include records: a web fetch
    // runs the event loop, and nothing it runs may pull them away.
    tyLandscape lRoot;
    lRoot.Includes = FLandscape.Includes;
    FIncluded = FLandscapeFile.isEmpty()
                    ? tyIncludedFiles()
                    : ReadIncludes(lRoot, QFile::encodeName(FLandscapeFile).toStdString(), lOptions);
    FIncludedRecords = GatherIncludedRecords(FIncluded);
    ShowIncludedFiles();
}

void TfrmMain::ShowIncludedFiles()
{
    FillIncludeStatusGrid(sgIncludeStatus, FIncluded, font());
    UpdateIncludeRepository();
    EnableButtonsIncludeRepository();
    UpdateRouterRepository();
    EnableButtonsRouterRepository();
    UpdateLDAPRepository();
    EnableButtonsLDAPRepository();
    UpdateMessageServerRepository();
    EnableButtonsMessageServersRepository();
    FWorkspaceModel->setIncludedServices(&FIncludedRecords.Services);
    pnlIncludedWorkspaces->showRecords(FIncludedRecords);
    MarkVerificationOutdated();
}

void TfrmMain::bbtIncludesReloadClick()
{
    ReadIncludedFiles();
}

// New locations apply at once: the includes are read again.
void TfrmMain::bbtIncludeLocationsClick()
{
    TIncludeSettings lSettings = LoadIncludeSettings();
    if (!EditIncludeLocations(lSettings, this))
        return;
    SaveIncludeSettings(lSettings);
    ReadIncludedFiles();
}
