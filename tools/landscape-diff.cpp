// landscape-diff [--json] A B: the differences from landscape A to landscape
// B, record by record, one line each (or a JSON array with --json). Exit 0
// when they are equal, 1 when they differ, 2 when a file cannot be read or
// the command line is wrong.
#include "model/compare/LandscapeDiff.h"
#include "model/uTools.h"
#include "tools/DiffOutput.h"

#include <cstdio>
#include <exception>
#include <future>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    const bool lJson = argc == 4 && std::string_view(argv[1]) == "--json";
    if (argc != 3 && !lJson) {
        std::fputs("usage: landscape-diff [--json] A B\n", stderr);
        return 2;
    }
    const std::string lThisFile = argv[argc - 2];
    const std::string lOtherFile = argv[argc - 1];
    std::vector<tyDifference> lDifferences;
    try {
        // The two files are read side by side: the comparison itself is cheap.
        auto lOther = std::async(std::launch::async, [&] { return LoadLandscape(lOtherFile); });
        const tyLandscape lThis = LoadLandscape(lThisFile);
        lDifferences = CompareLandscapes(lThis, lOther.get());
    } catch (const std::exception& lError) {
        std::fprintf(stderr, "landscape-diff: %s\n", lError.what());
        return 2;
    }
    const bool lWritten = lJson ? PrintDifferencesJson(lDifferences, stdout) : PrintDifferences(lDifferences, stdout);
    if (!lWritten) {
        std::fputs("landscape-diff: cannot write the output\n", stderr);
        return 2;
    }
    return lDifferences.empty() ? 0 : 1;
}
