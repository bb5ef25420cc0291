// Finding a text in a generated landscape of 100,000 services against
// LoadLandscape on the same file: at most its time. Three texts: one that
// matches nothing (every field read to its end), one that matches a few
// records, one that matches far more than the list shows.
#include "bench/LandscapeGenerator.h"
#include "model/FindText.h"
#include "model/uTools.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kServices = 100000;
constexpr int kRuns = 5;

double Median(std::vector<double> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    return pValues[pValues.size() / 2];
}

template <class F> double MillisecondsOf(F&& pWork)
{
    const auto lStart = std::chrono::steady_clock::now();
    pWork();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - lStart).count();
}

} // namespace

int main()
{
    const std::filesystem::path lFile = std::filesystem::temp_directory_path() / "bench_find_SAPUILandscape.xml";
    {
        const std::string lXml = GenerateLandscapeXml(kServices);
        std::ofstream(lFile, std::ios::binary).write(lXml.data(), std::streamsize(lXml.size()));
    }
    std::vector<double> lReads;
    tyLandscape lLandscape;
    for (int i = 0; i < kRuns; ++i) {
        lLandscape = tyLandscape();
        lReads.push_back(MillisecondsOf([&] { lLandscape = LoadLandscape(lFile.string()); }));
    }
    const double lRead = Median(lReads);
    std::printf("find on %d services (%lld bytes), median of %d runs\n", kServices,
                static_cast<long long>(std::filesystem::file_size(lFile)), kRuns);
    std::printf("  %-40s %9.1f ms\n", "LoadLandscape", lRead);
    bool lAllOk = true;
    for (const char* lText : {"no such text anywhere", "example", "prod"}) {
        std::vector<double> lTimes;
        std::size_t lHits = 0;
        for (int i = 0; i < kRuns; ++i)
            lTimes.push_back(MillisecondsOf([&] { lHits = FindInLandscape(lLandscape, lText).Hits.size(); }));
        const double lMs = Median(lTimes);
        const bool lOk = lMs <= lRead;
        lAllOk = lAllOk && lOk;
        const std::string lLabel = "find \"" + std::string(lText) + "\" (" + std::to_string(lHits) + " hits)";
        std::printf("  %-40s %9.1f ms  ratio %.2f  target <= 1.00  %s\n", lLabel.c_str(), lMs, lMs / lRead,
                    lOk ? "PASS" : "FAIL");
    }
    std::filesystem::remove(lFile);
    return lAllOk ? 0 : 1;
}
