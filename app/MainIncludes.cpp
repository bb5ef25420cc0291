// The files the loaded landscape includes: read after every load and on
// "Reload includes", with the locations of the user's settings ("Include
// locations..."); their status on the Include page, their records in grey
// after the file's own.
#include "app/uMain.h"

#include "app/IncludeLocations.h"
#include "app/IncludePanel.h"
#include "app/WindowFetcher.h"
#include "app/WorkspaceTreeModel.h"
#include "widgets/Guarded.h"
#include "widgets/StringGrid.h"

#include <QFile>
#include <QPushButton>

#include <memory>

void TfrmMain::connectIncludeEvents()
{
    connectGuarded(bbtIncludesReload, &QPushButton::clicked, this, &TfrmMain::bbtIncludesReloadClick);
    connectGuarded(bbtIncludeLocations, &QPushButton::clicked, this, &TfrmMain::bbtIncludeLocationsClick);
}

// The includes of the landscape as it is in memory, unsaved changes to the
// Include page included. Included files are read, never written.
void TfrmMain::ReadIncludedFiles()
{
    const TIncludeSettings lSettings = LoadIncludeSettings();
    // The tree must not look at services of the files about to be replaced.
    FWorkspaceModel->setIncludedServices(nullptr);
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
