// landscape-write ORIGINAL EDITED.json OUT: writes OUT as ORIGINAL with the
// differences between ORIGINAL's landscape and the landscape in EDITED.json
// (in landscape-dump's format; "-" reads standard input) applied, by the
// writer the editor's Save uses. Exit 0 on success; 1 with the message on
// standard error on any failure, OUT untouched; 2 for a wrong command line.
#include "model/write/MatchRecords.h"
#include "model/write/SafeFile.h"
#include "model/write/SaveLandscape.h"
#include "model/uTools.h"
#include "tools/LandscapeFromJson.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: landscape-write ORIGINAL EDITED.json OUT\n", stderr);
        return 2;
    }
    try {
        const std::string lOriginalFile = argv[1];
        const std::string lSource = ReadWholeFile(lOriginalFile);
        const tyLandscape lOriginal = LoadLandscapeFromBuffer(lSource);
        tyLandscape lEdited = LandscapeFromJsonFile(argv[2]);
        MatchOrigins(lOriginal, lEdited);
        SaveLandscapeFile(argv[3], lSource, lEdited, false);
        return 0;
    } catch (const std::exception& lError) {
        std::fprintf(stderr, "landscape-write: %s\n", lError.what());
        return 1;
    }
}
