// The command-line tools on 100,000 services, each run as a child process
// and timed (processor time, user and system, which other work on the
// machine disturbs less than the wall clock) against a reference run in the
// same session:
//   landscape-dump's JSON output against landscape-dump --summary of the
//   same file (printing the JSON must stay as fast as it was);
//   landscape-write of the unedited JSON against landscape-dump's JSON
//   output, and its peak memory against the size of the JSON.
// Files go to a memory file system when there is one, so that the writer's
// flush to disk does not measure the disk. Prints a table with targets and
// PASS/FAIL; exits 1 when a target is missed.
//
// bench_tools [landscape-dump landscape-write] measures other builds of the
// tools (an older one, to compare before and after).
#include "bench/LandscapeGenerator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Measured before the JSON printer was made from the field catalog: the
// JSON output took 2.7 times the processor time of --summary; 5% more is
// allowed.
constexpr double kMaxDumpRatio = 2.7 * 1.05;
constexpr double kMaxWriteRatio = 2.0; // landscape-write / landscape-dump's JSON output
constexpr double kMaxWritePeak = 2.0;  // landscape-write's peak memory / JSON size
constexpr int kServices = 100000;
constexpr int kRuns = 5;

using Clock = std::chrono::steady_clock;

struct ChildRun {
    double seconds = 0; // processor time, user and system
    double wallSeconds = 0;
    long peakBytes = 0;
};

double Seconds(const struct timeval& pTime)
{
    return static_cast<double>(pTime.tv_sec) + static_cast<double>(pTime.tv_usec) * 1e-6;
}

// Runs pArgs with its standard output to pOutput; nullopt when it failed.
std::optional<ChildRun> Run(const std::vector<std::string>& pArgs, const std::string& pOutput)
{
    const auto lStart = Clock::now();
    const pid_t lChild = ::fork();
    if (lChild == 0) {
        const int lOut = ::open(pOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (lOut < 0)
            std::_Exit(126);
        ::dup2(lOut, STDOUT_FILENO);
        ::close(lOut);
        std::vector<char*> lArgv;
        for (const std::string& lArg : pArgs)
            lArgv.push_back(const_cast<char*>(lArg.c_str()));
        lArgv.push_back(nullptr);
        ::execv(lArgv[0], lArgv.data());
        std::_Exit(127);
    }
    int lStatus = 0;
    struct rusage lUsage {};
    if (lChild < 0 || ::wait4(lChild, &lStatus, 0, &lUsage) != lChild || !WIFEXITED(lStatus) ||
        WEXITSTATUS(lStatus) != 0)
        return std::nullopt;
    return ChildRun{Seconds(lUsage.ru_utime) + Seconds(lUsage.ru_stime),
                    std::chrono::duration<double>(Clock::now() - lStart).count(), lUsage.ru_maxrss * 1024L};
}

// The fastest of kRuns runs and the largest peak; nullopt when any failed.
std::optional<ChildRun> Best(const std::vector<std::string>& pArgs, const std::string& pOutput)
{
    ChildRun lBest{1e30, 1e30, 0};
    for (int i = 0; i < kRuns; ++i) {
        const std::optional<ChildRun> lRun = Run(pArgs, pOutput);
        if (!lRun)
            return std::nullopt;
        lBest.seconds = std::min(lBest.seconds, lRun->seconds);
        lBest.wallSeconds = std::min(lBest.wallSeconds, lRun->wallSeconds);
        lBest.peakBytes = std::max(lBest.peakBytes, lRun->peakBytes);
    }
    return lBest;
}

std::string TemporaryFolder()
{
    struct stat lStat {};
    std::string lTemplate = (::stat("/dev/shm", &lStat) == 0 && ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    lTemplate += "/landscape-bench-XXXXXX";
    return ::mkdtemp(lTemplate.data()) != nullptr ? lTemplate : std::string();
}

long FileSize(const std::string& pFile)
{
    struct stat lStat {};
    return ::stat(pFile.c_str(), &lStat) == 0 ? static_cast<long>(lStat.st_size) : 0;
}

const char* Verdict(bool pPass)
{
    return pPass ? "PASS" : "FAIL";
}

void PrintTarget(const char* pWhat, double pMeasured, double pLimit)
{
    std::printf("%-58s %8.2f %8.2f %s\n", pWhat, pMeasured, pLimit, Verdict(pMeasured <= pLimit));
}

} // namespace

int main(int argc, char** argv)
{
    const std::string lDump = argc > 2 ? argv[1] : LANDSCAPE_DUMP_PATH;
    const std::string lWrite = argc > 2 ? argv[2] : LANDSCAPE_WRITE_PATH;
    const std::string lDir = TemporaryFolder();
    if (lDir.empty()) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::string lXml = lDir + "/landscape.xml";
    const std::string lJson = lDir + "/landscape.json";
    const std::string lOut = lDir + "/written.xml";
    const std::string lNull = "/dev/null";
    {
        const std::string lBytes = GenerateLandscapeXml(kServices);
        std::ofstream(lXml, std::ios::binary).write(lBytes.data(), static_cast<std::streamsize>(lBytes.size()));
    }
    const std::optional<ChildRun> lJsonMade = Run({lDump, lXml}, lJson);
    const std::optional<ChildRun> lSummary = Best({lDump, "--summary", lXml}, lNull);
    const std::optional<ChildRun> lPrinted = Best({lDump, lXml}, lNull);
    const std::optional<ChildRun> lWritten = Best({lWrite, lXml, lJson, lOut}, lNull);
    const long lXmlSize = FileSize(lXml);
    const long lJsonSize = FileSize(lJson);
    for (const std::string& lFile : {lXml, lJson, lOut})
        std::remove(lFile.c_str());
    ::rmdir(lDir.c_str());
    if (!lJsonMade || !lSummary || !lPrinted || !lWritten) {
        std::fputs("a tool failed\n", stderr);
        return 2;
    }

    std::printf("%d services: XML %.1f MB, JSON %.1f MB (best of %d runs)\n", kServices,
                static_cast<double>(lXmlSize) / 1e6, static_cast<double>(lJsonSize) / 1e6, kRuns);
    std::printf("%-26s %12s %10s %10s\n", "", "processor ms", "wall ms", "peak MB");
    const auto lRow = [](const char* pName, const ChildRun& pRun) {
        std::printf("%-26s %12.1f %10.1f %10.1f\n", pName, pRun.seconds * 1e3, pRun.wallSeconds * 1e3,
                    static_cast<double>(pRun.peakBytes) / 1e6);
    };
    lRow("landscape-dump --summary", *lSummary);
    lRow("landscape-dump (JSON)", *lPrinted);
    lRow("landscape-write", *lWritten);

    const double lDumpRatio = lPrinted->seconds / lSummary->seconds;
    const double lWriteRatio = lWritten->seconds / lPrinted->seconds;
    const double lWritePeak = static_cast<double>(lWritten->peakBytes) / static_cast<double>(lJsonSize);
    std::printf("\n%-58s %8s %8s\n", "target", "measured", "limit");
    PrintTarget("landscape-dump JSON output / landscape-dump --summary", lDumpRatio, kMaxDumpRatio);
    PrintTarget("landscape-write / landscape-dump JSON output", lWriteRatio, kMaxWriteRatio);
    PrintTarget("landscape-write peak memory / JSON size", lWritePeak, kMaxWritePeak);
    return lDumpRatio <= kMaxDumpRatio && lWriteRatio <= kMaxWriteRatio && lWritePeak <= kMaxWritePeak ? 0 : 1;
}
