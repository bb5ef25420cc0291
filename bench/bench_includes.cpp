// Opens, in the main window, a local file with 10 local includes of 10,000
// services each, and compares in the same run its time with the time of
// reading the 11 files one after another with landscape-dump --summary.
// Target: opening takes at most 1.3 times that reference.
#include "app/uMain.h"
#include "bench/LandscapeGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kIncludes = 10;
constexpr int kServicesEach = 10000;
constexpr int kRuns = 3;
// Opening passes if it takes at most 1.3 times the summed time of the eleven landscape-dump runs,
// e.g. 400 ms of reference allows 520 ms.
constexpr double kMaxRatio = 1.3;

double Median(std::vector<double> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    // Takes the vector by copy, so the caller's order is kept; with kRuns = 3 the sorted index 1
    // is the middle value.
    return pValues[pValues.size() / 2];
}

double MillisecondsOf(const QElapsedTimer& pTimer)
{
    return double(pTimer.nsecsElapsed()) / 1e6;
}

void Write(const QString& pPath, const std::string& pText)
{
    // Binary mode writes the text byte for byte, with no newline translation.
    std::ofstream(pPath.toStdString(), std::ios::binary).write(pText.data(), std::streamsize(pText.size()));
}

// A small local file: two services and the includes.
std::string LocalFile()
{
    std::string lXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Landscape version=\"1\">\n<Includes>\n";
    // Relative names global0.xml to global9.xml, which match the files main writes next to
    // local.xml.
    for (int i = 0; i < kIncludes; ++i)
        lXml +=
            "<Include url=\"global" + std::to_string(i) + ".xml\" index=\"" + std::to_string(i) + "\"/>\n";
    lXml += "</Includes>\n<Services>\n"
            "<Service type=\"SAPGUI\" uuid=\"a1b2c3d4-0000-4000-8000-000000000001\" name=\"PRD\" "
            "server=\"h:3200\"/>\n"
            "<Service type=\"SAPGUI\" uuid=\"a1b2c3d4-0000-4000-8000-000000000002\" name=\"QAS\" "
            "server=\"h:3201\"/>\n"
            "</Services>\n</Landscape>\n";
    return lXml;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir lConfig;
    // lConfig is declared before lApp, so the directory outlives the application.
    qputenv("XDG_CONFIG_HOME", lConfig.path().toLocal8Bit()); // no include locations of the user's
    QApplication lApp(argc, argv);
    QTemporaryDir lDir;
    // The same generated text goes into all ten global files, so each include costs the same to
    // read.
    const std::string lGlobal = GenerateLandscapeXml(kServicesEach);
    // The front entry is the local file opened at the timed step; the other ten are its includes,
    // giving the eleven files of the reference.
    QStringList lFiles{lDir.filePath("local.xml")};
    Write(lFiles.front(), LocalFile());
    for (int i = 0; i < kIncludes; ++i) {
        lFiles << lDir.filePath(QStringLiteral("global%1.xml").arg(i));
        Write(lFiles.back(), lGlobal);
    }

    std::vector<double> lReference, lOpen;
    std::size_t lIncluded = 0;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer lTimer;
        lTimer.start();
        for (const QString& lFile : lFiles) {
            // One process per file, so process start-up counts in the reference; single quotes
            // guard the path from the shell.
            const std::string lCommand =
                std::string(LANDSCAPE_DUMP_PATH) + " --summary '" + lFile.toStdString() + "' > /dev/null";
            if (std::system(lCommand.c_str()) != 0) {
                std::fprintf(stderr, "landscape-dump failed on %s\n", qPrintable(lFile));
                // Exit code 2 tells a broken reference apart from a missed target, which returns
                // 1.
                return 2;
            }
        }
        lReference.push_back(MillisecondsOf(lTimer));

        // A fresh window each run, built before the timer restarts, so its construction stays out
        // of the measured time.
        TfrmMain lWindow;
        lTimer.start();
        lWindow.OpenLandscapeFile(lFiles.front());
        lOpen.push_back(MillisecondsOf(lTimer));
        lIncluded = lWindow.IncludedFiles().size();
    }
    const double lReferenceMs = Median(lReference), lOpenMs = Median(lOpen);
    const double lRatio = lOpenMs / lReferenceMs;
    // Passing also needs twenty included entries: ten globals plus the one each names that is not
    // there.
    const bool lOk = lRatio <= kMaxRatio && lIncluded == std::size_t(kIncludes) * 2;
    std::printf("a local file with %d includes of %d services each (%zu bytes each), median of %d runs\n",
                kIncludes, kServicesEach, lGlobal.size(), kRuns);
    std::printf("  landscape-dump --summary on the 11 files  %9.1f ms\n", lReferenceMs);
    std::printf("  main window opens the local file          %9.1f ms  ratio %.2f  target <= %.2f  %s\n",
                lOpenMs, lRatio, kMaxRatio, lOk ? "PASS" : "FAIL");
    std::printf("  includes read (each global file names one more that is not there): %zu\n", lIncluded);
    return lOk ? 0 : 1;
}
