// Reader benchmark: LoadLandscape against pugixml's DOM parse of the same
// generated files, measured in the same run, and the peak memory of a whole
// `landscape-dump --summary` run. Prints a table with targets and PASS/FAIL;
// exits 1 when a target is missed.
#include "bench/LandscapeGenerator.h"
#include "model/uTools.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kMaxRatio = 2.5;       // LoadLandscape / pugixml DOM parse, 100,000 services
constexpr double kMaxGrowth = 1.3;      // time per byte, 100,000 over 10,000 services
// Checked in main with a strict less-than, while the two limits above pass when the measured value
// equals them.
constexpr double kMaxPeakPerByte = 4.0; // peak memory of landscape-dump --summary / file size

using Clock = std::chrono::steady_clock;

// Runs pArgs as a child process with its standard output read into the
// result; its peak resident memory goes to pPeakBytes. nullopt when the
// child failed.
std::optional<std::string> RunChild(const std::vector<std::string>& pArgs, long* pPeakBytes = nullptr)
{
    // The pipe exists before the fork, so the child inherits its write end. The parent closes its
    // own copy of the write end further down so that read sees end-of-file once the child exits;
    // without that close the read loop would never end.
    int lPipe[2];
    if (::pipe(lPipe) != 0)
        return std::nullopt;
    // If fork fails, lChild is negative. The parent then closes the write end, its read gets
    // end-of-file at once, and the check below returns nullopt.
    const pid_t lChild = ::fork();
    if (lChild == 0) {
        ::dup2(lPipe[1], STDOUT_FILENO);
        ::close(lPipe[0]);
        ::close(lPipe[1]);
        // The pointers come from pArgs, which outlives execv. execv does not search PATH, so
        // pArgs[0] must be a path to the program.
        std::vector<char*> lArgv;
        for (const std::string& lArg : pArgs)
            lArgv.push_back(const_cast<char*>(lArg.c_str()));
        lArgv.push_back(nullptr);
        ::execv(lArgv[0], lArgv.data());
        // Reached only when execv fails. _Exit skips exit handlers and stdio flushing, and the
        // status 127 makes the parent return nullopt.
        std::_Exit(127);
    }
    ::close(lPipe[1]);
    std::string lOutput;
    char lBuffer[4096];
    for (ssize_t lGot; (lGot = ::read(lPipe[0], lBuffer, sizeof lBuffer)) > 0;)
        lOutput.append(lBuffer, static_cast<std::size_t>(lGot));
    ::close(lPipe[0]);
    int lStatus = 0;
    struct rusage lUsage {};
    // Waiting comes only after all output has been read. Waiting first could block for ever once
    // the child fills the pipe. wait4 also fills lUsage with the child's resource use.
    if (lChild < 0 || ::wait4(lChild, &lStatus, 0, &lUsage) != lChild || !WIFEXITED(lStatus) ||
        WEXITSTATUS(lStatus) != 0)
        return std::nullopt;
    if (pPeakBytes)
        *pPeakBytes = lUsage.ru_maxrss * 1024L;
    return lOutput;
}

// Best of pRuns timings, each in a fresh process as a real load is (no run
// finds memory an earlier one freed): this program started with pMode.
double BestSeconds(int pRuns, const std::string& pSelf, const char* pMode, const std::string& pFile)
{
    // 1e30 stays the result when every run fails, because a failed run is skipped. Each child
    // prints a line such as "0.012345678", which atof turns into seconds.
    double lBest = 1e30;
    for (int i = 0; i < pRuns; ++i)
        if (const std::optional<std::string> lOutput = RunChild({pSelf, pMode, pFile}))
            lBest = std::min(lBest, std::atof(lOutput->c_str()));
    return lBest;
}

std::string ReadWholeFile(const std::string& pFile)
{
    std::ifstream lIn(pFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(lIn), std::istreambuf_iterator<char>()};
}

// The child side of BestSeconds: times one load of pFile and prints seconds.
int TimeOnce(std::string_view pMode, const std::string& pFile)
{
    // For --time-load the file is not read here, since LoadLandscape reads it inside the timed
    // span. The buffer and pugixml modes read the bytes before the clock starts, so only parsing
    // is timed.
    const std::string lBytes = pMode == "--time-load" ? std::string() : ReadWholeFile(pFile);
    const auto lStart = Clock::now();
    if (pMode == "--time-load") {
        // The landscape is destroyed at the end of this block, before the clock is read below, so
        // its teardown is part of the timed span.
        const tyLandscape lLandscape = LoadLandscape(pFile);
    } else if (pMode == "--time-buffer") {
        const tyLandscape lLandscape = LoadLandscapeFromBuffer(lBytes);
    } else {
        pugi::xml_document lDocument;
        // A parse failure exits with 1, which RunChild reports as nullopt, so that run is skipped.
        if (!lDocument.load_buffer(lBytes.data(), lBytes.size()))
            return 1;
        // The time is taken while lDocument still exists, so pugixml's teardown is not timed.
        const double lSeconds = std::chrono::duration<double>(Clock::now() - lStart).count();
        std::printf("%.9f\n", lSeconds);
        return 0;
    }
    std::printf("%.9f\n", std::chrono::duration<double>(Clock::now() - lStart).count());
    return 0;
}

