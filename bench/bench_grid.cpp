// Refreshes the message server grid of the main window with 100,000 records
// (all eight columns filled, realistic lengths) and compares, in the same run,
// its time with the time LoadLandscape takes to read a file holding the same
// records. Target: the refresh, column width fitting included, takes no longer
// than the read.
#include "app/RepositoryGrids.h"
#include "widgets/StringGrid.h"
#include "model/uTools.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kRuns = 5;

double Median(std::vector<double> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    return pValues[pValues.size() / 2];
}

double MillisecondsOf(const QElapsedTimer& pTimer)
{
    return double(pTimer.nsecsElapsed()) / 1e6;
}

std::string Uuid(std::mt19937& pRandom)
{
    static const char kHex[] = "0123456789abcdef";
    std::string lUuid(36, '-');
    for (int i = 0; i < 36; ++i)
        if (i != 8 && i != 13 && i != 18 && i != 23)
            lUuid[std::size_t(i)] = kHex[pRandom() % 16];
    return lUuid;
}

// Message servers as a landscape file writes them: a UUID, a system name, a
// host name of 15 to 30 characters, ports, a description of 10 to 40
// characters (some not ASCII), and router and LDAP references.
std::string GenerateMessageServers(int pCount)
{
    static const char* const kWords[] = {"Production", "Quality", "Development", "Sandbox",
                                         "Training",   "Finance", "Logistics",   "Energía",
                                         "Müller",     "Planta",  "North",       "Süd"};
    std::mt19937 lRandom(42);
    std::string lXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Landscape version=\"1\">\r\n<Messageservers>\r\n";
    for (int i = 0; i < pCount; ++i) {
        std::string lDescription;
        const int lWords = 1 + int(lRandom() % 4);
        for (int w = 0; w < lWords; ++w)
            lDescription += std::string(w ? " " : "") + kWords[lRandom() % 12];
        std::string lHost =
            "sap" + std::to_string(i) + "ms." + std::string(1 + lRandom() % 12, 'x') + ".example.com";
        lXml += "<Messageserver uuid=\"" + Uuid(lRandom) + "\" name=\"S" + std::to_string(i % 1000) +
                "\" host=\"" + lHost + "\" port=\"" + std::to_string(3600 + int(lRandom() % 100)) +
                "\" description=\"" + lDescription + "\" routerid=\"" + Uuid(lRandom) + "\" ldapid=\"" +
                Uuid(lRandom) + "\" http_port=\"" + std::to_string(8000 + int(lRandom() % 100)) + "\"/>\r\n";
    }
    lXml += "</Messageservers>\r\n</Landscape>\r\n";
    return lXml;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);

    QTemporaryDir lDir;
    const std::string lFile = lDir.filePath(QStringLiteral("SAPUILandscape.xml")).toStdString();
    {
        std::ofstream lOut(lFile, std::ios::binary);
        lOut << GenerateMessageServers(kRecords);
    }

    std::vector<double> lReads, lRefreshes;
    tyLandscape lLandscape;
    TStringGrid lGrid;
    lGrid.resize(900, 500);
    lGrid.show();
    for (int lRun = 0; lRun < kRuns; ++lRun) {
        QElapsedTimer lTimer;
        lTimer.start();
        lLandscape = LoadLandscape(lFile);
        lReads.push_back(MillisecondsOf(lTimer));

        // A fresh grid state each run: shrink to the header first, as a load
        // of an empty file would.
        FillMessageServerGrid(&lGrid, {}, true, app.font());
        lTimer.restart();
        FillMessageServerGrid(&lGrid, lLandscape.MessageServers, true, app.font());
        lRefreshes.push_back(MillisecondsOf(lTimer));
    }
    if (lGrid.rowCount() != kRecords + 1) {
        std::fprintf(stderr, "grid holds %d rows instead of %d\n", lGrid.rowCount(), kRecords + 1);
        return 2;
    }

    const double lRead = Median(lReads);
    const double lRefresh = Median(lRefreshes);
    const double lRatio = lRefresh / lRead;
    std::printf("Message server grid, %d records, 8 columns (median of %d runs)\n", kRecords, kRuns);
    std::printf("  LoadLandscape (same records)   %8.1f ms\n", lRead);
    std::printf("  grid refresh incl. widths      %8.1f ms\n", lRefresh);
    std::printf("  ratio refresh / read           %8.2f   target <= 1.00   %s\n", lRatio,
                lRatio <= 1.0 ? "PASS" : "FAIL");
    return lRatio <= 1.0 ? 0 : 1;
}
