// landscape-write ORIGINAL EDITED.json OUT: writes OUT as ORIGINAL with the
// differences between ORIGINAL's landscape and the landscape in EDITED.json
// (in landscape-dump's format; "-" reads standard input) applied, by the
// writer the editor's Save uses.
// landscape-write --csv REPOSITORY ORIGINAL IN.csv OUT: the same with the
// rows of IN.csv imported into one repository, as the editor's Import does;
// the first row that cannot be taken is an error.
// Exit 0 on success; 1 with the message on standard error on any failure,
// OUT untouched; 2 for a wrong command line.
#include "model/RecordChanges.h"
#include "model/csv/RepositoryCsv.h"
#include "model/write/MatchRecords.h"
#include "model/write/SafeFile.h"
#include "model/write/SaveLandscape.h"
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

std::string ReadEdited(const std::string& pName)
{
    if (pName != "-")
        return ReadWholeFile(pName);
    std::string lText((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad())
        throw EInOutError("Cannot read standard input");
    return lText;
}

int Usage()
{
    std::fputs("usage: landscape-write ORIGINAL EDITED.json OUT\n"
               "       landscape-write --csv REPOSITORY ORIGINAL IN.csv OUT\n",
               stderr);
    return 2;
}

void WriteFromJson(const std::string& pOriginalFile, const std::string& pEdited, const std::string& pOut)
{
    const std::string lSource = ReadWholeFile(pOriginalFile);
    const tyLandscape lOriginal = LoadLandscapeFromBuffer(lSource);
    tyLandscape lEdited = LandscapeFromJson(ReadEdited(pEdited));
    MatchOrigins(lOriginal, lEdited);
    SaveLandscapeFile(pOut, lSource, lEdited, false);
}

void WriteFromCsv(tyRepositoryKind pRepository, const std::string& pOriginalFile, const std::string& pCsv,
                  const std::string& pOut)
{
    const std::string lSource = ReadWholeFile(pOriginalFile);
    tyLandscape lLandscape = LoadLandscapeFromBuffer(lSource);
    // Records the import leaves alone are then copied without decoding again.
    const tyLandscapeFingerprint lAsRead = FingerprintOf(lLandscape);
    const tyCsvImport lImport = PlanCsvImport(lLandscape, pRepository, ReadEdited(pCsv));
    if (!lImport.Problems.empty())
        throw std::runtime_error(pCsv + ", row " + std::to_string(lImport.Problems.front().Row) + ": " +
                                 lImport.Problems.front().Reason);
    ApplyRecordChanges(lLandscape, lImport.Changes);
    SaveLandscapeFile(pOut, lSource, lLandscape, false, &lAsRead);
}

} // namespace

int main(int argc, char** argv)
{
    const bool lCsv = argc == 6 && std::string_view(argv[1]) == "--csv";
    if (argc != 4 && !lCsv)
        return Usage();
    try {
        if (lCsv) {
            tyRepositoryKind lRepository = tyRepositoryKind::Services;
            if (!RepositoryFromName(argv[2], lRepository) || !HasCsvForm(lRepository))
                return Usage();
            WriteFromCsv(lRepository, argv[3], argv[4], argv[5]);
        } else {
            WriteFromJson(argv[1], argv[2], argv[3]);
        }
        return 0;
    } catch (const std::exception& lError) {
        std::fprintf(stderr, "landscape-write: %s\n", lError.what());
        return 1;
    }
}