struct Row {
    int services = 0;
    double megabytes = 0;
    double loadSeconds = 0;
    double bufferSeconds = 0;
    double pugiSeconds = 0;
    double peakPerByte = 0;
};

Row Measure(int pServices, const std::string& pSelf, const std::string& pDumpTool, const std::string& pDir)
{
    const std::string lXml = GenerateLandscapeXml(pServices);
    const std::string lPath = pDir + "/bench-" + std::to_string(pServices) + ".xml";
    std::ofstream(lPath, std::ios::binary).write(lXml.data(), static_cast<std::streamsize>(lXml.size()));

    // Larger files get fewer runs: 7 for 100,000 services, 15 for 10,000 and 30 for 1,000.
    const int lRuns = pServices >= 100000 ? 7 : pServices >= 10000 ? 15 : 30;
    Row lRow;
    lRow.services = pServices;
    lRow.megabytes = static_cast<double>(lXml.size()) / 1e6;
    lRow.loadSeconds = BestSeconds(lRuns, pSelf, "--time-load", lPath);
    lRow.bufferSeconds = BestSeconds(lRuns, pSelf, "--time-buffer", lPath);
    lRow.pugiSeconds = BestSeconds(lRuns, pSelf, "--time-pugixml", lPath);
    long lPeak = 0;
    const bool lRan = RunChild({pDumpTool, "--summary", lPath}, &lPeak).has_value();
    // When the dump tool fails, 1e9 makes the peak-memory target fail for that row.
    lRow.peakPerByte = lRan ? static_cast<double>(lPeak) / static_cast<double>(lXml.size()) : 1e9;
    std::remove(lPath.c_str());
    return lRow;
}

const char* Verdict(bool pPass)
{
    return pPass ? "PASS" : "FAIL";
}

} // namespace

int main(int argc, char** argv)
{
    // The child mode is this same binary started as "self --time-… file" by BestSeconds.
    if (argc == 3 && std::string_view(argv[1]).substr(0, 7) == "--time-")
        return TimeOnce(argv[1], argv[2]);
    // On Linux, running /proc/self/exe starts this same executable again.
    const std::string lSelf = "/proc/self/exe";
    // An optional first argument replaces the dump tool given by LANDSCAPE_DUMP_PATH.
    const std::string lDumpTool = argc > 1 ? argv[1] : LANDSCAPE_DUMP_PATH;
    char lTemplate[] = "/tmp/landscape-bench-XXXXXX";
    const char* lDir = ::mkdtemp(lTemplate);
    if (!lDir) {
        std::perror("mkdtemp");
        return 2;
    }
    std::vector<Row> lRows;
    // The order is fixed because main later reads index 1 as 10,000 services and index 2 as
    // 100,000.
    for (int lServices : {1000, 10000, 100000})
        lRows.push_back(Measure(lServices, lSelf, lDumpTool, lDir));
    ::rmdir(lDir);

    std::printf("%9s %8s %10s %9s %11s %10s %7s %12s\n", "services", "MB", "Load ms", "Load MB/s",
                "buffer ms", "pugixml ms", "ratio", "peak/size");
    for (const Row& r : lRows)
        std::printf("%9d %8.1f %10.1f %9.0f %11.1f %10.1f %7.2f %12.2f\n", r.services, r.megabytes,
                    r.loadSeconds * 1e3, r.megabytes / r.loadSeconds, r.bufferSeconds * 1e3,
                    r.pugiSeconds * 1e3, r.loadSeconds / r.pugiSeconds, r.peakPerByte);

    const Row& lMid = lRows[1];
    const Row& lBig = lRows[2];
    // For example, 300 ms for LoadLandscape against 150 ms for pugixml gives 2.0, which passes the
    // 2.5 limit.
    const double lRatio = lBig.loadSeconds / lBig.pugiSeconds;
    // For example, 60 ms over 6 MB is 10 ms/MB, and 720 ms over 60 MB is 12 ms/MB. That growth of
    // 1.2 passes the 1.3 limit.
    const double lGrowth = (lBig.loadSeconds / lBig.megabytes) / (lMid.loadSeconds / lMid.megabytes);
    const double lPeak = lBig.peakPerByte;
    std::printf("\n%-52s %8s %8s %s\n", "target", "measured", "limit", "");
    std::printf("%-52s %8.2f %8.2f %s\n", "LoadLandscape / pugixml DOM parse, 100,000 services", lRatio,
                kMaxRatio, Verdict(lRatio <= kMaxRatio));
    std::printf("%-52s %8.2f %8.2f %s\n", "time per byte, 100,000 / 10,000 services", lGrowth, kMaxGrowth,
                Verdict(lGrowth <= kMaxGrowth));
    std::printf("%-52s %8.2f %8.2f %s\n", "peak memory of landscape-dump --summary / file size", lPeak,
                kMaxPeakPerByte, Verdict(lPeak < kMaxPeakPerByte));
    // The exit status is 0 only when all three targets pass.
    return lRatio <= kMaxRatio && lGrowth <= kMaxGrowth && lPeak < kMaxPeakPerByte ? 0 : 1;
}
