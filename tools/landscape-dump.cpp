// landscape-dump: reads a landscape file and prints it as JSON, with
// --summary one line of counts, with --check the findings of the
// verification, or with --csv REPOSITORY the CSV of one repository. Errors go to standard error: exit 1 for a file that cannot
// be read, 2 for a wrong command line. --check exits 0 when it found no
// error (warnings allowed) and 2 when it found errors.
//
// --check follows the file's includes (local files; web ones only with
// --fetch) and verifies them together; --no-includes checks the file alone.
// --with-includes prints the JSON with the array "Included".
#include "model/csv/RepositoryCsv.h"
#include "model/include/Includes.h"
#include "model/include/VerifyIncludes.h"
#include "model/uTools.h"
#include "tools/IncludedJson.h"
#include "tools/LandscapeCheck.h"
#include "tools/LandscapeJson.h"
#include "tools/WebFetch.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace {

enum class Mode { Json, Summary, Check, WithIncludes, Csv };

struct Options {
    Mode Chosen = Mode::Json;
    bool NoIncludes = false;
    bool Fetch = false;
    tyRepositoryKind Repository = tyRepositoryKind::Services;
    std::string File;
};

int Usage()
{
    std::fputs(
        "usage: landscape-dump [--summary | --check [--no-includes] [--fetch] | --with-includes [--fetch] | "
        "--csv REPOSITORY] FILE\n",
        stderr);
    return 2;
}

bool ChooseMode(Options& pOptions, Mode pMode)
{
    if (pOptions.Chosen != Mode::Json)
        return false;
    pOptions.Chosen = pMode;
    return true;
}

// False for a command line that is not one of the usage's.
bool ParseArguments(int argc, char** argv, Options& pOptions)
{
    bool lHaveFile = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view lArg = argv[i];
        bool lOk = true;
        if (lArg == "--summary")
            lOk = ChooseMode(pOptions, Mode::Summary);
        else if (lArg == "--check")
            lOk = ChooseMode(pOptions, Mode::Check);
        else if (lArg == "--with-includes")
            lOk = ChooseMode(pOptions, Mode::WithIncludes);
        else if (lArg == "--csv" && i + 1 < argc) {
            lOk = ChooseMode(pOptions, Mode::Csv);
            if (lOk && (!RepositoryFromName(argv[++i], pOptions.Repository) || !HasCsvForm(pOptions.Repository))) {
                std::fprintf(stderr,
                             "landscape-dump: %s is not one of Services, MessageServers, Routers, LDAPS, "
                             "Includes, Configuration\n",
                             argv[i]);
                return false;
            }
        } else if (lArg == "--no-includes")
            lOk = !pOptions.NoIncludes && (pOptions.NoIncludes = true);
        else if (lArg == "--fetch")
            lOk = !pOptions.Fetch && (pOptions.Fetch = true);
        else if (lArg.substr(0, 2) != "--" && !lHaveFile && i == argc - 1) {
            pOptions.File = argv[i];
            lHaveFile = true;
        } else
            lOk = false;
        if (!lOk)
            return false;
    }
    const bool lFollows = pOptions.Chosen == Mode::Check || pOptions.Chosen == Mode::WithIncludes;
    if (pOptions.NoIncludes && pOptions.Chosen != Mode::Check)
        return false;
    if (pOptions.Fetch && (!lFollows || pOptions.NoIncludes))
        return false;
    return lHaveFile;
}

void PrintSummary(const tyLandscape& pLandscape)
{
    std::printf("services %zu, message servers %zu, routers %zu, includes %zu, parameters %zu\n",
                pLandscape.Services.size(), pLandscape.MessageServers.size(), pLandscape.Routers.size(),
                pLandscape.Includes.size(), pLandscape.Configuration.size());
}

int CannotWrite()
{
    std::fputs("landscape-dump: cannot write the output\n", stderr);
    return 1;
}

// One repository as CSV; false when writing failed.
bool PrintCsv(const tyLandscape& pLandscape, tyRepositoryKind pRepository)
{
    const std::string lText = RepositoryCsv(pLandscape, pRepository);
    return std::fwrite(lText.data(), 1, lText.size(), stdout) == lText.size() && std::fflush(stdout) == 0;
}

tyIncludedFiles ReadIncludesFor(const tyLandscape& pLandscape, const Options& pOptions,
                                std::unique_ptr<tyWebFetcher>& pFetcher)
{
    tyIncludeOptions lOptions;
    if (pOptions.Fetch) {
        pFetcher = MakeCommandLineFetcher();
        lOptions.Fetcher = pFetcher.get();
    }
    return ReadIncludes(pLandscape, pOptions.File, lOptions);
}

int Run(const Options& pOptions)
{
    const tyLandscape lLandscape = LoadLandscape(pOptions.File);
    std::unique_ptr<tyWebFetcher> lFetcher;
    switch (pOptions.Chosen) {
    case Mode::Summary:
        PrintSummary(lLandscape);
        return 0;
    case Mode::Check: {
        int lErrors = 0;
        const bool lWritten =
            pOptions.NoIncludes
                ? PrintCheck(lLandscape, stdout, lErrors)
                : PrintCheck(VerifyWithIncludes(lLandscape, ReadIncludesFor(lLandscape, pOptions, lFetcher)),
                             lLandscape.CutShortAfterLine, stdout, lErrors);
        if (!lWritten)
            return CannotWrite();
        return lErrors > 0 ? 2 : 0;
    }
    case Mode::WithIncludes:
        if (!WriteLandscapeWithIncludesJson(lLandscape, ReadIncludesFor(lLandscape, pOptions, lFetcher),
                                            stdout))
            return CannotWrite();
        return 0;
    case Mode::Csv:
        return PrintCsv(lLandscape, pOptions.Repository) ? 0 : CannotWrite();
    case Mode::Json:
        break;
    }
    if (!WriteLandscapeJson(lLandscape, stdout))
        return CannotWrite();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options lOptions;
    if (!ParseArguments(argc, argv, lOptions))
        return Usage();
    try {
        return Run(lOptions);
    } catch (const std::exception& lError) {
        std::fprintf(stderr, "%s\n", lError.what());
        return 1;
    }
}
