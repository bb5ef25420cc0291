// landscape-merge [--prefer-first | --prefer-last] OUT FILE...: writes OUT as
// the first FILE (its bytes kept) with the records of the others added in
// order, through the writer and its read-back proof. A record that is there
// already with equal content is skipped; one with different content is a
// conflict: without a preference nothing is written and every conflict is
// printed. Exit 0 on success, 1 on conflicts, 2 when a file cannot be read or
// written or the command line is wrong.
#include "model/compare/MergeLandscapes.h"
#include "model/uTools.h"
#include "model/write/SafeFile.h"
#include "model/write/SaveLandscape.h"
#include "tools/SaveNotes.h"
#include "tools/DiffOutput.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

int Usage()
{
    std::fputs("usage: landscape-merge [--prefer-first | --prefer-last] OUT FILE...\n", stderr);
    return 2;
}

std::string Shown(const std::optional<std::string>& pValue)
{
    if (!pValue)
        return "(not set)";
    std::string lText(1, '"');
    lText += EscapedField(*pValue);
    lText += '"';
    return lText;
}

void PrintConflict(const tyMergeConflict& pConflict, const std::vector<std::string>& pFiles,
                   tyMergePreference pPreference)
{
    const tyDifference& d = pConflict.Difference;
    const std::string& lKept = pFiles[pConflict.KeptSource];
    const std::string& lOther = pFiles[pConflict.OtherSource];
    std::string lText = pPreference == tyMergePreference::None ? "conflict" : "warning: conflict";
    lText.append(" in ").append(RepositoryText(d)).append(" ").append(EscapedField(d.Key));
    lText.append(": ").append(Shown(d.Name)).append(" in ").append(lKept);
    lText.append(" and ").append(Shown(pConflict.OtherName)).append(" in ").append(lOther).append(" differ");
    if (pPreference == tyMergePreference::First)
        lText.append("; kept the one in ").append(lKept);
    else if (pPreference == tyMergePreference::Last)
        lText.append("; took the one in ").append(lOther);
    std::fprintf(stderr, "landscape-merge: %s\n", lText.c_str());
    for (const tyFieldDifference& f : d.Fields)
        std::fprintf(stderr, "  %s: %s in %s, %s in %s\n", f.Field.c_str(), Shown(f.Old).c_str(), lKept.c_str(),
                     Shown(f.New).c_str(), lOther.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    int lArg = 1;
    tyMergePreference lPreference = tyMergePreference::None;
    if (argc > 1 && std::string_view(argv[1]) == "--prefer-first") {
        lPreference = tyMergePreference::First;
        ++lArg;
    } else if (argc > 1 && std::string_view(argv[1]) == "--prefer-last") {
        lPreference = tyMergePreference::Last;
        ++lArg;
    }
    if (argc - lArg < 2 || std::string_view(argv[lArg]).starts_with("--"))
        return Usage();
    const std::string lOut = argv[lArg];
    const std::vector<std::string> lFiles(argv + lArg + 1, argv + argc);
    try {
        // Taken before the bytes: a change while they are read is a change.
        const tyFileStamp lStamp = StampOf(lFiles.front());
        const std::string lSource = ReadWholeFile(lFiles.front());
        tyLandscapeMerger lMerger(LoadLandscapeFromBuffer(lSource, lFiles.front()), lPreference);
        for (std::size_t i = 1; i < lFiles.size(); ++i)
            lMerger.Add(LoadLandscape(lFiles[i]));
        for (const tyMergeConflict& lConflict : lMerger.Conflicts())
            PrintConflict(lConflict, lFiles, lPreference);
        if (lPreference == tyMergePreference::None && !lMerger.Conflicts().empty()) {
            std::fprintf(stderr, "landscape-merge: %zu conflicts, %s not written\n", lMerger.Conflicts().size(),
                         lOut.c_str());
            return 1;
        }
        // OUT is kept as OUT.bak, as landscape-write does; when OUT is the
        // first file, another program's change meanwhile stops the save.
        const tyFileStamp lOutStamp = StampOf(lOut);
        const bool lOntoFirst =
            lOutStamp.exists && lOutStamp.device == lStamp.device && lOutStamp.inode == lStamp.inode;
        const tyFileAsRead lAsRead{lStamp, lSource};
        tySaveNotes lNotes;
        SaveLandscapeFile(lOut, lSource, lMerger.Result(), tyBackup::Keep, nullptr, nullptr,
                          lOntoFirst ? &lAsRead : nullptr, &lNotes);
        TellSaveNotes("landscape-merge", lOut, lNotes);
        return 0;
    } catch (const std::exception& lError) {
        std::fprintf(stderr, "landscape-merge: %s\n", lError.what());
        return 2;
    }
}
