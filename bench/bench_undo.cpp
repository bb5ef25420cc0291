// The history of changes on a generated landscape of 100,000 services in the
// main window (offscreen):
// - memory: 1,000 service edits pushed as steps (each a record as it was and
//   as it became) add at most 10% to the program's resident memory after the
//   load;
// - time: undo and redo of one step (a service edit, a message server edit)
//   against the refresh of one grid, the services window's list of all
//   services: at most its time.
#include "app/uMain.h"
#include "bench/LandscapeGenerator.h"
#include "services/ColOrder.h"
#include "services/uServices.h"
#include "widgets/FreedMemory.h"
#include "widgets/LandscapeUndo.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kServices = 100000;
constexpr int kEdits = 1000;
constexpr int kRuns = 5;

double Median(std::vector<double> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    return pValues[pValues.size() / 2];
}

double MillisecondsOf(const QElapsedTimer& pTimer) { return double(pTimer.nsecsElapsed()) / 1e6; }

long ResidentBytes()
{
    std::ifstream lStatus("/proc/self/status");
    std::string lLine;
    while (std::getline(lStatus, lLine))
        if (lLine.rfind("VmRSS:", 0) == 0)
            return std::atol(lLine.c_str() + 6) * 1024L;
    return -1;
}

// Undo then redo of the step on top, each timed.
void TimeUndoRedo(TLandscapeUndo& pUndo, std::vector<double>& pUndoMs, std::vector<double>& pRedoMs)
{
    QElapsedTimer lTimer;
    lTimer.start();
    pUndo.stack()->undo();
    pUndoMs.push_back(MillisecondsOf(lTimer));
    lTimer.start();
    pUndo.stack()->redo();
    pRedoMs.push_back(MillisecondsOf(lTimer));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("SAPUILandscape.xml"));
    {
        QFile out(file);
        const std::string xml = GenerateLandscapeXml(kServices);
        if (!out.open(QIODevice::WriteOnly) || out.write(xml.data(), qint64(xml.size())) != qint64(xml.size())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 2;
        }
    }

    TfrmMain window;
    window.show();
    window.OpenLandscapeFile(file);
    QApplication::processEvents();
    TLandscapeUndo& undo = *window.undoHistory();
    const tyLandscape& landscape = window.Landscape();
    ReleaseFreedMemory();
    const long before = ResidentBytes();

    // Service edits as the services window makes them: one step each.
    for (int i = 0; i < kEdits; ++i) {
        const std::size_t index = std::size_t(i) * 97 % landscape.Services.size();
        tyService edited = landscape.Services[index];
        edited.Description += " (edited " + std::to_string(i) + ")";
        edited.hasDescription = true;
        undo.pushRecordChange(QStringLiteral("Edit service"), EditChange(index, landscape.Services[index], edited));
    }
    ReleaseFreedMemory();
    const long after = ResidentBytes();

    std::vector<double> serviceUndo, serviceRedo, serverUndo, serverRedo, gridFill;
    for (int run = 0; run < kRuns; ++run)
        TimeUndoRedo(undo, serviceUndo, serviceRedo);
    tyMessageServer server = landscape.MessageServers[5];
    server.Description = "edited";
    server.hasDescription = true;
    undo.pushRecordChange(QStringLiteral("Edit message server"),
                          EditChange(std::size_t(5), landscape.MessageServers[5], server));
    for (int run = 0; run < kRuns; ++run)
        TimeUndoRedo(undo, serverUndo, serverRedo);

    // The reference: the services window's list of every service, filled.
    {
        tyLandscape copy = landscape;
        TfrmServices services(copy);
        services.InitializeColOrder();
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer timer;
            timer.start();
            services.ShowServices(QStringLiteral("*ALL*"));
            gridFill.push_back(MillisecondsOf(timer));
        }
    }
    QFile::remove(ColOrderFileFor(QCoreApplication::applicationFilePath()));

    const double grid = Median(gridFill);
    const double growth = double(after - before) / double(before);
    const double steps[] = {Median(serviceUndo), Median(serviceRedo), Median(serverUndo), Median(serverRedo)};
    const bool memoryOk = growth <= 0.10;
    const bool timeOk = std::all_of(std::begin(steps), std::end(steps), [&](double pMs) { return pMs <= grid; });
    std::printf("history on %d services (%lld bytes), median of %d runs\n", kServices,
                static_cast<long long>(QFile(file).size()), kRuns);
    std::printf("  resident after load          %9.1f MB\n", double(before) / 1048576.0);
    std::printf("  after %d service edits     %9.1f MB  growth %.1f%%  target <= 10%%  %s\n", kEdits,
                double(after) / 1048576.0, growth * 100.0, memoryOk ? "PASS" : "FAIL");
    std::printf("  grid refresh (all services)  %9.1f ms\n", grid);
    const char* const names[] = {"undo service edit", "redo service edit", "undo message server edit",
                                 "redo message server edit"};
    for (int i = 0; i < 4; ++i)
        std::printf("  %-28s %9.1f ms  ratio %.2f  target <= 1.00  %s\n", names[i], steps[i], steps[i] / grid,
                    steps[i] <= grid ? "PASS" : "FAIL");
    return memoryOk && timeOk ? 0 : 1;
}
