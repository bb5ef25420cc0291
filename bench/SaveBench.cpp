// Save benchmark: on a file of 100,000 services with one message server
// changed, a whole save (diff, write, read back, compare, replace) against
// LoadLandscape of the same file, measured in the same run, each in a fresh
// process; and the memory the save needs on top of the loaded landscape.
// Also landscape-write's matching (MatchOrigins) of the same services, none
// with a UUID and each one edited: the case that pairs every record by
// similarity.
// Prints figures, targets and PASS/FAIL; exits 1 when a target is missed.
#include "bench/LandscapeGenerator.h"
#include "model/write/MatchRecords.h"
#include "model/write/SafeFile.h"
#include "model/write/SaveLandscape.h"
#include "model/uTools.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double kMaxTimeRatio = 3.0;    // save / LoadLandscape
constexpr double kMaxExtraPerByte = 3.0; // peak memory of the save beyond the loaded state / file size
constexpr double kMaxMatchRatio = 3.0;   // MatchOrigins / LoadLandscape

using Clock = std::chrono::steady_clock;

// A value of /proc/self/status in bytes ("VmRSS", "VmHWM").
long StatusBytes(std::string_view pKey)
{
    std::ifstream lStatus("/proc/self/status");
    std::string lLine;
    while (std::getline(lStatus, lLine))
        if (lLine.compare(0, pKey.size(), pKey) == 0 && lLine[pKey.size()] == ':')
            return std::atol(lLine.c_str() + pKey.size() + 1) * 1024L;
    return -1;
}

// The child side: prints "seconds extra-bytes".
int MeasureOnce(std::string_view pMode, const std::string& pFile)
{
    if (pMode == "--time-load") {
        const auto lStart = Clock::now();
        const tyLandscape lLandscape = LoadLandscape(pFile);
        std::printf("%.9f 0\n", std::chrono::duration<double>(Clock::now() - lStart).count());
        return 0;
    }
    if (pMode == "--time-match") {
        // The services as if the file had no UUIDs, each renamed in the JSON.
        tyLandscape lOriginal = LoadLandscape(pFile);
        for (tyService& lService : lOriginal.Services)
            lService.hasUUID = false;
        tyLandscape lEdited = lOriginal;
        for (tyService& lService : lEdited.Services) {
            lService.Name += " (old)";
            lService.Origin = -1;
        }
        const auto lStart = Clock::now();
        MatchOrigins(lOriginal, lEdited);
        const double lSeconds = std::chrono::duration<double>(Clock::now() - lStart).count();
        for (std::size_t i = 0; i < lEdited.Services.size(); ++i)
            if (lEdited.Services[i].Origin != static_cast<std::int32_t>(i))
                return 1;
        std::printf("%.9f 0\n", lSeconds);
        return 0;
    }
    // The window's state after a load: the landscape and the file's bytes.
    const std::string lSource = ReadWholeFile(pFile);
    tyLandscape lLandscape = LoadLandscapeFromBuffer(lSource);
    const tyLandscapeFingerprint lRead = FingerprintOf(lLandscape);
    lLandscape.MessageServers.at(lLandscape.MessageServers.size() / 2).Description = "changed by the benchmark";
    lLandscape.MessageServers.at(lLandscape.MessageServers.size() / 2).hasDescription = true;
    // Resets the peak resident size to the current one.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long lBefore = StatusBytes("VmRSS");
    const auto lStart = Clock::now();
    SaveLandscapeFile(pFile, lSource, lLandscape, tyBackup::None, &lRead);
    const double lSeconds = std::chrono::duration<double>(Clock::now() - lStart).count();
    std::printf("%.9f %ld\n", lSeconds, StatusBytes("VmHWM") - lBefore);
    return 0;
}

struct Figures {
    double seconds = 1e30;
    long extraBytes = 0;
};

std::string SelfPath()
{
    char lPath[4096];
    const ssize_t lSize = ::readlink("/proc/self/exe", lPath, sizeof lPath - 1);
    return lSize > 0 ? std::string(lPath, static_cast<std::size_t>(lSize)) : std::string();
}

Figures Best(int pRuns, const char* pMode, const std::string& pFile)
{
    Figures lBest;
    for (int i = 0; i < pRuns; ++i) {
        std::string lCommand;
        lCommand.append("'").append(SelfPath()).append("' ").append(pMode).append(" '").append(pFile).append("'");
        FILE* lChild = ::popen(lCommand.c_str(), "r");
        double lSeconds = 0;
        long lExtra = 0;
        const bool lRead = lChild && std::fscanf(lChild, "%lf %ld", &lSeconds, &lExtra) == 2;
        if (lChild)
            ::pclose(lChild);
        if (lRead && lSeconds < lBest.seconds)
            lBest = Figures{lSeconds, std::max(lBest.extraBytes, lExtra)};
        else if (lRead)
            lBest.extraBytes = std::max(lBest.extraBytes, lExtra);
    }
    return lBest;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3)
        return MeasureOnce(argv[1], argv[2]);
    char lTemplate[] = "/tmp/landscape-save-bench-XXXXXX";
    const char* lDir = ::mkdtemp(lTemplate);
    if (!lDir)
        return 2;
    const std::string lFile = std::string(lDir) + "/SAPUILandscape.xml";
    const std::string lXml = GenerateLandscapeXml(100000);
    std::ofstream(lFile, std::ios::binary).write(lXml.data(), static_cast<std::streamsize>(lXml.size()));

    const Figures lLoad = Best(5, "--time-load", lFile);
    const Figures lSave = Best(5, "--time-save", lFile);
    const Figures lMatch = Best(3, "--time-match", lFile);
    std::remove(lFile.c_str());
    ::rmdir(lDir);

    if (lLoad.seconds > 1e29 || lSave.seconds > 1e29 || lMatch.seconds > 1e29) {
        std::fputs("a measuring run failed\n", stderr);
        return 1;
    }
    const double lMegabytes = static_cast<double>(lXml.size()) / 1e6;
    const double lRatio = lSave.seconds / lLoad.seconds;
    const double lExtra = static_cast<double>(lSave.extraBytes) / static_cast<double>(lXml.size());
    const double lMatchRatio = lMatch.seconds / lLoad.seconds;
    std::printf("file: 100,000 services, %.1f MB; LoadLandscape %.1f ms, save %.1f ms, save peak +%.1f MB, "
                "matching %.1f ms\n\n",
                lMegabytes, lLoad.seconds * 1e3, lSave.seconds * 1e3,
                static_cast<double>(lSave.extraBytes) / 1e6, lMatch.seconds * 1e3);
    std::printf("%-58s %8s %8s\n", "target", "measured", "limit");
    std::printf("%-58s %8.2f %8.2f %s\n", "whole save / LoadLandscape, one message server changed", lRatio,
                kMaxTimeRatio, lRatio <= kMaxTimeRatio ? "PASS" : "FAIL");
    std::printf("%-58s %8.2f %8.2f %s\n", "save's peak memory beyond the loaded state / file size", lExtra,
                kMaxExtraPerByte, lExtra < kMaxExtraPerByte ? "PASS" : "FAIL");
    std::printf("%-58s %8.2f %8.2f %s\n", "matching, every service without UUID edited / LoadLandscape",
                lMatchRatio, kMaxMatchRatio, lMatchRatio <= kMaxMatchRatio ? "PASS" : "FAIL");
    return lRatio <= kMaxTimeRatio && lExtra < kMaxExtraPerByte && lMatchRatio <= kMaxMatchRatio ? 0 : 1;
}
