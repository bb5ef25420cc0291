// Verifies a generated landscape of 100,000 services and compares, in the
// same run, the time of VerifyLandscape with the time LoadLandscape takes to
// read the same file. Target: verification at most half the read.
#include "bench/LandscapeGenerator.h"
#include "model/verify/Verify.h"
#include "model/uTools.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The run count decides which sample the median picks: with five runs, Median takes index 2 of the
// sorted times, the third smallest.
constexpr int kServices = 100000;
constexpr int kRuns = 5;
// Verification may take at most half the read: a 400 ms median read allows a verify median of up
// to 200 ms.
constexpr double kMaxRatio = 0.5;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    return pValues[pValues.size() / 2];
}

double MillisecondsSince(Clock::time_point pStart)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - pStart).count();
}

} // namespace

int main()
{
    // The process id in the name keeps runs started at the same time from writing the same
    // temporary file.
    const std::filesystem::path lFile =
        std::filesystem::temp_directory_path() / ("bench-verify-" + std::to_string(::getpid()) + ".xml");
    {
        const std::string lXml = GenerateLandscapeXml(kServices);
        std::ofstream(lFile, std::ios::binary).write(lXml.data(), static_cast<std::streamsize>(lXml.size()));
    }

    std::vector<double> lRead, lVerify;
    std::size_t lFindings = 0;
    // Each run loads the file again and then verifies that fresh landscape, so both medians come
    // from the same five pairs of work.
    for (int i = 0; i < kRuns; ++i) {
        auto lStart = Clock::now();
        const tyLandscape lLandscape = LoadLandscape(lFile.string());
        lRead.push_back(MillisecondsSince(lStart));

        lStart = Clock::now();
        const std::vector<tyFinding> lResult = VerifyLandscape(lLandscape);
        lVerify.push_back(MillisecondsSince(lStart));
        // Only the last run's count is kept for the report; every run verifies the same data.
        lFindings = lResult.size();
    }
    // The size is read before the file is removed, for the report line.
    const auto lBytes = static_cast<long long>(std::filesystem::file_size(lFile));
    std::filesystem::remove(lFile);

    const double lReadMs = Median(lRead), lVerifyMs = Median(lVerify);
    // Both sides are medians, so one slow run on either side does not decide the verdict.
    const double lRatio = lVerifyMs / lReadMs;
    const bool lOk = lRatio <= kMaxRatio;
    std::printf("verification on %d services (%lld bytes), median of %d runs\n", kServices, lBytes, kRuns);
    std::printf("  LoadLandscape          %9.1f ms\n", lReadMs);
    std::printf("  VerifyLandscape        %9.1f ms  ratio %.2f  target <= %.2f  %s  (%zu findings)\n", lVerifyMs,
                lRatio, kMaxRatio, lOk ? "PASS" : "FAIL", lFindings);
    return lOk ? 0 : 1;
}
