// Opens the services window on a generated landscape of 100,000 services and
// compares, in the same run, the time until the filled window is shown and
// the time of changing the type filter to "SAPGUI" with the time LoadLandscape
// takes to read the same file, and the peak memory of the process with the
// file's size. Targets: opening at most twice the read, the filter change at
// most the read, peak memory at most five times the file.
//
// Each platform is measured in a process of its own that does what the
// program does (read the file, open the window on it), so that its peak
// memory is the program's: the offscreen platform, and the xcb platform on
// the display in DISPLAY or, without one, on an Xvfb server started for the
// run. `bench_services offscreen` or `bench_services xcb` measures one.
#include "bench/LandscapeGenerator.h"
#include "model/uTools.h"
#include "services/ColOrder.h"
#include "services/uServices.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kServices = 100000;
constexpr int kRuns = 3;

double Median(std::vector<double> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    return pValues[pValues.size() / 2];
}

double MillisecondsOf(const QElapsedTimer& pTimer)
{
    return double(pTimer.nsecsElapsed()) / 1e6;
}

// Waits until the window is on the screen and painted, and the display
// server has done what it was asked.
void PaintAndSync(QWidget* pWindow)
{
    while (!pWindow->windowHandle() || !pWindow->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    pWindow->repaint();
    QGuiApplication::sync();
}

// One opening: the time until the filled window is shown and painted, and
// the time of choosing "SAPGUI" until the window is painted again.
void OpenOnce(tyLandscape& pLandscape, double& pOpenMs, double& pFilterMs)
{
    QElapsedTimer timer;
    // Runs once the modal loop has started showing the window.
    QTimer::singleShot(0, qApp, [&] {
        QWidget* window = QApplication::activeModalWidget();
        PaintAndSync(window);
        pOpenMs = MillisecondsOf(timer);

        auto* types = window->findChild<QComboBox*>(QStringLiteral("cbxServiceType"));
        QElapsedTimer filter;
        filter.start();
        types->setCurrentIndex(types->findText(QStringLiteral("SAPGUI")));
        PaintAndSync(window);
        pFilterMs = MillisecondsOf(filter);
        window->close();
    });
    timer.start();
    ManageServices(pLandscape);
}

double PeakMegabytes()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The measuring process: prints "read open filter peak" in ms and MB.
int MeasureOne(int argc, char* argv[], const QString& pFile)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    std::vector<double> read, open, filter;
    tyLandscape landscape;
    for (int run = 0; run < kRuns; ++run) {
        landscape = tyLandscape(); // freeing the previous run's records is not part of the read
        QElapsedTimer timer;
        timer.start();
        tyLandscape loaded = LoadLandscape(pFile.toStdString());
        read.push_back(MillisecondsOf(timer));
        landscape = std::move(loaded);

        double openMs = 0, filterMs = 0;
        OpenOnce(landscape, openMs, filterMs);
        open.push_back(openMs);
        filter.push_back(filterMs);
    }
    QFile::remove(ColOrderFileFor(QCoreApplication::applicationFilePath()));
    std::printf("%f %f %f %f\n", Median(read), Median(open), Median(filter), PeakMegabytes());
    return 0;
}

// A display for the xcb platform: DISPLAY if set, else an Xvfb server of our
// own (stopped with pServer), or empty when none can be started.
QString XDisplay(QProcess& pServer)
{
    if (const QString display = qEnvironmentVariable("DISPLAY"); !display.isEmpty())
        return display;
    for (int number = 91; number < 99; ++number) {
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            continue;
        pServer.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"),
                                                QStringLiteral("0"), QStringLiteral("1400x900x24"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!pServer.waitForStarted(3000))
            return {};
        for (int wait = 0; wait < 100 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)); ++wait)
            QThread::msleep(50);
        return QStringLiteral(":%1").arg(number);
    }
    return {};
}

struct TFigures {
    bool Ok = false;
    double ReadMs = 0, OpenMs = 0, FilterMs = 0, PeakMB = 0;
};

TFigures RunChild(const QString& pPlatform, const QString& pFile, const QString& pDisplay)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), pPlatform);
    if (!pDisplay.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), pDisplay);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), pFile});
    TFigures figures;
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return figures;
    figures.Ok = std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %lf", &figures.ReadMs,
                             &figures.OpenMs, &figures.FilterMs, &figures.PeakMB) == 4;
    return figures;
}

bool Report(const char* pPlatform, const TFigures& pFigures, double pFileMB)
{
    if (!pFigures.Ok) {
        std::printf("%s: not measured\n", pPlatform);
        return false;
    }
    const double openRatio = pFigures.OpenMs / pFigures.ReadMs, filterRatio = pFigures.FilterMs / pFigures.ReadMs;
    const double memoryRatio = pFigures.PeakMB / pFileMB;
    const bool openOk = openRatio <= 2, filterOk = filterRatio <= 1, memoryOk = memoryRatio <= 5;
    std::printf("%s platform, median of %d runs\n", pPlatform, kRuns);
    std::printf("  LoadLandscape          %9.1f ms\n", pFigures.ReadMs);
    std::printf("  open until shown       %9.1f ms  ratio %.2f  target <= 2.00  %s\n", pFigures.OpenMs, openRatio,
                openOk ? "PASS" : "FAIL");
    std::printf("  filter to \"SAPGUI\"     %9.1f ms  ratio %.2f  target <= 1.00  %s\n", pFigures.FilterMs,
                filterRatio, filterOk ? "PASS" : "FAIL");
    std::printf("  peak memory            %9.1f MB  ratio %.2f  target <= 5.00  %s\n", pFigures.PeakMB,
                memoryRatio, memoryOk ? "PASS" : "FAIL");
    return openOk && filterOk && memoryOk;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--measure")
        return MeasureOne(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    const QStringList platforms = argc > 1 ? QStringList{QString::fromLocal8Bit(argv[1])}
                                           : QStringList{QStringLiteral("offscreen"), QStringLiteral("xcb")};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("SAPUILandscape.xml"));
    {
        QFile out(file);
        const std::string xml = GenerateLandscapeXml(kServices);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(xml.data(), qint64(xml.size())) != qint64(xml.size())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 2;
        }
    }
    const double fileMB = double(QFile(file).size()) / (1024.0 * 1024.0);
    std::printf("services window on %d services (%.1f MB file)\n", kServices, fileMB);

    bool allOk = true;
    QProcess server;
    for (const QString& platform : platforms) {
        QString display;
        if (platform == QStringLiteral("xcb") && (display = XDisplay(server)).isEmpty()) {
            std::printf("xcb: no display and no Xvfb\n");
            allOk = false;
            continue;
        }
        allOk = Report(qPrintable(platform), RunChild(platform, file, display), fileMB) && allOk;
    }
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        server.waitForFinished(3000);
    }
    return allOk ? 0 : 1;
}
