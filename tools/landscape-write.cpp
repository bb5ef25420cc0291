// landscape-write [--no-backup] ORIGINAL EDITED.json OUT: writes OUT as
// ORIGINAL with the differences between ORIGINAL's landscape and the
// landscape in EDITED.json (in landscape-dump's format; "-" reads standard
// input) applied, by the writer the editor's Save uses. An existing OUT is
// first copied to "OUT.bak", as the window's Save does, unless --no-backup.
// When OUT is ORIGINAL and another program changes it meanwhile, nothing is
// written. Exit 0 on success; 1 with the message on standard error on any
// failure, OUT untouched; 2 for a wrong command line.
#include "model/write/MatchRecords.h"
#include "model/write/SafeFile.h"
#include "model/write/SaveLandscape.h"
#include "model/uTools.h"
#include "tools/LandscapeFromJson.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

// What the save could not keep, and a backup name other than "OUT.bak".
void TellNotes(const std::string& pOut, const tySaveNotes& pNotes)
{
    if (!pNotes.backup.empty() && pNotes.backup != pOut + ".bak")
        std::fprintf(stderr, "landscape-write: the backup of %s is %s\n", pOut.c_str(), pNotes.backup.c_str());
    for (const std::string& lWhat : pNotes.notKept)
        std::fprintf(stderr, "landscape-write: %s was saved without %s of the old file\n", pOut.c_str(),
                     lWhat.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const bool lNoBackup = argc > 1 && std::string_view(argv[1]) == "--no-backup";
    if (argc != (lNoBackup ? 5 : 4)) {
        std::fputs("usage: landscape-write [--no-backup] ORIGINAL EDITED.json OUT\n", stderr);
        return 2;
    }
    char** lArgs = argv + (lNoBackup ? 2 : 1);
    try {
        const std::string lOriginalFile = lArgs[0];
        const std::string lOut = lArgs[2];
        // Taken before the bytes: a change while they are read is a change.
        const tyFileStamp lStamp = StampOf(lOriginalFile);
        const std::string lSource = ReadWholeFile(lOriginalFile);
        const tyLandscape lOriginal = LoadLandscapeFromBuffer(lSource, lOriginalFile);
        tyLandscape lEdited = LandscapeFromJsonFile(lArgs[1]);
        MatchOrigins(lOriginal, lEdited);
        const tyFileStamp lOutStamp = StampOf(lOut);
        const bool lOntoOriginal =
            lOutStamp.exists && lOutStamp.device == lStamp.device && lOutStamp.inode == lStamp.inode;
        const tyFileAsRead lAsRead{lStamp, lSource};
        tySaveNotes lNotes;
        SaveLandscapeFile(lOut, lSource, lEdited, lNoBackup ? tyBackup::None : tyBackup::Keep, nullptr, nullptr,
                          lOntoOriginal ? &lAsRead : nullptr, &lNotes);
        TellNotes(lOut, lNotes);
        return 0;
    } catch (const std::exception& lError) {
        std::fprintf(stderr, "landscape-write: %s\n", lError.what());
        return 1;
    }
}
