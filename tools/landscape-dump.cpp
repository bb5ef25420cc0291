// landscape-dump: reads a landscape file and prints it as JSON, or with
// --summary one line of counts. Errors go to standard error: exit 1 for a
// file that cannot be read, 2 for a wrong command line.
#include "model/uTools.h"
#include "tools/LandscapeJson.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

int Usage()
{
    std::fputs("usage: landscape-dump [--summary] FILE\n", stderr);
    return 2;
}

void PrintSummary(const tyLandscape& pLandscape)
{
    std::printf("services %zu, message servers %zu, routers %zu, includes %zu, parameters %zu\n",
                pLandscape.Services.size(), pLandscape.MessageServers.size(), pLandscape.Routers.size(),
                pLandscape.Includes.size(), pLandscape.Configuration.size());
}

} // namespace

int main(int argc, char** argv)
{
    bool lSummary = false;
    std::string lFile;
    if (argc == 3 && std::string_view(argv[1]) == "--summary") {
        lSummary = true;
        lFile = argv[2];
    } else if (argc == 2 && std::string_view(argv[1]).substr(0, 2) != "--") {
        lFile = argv[1];
    } else {
        return Usage();
    }
    try {
        const tyLandscape lLandscape = LoadLandscape(lFile);
        if (lSummary) {
            PrintSummary(lLandscape);
        } else if (!WriteLandscapeJson(lLandscape, stdout)) {
            std::fputs("landscape-dump: cannot write the output\n", stderr);
            return 1;
        }
        return 0;
    } catch (const std::exception& lError) {
        std::fprintf(stderr, "%s\n", lError.what());
        return 1;
    }
}
