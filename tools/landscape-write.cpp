// landscape-write [--no-backup] ORIGINAL EDITED.json OUT: writes OUT as
// ORIGINAL with the differences between ORIGINAL's landscape and the
// landscape in EDITED.json (in landscape-dump's format; "-" reads standard
// input) applied, by the writer the editor's Save uses.
// landscape-write [--no-backup] --csv REPOSITORY ORIGINAL IN.csv OUT: the
// same with the rows of IN.csv imported into one repository, as the editor's
// Import does; the first row that cannot be taken is an error.
// An existing OUT is first copied to "OUT.bak", as the window's Save does,
// unless --no-backup. When OUT is ORIGINAL and another program changes it
// meanwhile, nothing is written. Exit 0 on success; 1 with the message on
// standard error on any failure, OUT untouched; 2 for a wrong command line.
#include "model/RecordChanges.h"
#include "model/csv/RepositoryCsv.h"
#include "model/write/MatchRecords.h"
#include "model/write/SafeFile.h"
#include "model/write/SaveLandscape.h"
#include "tools/SaveNotes.h"
#include "model/uTools.h"
#include "tools/LandscapeFromJson.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

int Usage()
{
    std::fputs("usage: landscape-write [--no-backup] ORIGINAL EDITED.json OUT\n"
               "       landscape-write [--no-backup] --csv REPOSITORY ORIGINAL IN.csv OUT\n",
               stderr);
    return 2;
}

std::string ReadWholeInput(const std::string& pName)
{
    if (pName != "-")
        return ReadWholeFile(pName);
    std::string lText((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad())
        throw EInOutError("Cannot read standard input");
    return lText;
}


// ORIGINAL as it was read: its stamp is taken before its bytes, so a change
// while they are read is a change.
struct tyOriginal {
    std::string File;
    tyFileStamp Stamp;
    std::string Source;
    explicit tyOriginal(const std::string& pFile)
        : File(pFile), Stamp(StampOf(pFile)), Source(ReadWholeFile(pFile))
    {
    }
};

// Writes pLandscape over OUT as the writer does for Save; when OUT is
// ORIGINAL, a change made to it by another program meanwhile stops the save.
void Save(const tyOriginal& pOriginal, const tyLandscape& pLandscape, const std::string& pOut, bool pNoBackup,
          const tyLandscapeFingerprint* pRead)
{
    const tyFileStamp lOutStamp = StampOf(pOut);
    const bool lOntoOriginal = lOutStamp.exists && lOutStamp.device == pOriginal.Stamp.device &&
                               lOutStamp.inode == pOriginal.Stamp.inode;
    const tyFileAsRead lAsRead{pOriginal.Stamp, pOriginal.Source};
    tySaveNotes lNotes;
    SaveLandscapeFile(pOut, pOriginal.Source, pLandscape, pNoBackup ? tyBackup::None : tyBackup::Keep, pRead,
                      nullptr, lOntoOriginal ? &lAsRead : nullptr, &lNotes);
    TellSaveNotes("landscape-write", pOut, lNotes);
}

void WriteFromJson(const std::string& pOriginalFile, const std::string& pEdited, const std::string& pOut,
                   bool pNoBackup)
{
    const tyOriginal lOriginal(pOriginalFile);
    const tyLandscape lRead = LoadLandscapeFromBuffer(lOriginal.Source, pOriginalFile);
    tyLandscape lEdited = LandscapeFromJsonFile(pEdited);
    MatchOrigins(lRead, lEdited);
    Save(lOriginal, lEdited, pOut, pNoBackup, nullptr);
}

void WriteFromCsv(tyRepositoryKind pRepository, const std::string& pOriginalFile, const std::string& pCsv,
                  const std::string& pOut, bool pNoBackup)
{
    const tyOriginal lOriginal(pOriginalFile);
    tyLandscape lLandscape = LoadLandscapeFromBuffer(lOriginal.Source, pOriginalFile);
    // Records the import leaves alone are then copied without decoding again.
    const tyLandscapeFingerprint lAsRead = FingerprintOf(lLandscape);
    const tyCsvImport lImport = PlanCsvImport(lLandscape, pRepository, ReadWholeInput(pCsv));
    if (!lImport.Problems.empty())
        throw std::runtime_error(pCsv + ", row " + std::to_string(lImport.Problems.front().Row) + ": " +
                                 lImport.Problems.front().Reason);
    ApplyRecordChanges(lLandscape, lImport.Changes);
    Save(lOriginal, lLandscape, pOut, pNoBackup, &lAsRead);
}

} // namespace

int main(int argc, char** argv)
{
    const bool lNoBackup = argc > 1 && std::string_view(argv[1]) == "--no-backup";
    char** lArgs = argv + (lNoBackup ? 2 : 1);
    const int lCount = argc - (lNoBackup ? 2 : 1);
    const bool lCsv = lCount == 5 && std::string_view(lArgs[0]) == "--csv";
    if (lCount != 3 && !lCsv)
        return Usage();
    try {
        if (lCsv) {
            tyRepositoryKind lRepository = tyRepositoryKind::Services;
            if (!RepositoryFromName(lArgs[1], lRepository) || !HasCsvForm(lRepository))
                return Usage();
            WriteFromCsv(lRepository, lArgs[2], lArgs[3], lArgs[4], lNoBackup);
        } else {
            WriteFromJson(lArgs[0], lArgs[1], lArgs[2], lNoBackup);
        }
        return 0;
    } catch (const std::exception& lError) {
        std::fprintf(stderr, "landscape-write: %s\n", lError.what());
        return 1;
    }
}
