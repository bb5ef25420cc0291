// Compare and spreadsheet benchmark on a file of 100,000 services, against
// LoadLandscape of the same file measured in the same run (best of three):
//  - landscape-diff's work (both files read side by side, then compared)
//    against a copy with 1,000 services changed: at most 3 reads;
//  - the CSV export of every service, written to a file: at most 2 reads;
//  - the import of that CSV with 1,000 rows changed (read the file and the
//    CSV, plan, apply, write with the read-back proof): at most 3 reads.
// Prints figures, targets and PASS/FAIL; exits 1 when a target is missed.
#include "bench/LandscapeGenerator.h"
#include "model/compare/LandscapeDiff.h"
#include "model/csv/RepositoryCsv.h"
#include "model/uTools.h"
#include "model/write/SafeFile.h"
#include "model/write/SaveLandscape.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Best(const std::function<void()>& pRun)
{
    double lBest = 1e30;
    for (int i = 0; i < 3; ++i) {
        const auto lStart = Clock::now();
        pRun();
        lBest = std::min(lBest, std::chrono::duration<double>(Clock::now() - lStart).count());
    }
    return lBest;
}

bool Report(const char* pWhat, double pSeconds, double pRead, double pTarget)
{
    const double lRatio = pSeconds / pRead;
    const bool lPass = lRatio <= pTarget;
    std::printf("%-34s %8.3f s  %5.2f x read  (target <= %.1f)  %s\n", pWhat, pSeconds, lRatio, pTarget,
                lPass ? "PASS" : "FAIL");
    return lPass;
}

void WriteFile(const std::string& pFile, const std::string& pBytes)
{
    std::FILE* lFile = std::fopen(pFile.c_str(), "wb");
    if (!lFile || std::fwrite(pBytes.data(), 1, pBytes.size(), lFile) != pBytes.size() || std::fclose(lFile) != 0)
        throw EInOutError("cannot write " + pFile);
}

// Every tenth service's description changed in a thousand rows of the CSV.
std::string ChangedCsv(const tyLandscape& pLandscape)
{
    tyLandscape lChanged = pLandscape;
    for (std::size_t i = 0; i < 1000; ++i) {
        tyService& lService = lChanged.Services[i * (lChanged.Services.size() / 1000)];
        lService.Description = "changed " + std::to_string(i);
        lService.hasDescription = true;
    }
    return RepositoryCsv(lChanged, tyRepositoryKind::Services);
}

} // namespace

int main()
{
    const std::filesystem::path lDir = std::filesystem::temp_directory_path() / "bench_compare";
    std::filesystem::create_directories(lDir);
    const std::string lFile = (lDir / "a.xml").string();
    const std::string lCopy = (lDir / "b.xml").string();
    const std::string lCsv = (lDir / "services.csv").string();
    const std::string lOut = (lDir / "out.xml").string();
    const std::string lSource = GenerateLandscapeXml(100000);
    WriteFile(lFile, lSource);
    {
        tyLandscape lLandscape = LoadLandscapeFromBuffer(lSource);
        for (std::size_t i = 0; i < 1000; ++i) {
            lLandscape.Services[i * 100].Name += " changed";
        }
        SaveLandscapeFile(lCopy, lSource, lLandscape, tyBackup::None);
        WriteFile(lCsv, ChangedCsv(LoadLandscapeFromBuffer(lSource)));
    }

    const double lRead = Best([&] { (void)LoadLandscape(lFile); });
    std::size_t lDifferences = 0;
    const double lDiff = Best([&] {
        auto lOther = std::async(std::launch::async, [&] { return LoadLandscape(lCopy); });
        const tyLandscape lThis = LoadLandscape(lFile);
        lDifferences = CompareLandscapes(lThis, lOther.get()).size();
    });
    const tyLandscape lLoaded = LoadLandscape(lFile);
    const double lExport = Best([&] { WriteFile(lCsv + ".out", RepositoryCsv(lLoaded, tyRepositoryKind::Services)); });
    std::size_t lChanged = 0;
    double lSave = 1e30; // the part of the best import spent in the save
    const double lImport = Best([&] {
        const std::string lBytes = ReadWholeFile(lFile);
        tyLandscape lLandscape = LoadLandscapeFromBuffer(lBytes);
        const tyLandscapeFingerprint lAsRead = FingerprintOf(lLandscape);
        const tyCsvImport lPlan = PlanCsvImport(lLandscape, tyRepositoryKind::Services, ReadWholeFile(lCsv));
        lChanged = lPlan.Changed.size();
        ApplyRecordChanges(lLandscape, lPlan.Changes);
        const auto lSaveStart = Clock::now();
        SaveLandscapeFile(lOut, lBytes, lLandscape, tyBackup::None, &lAsRead);
        lSave = std::min(lSave, std::chrono::duration<double>(Clock::now() - lSaveStart).count());
    });

    std::printf("100,000 services, %.1f MB; one read %.3f s\n", static_cast<double>(lSource.size()) / 1e6, lRead);
    std::printf("differences found %zu (1,000 expected), rows changed %zu (1,000 expected)\n", lDifferences,
                lChanged);
    bool lPass = lDifferences == 1000 && lChanged == 1000;
    lPass &= Report("landscape-diff, 1,000 changed", lDiff, lRead, 3.0);
    lPass &= Report("CSV export of every service", lExport, lRead, 2.0);
    lPass &= Report("CSV import, 1,000 rows changed", lImport, lRead, 3.0);
    std::printf("  of which the save (write, read-back proof, replace): %.3f s, %.2f x read\n", lSave,
                lSave / lRead);
    std::filesystem::remove_all(lDir);
    return lPass ? 0 : 1;
}
