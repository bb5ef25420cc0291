// landscape-dump: reads a landscape file and prints it as JSON, with
// --summary one line of counts, with --check the findings of the
// verification, or with --csv REPOSITORY the CSV of one repository. Errors go to standard error: exit 1 for a file that cannot
// be read, 2 for a wrong command line. --check exits 0 when it found no
// error (warnings allowed) and 2 when it found errors.
#include "model/csv/RepositoryCsv.h"
#include "model/uTools.h"
#include "tools/LandscapeCheck.h"
#include "tools/LandscapeJson.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

enum class Mode { Json, Summary, Check, Csv };

int Usage()
{
    std::fputs("usage: landscape-dump [--summary | --check | --csv REPOSITORY] FILE\n", stderr);
    return 2;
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

} // namespace

int main(int argc, char** argv)
{
    Mode lMode = Mode::Json;
    std::string lFile;
    tyRepositoryKind lRepository = tyRepositoryKind::Services;
    if (argc == 4 && std::string_view(argv[1]) == "--csv") {
        if (!RepositoryFromName(argv[2], lRepository) || !HasCsvForm(lRepository)) {
            std::fprintf(stderr, "landscape-dump: %s is not one of Services, MessageServers, Routers, LDAPS, "
                                 "Includes, Configuration\n", argv[2]);
            return 2;
        }
        lMode = Mode::Csv;
        lFile = argv[3];
    } else if (argc == 3 && std::string_view(argv[1]) == "--summary") {
        lMode = Mode::Summary;
        lFile = argv[2];
    } else if (argc == 3 && std::string_view(argv[1]) == "--check") {
        lMode = Mode::Check;
        lFile = argv[2];
    } else if (argc == 2 && std::string_view(argv[1]).substr(0, 2) != "--") {
        lFile = argv[1];
    } else {
        return Usage();
    }
    try {
        const tyLandscape lLandscape = LoadLandscape(lFile);
        switch (lMode) {
        case Mode::Summary:
            PrintSummary(lLandscape);
            return 0;
        case Mode::Check: {
            int lErrors = 0;
            if (!PrintCheck(lLandscape, stdout, lErrors))
                return CannotWrite();
            return lErrors > 0 ? 2 : 0;
        }
        case Mode::Csv:
            return PrintCsv(lLandscape, lRepository) ? 0 : CannotWrite();
        case Mode::Json:
            break;
        }
        if (!WriteLandscapeJson(lLandscape, stdout))
            return CannotWrite();
        return 0;
    } catch (const std::exception& lError) {
        std::fprintf(stderr, "%s\n", lError.what());
        return 1;
    }
}
