// landscape-ini import SAPLOGON.INI [--sapmsg FILE] [--saproute FILE] LANDSCAPE.xml
//   adds the entries of SAPLOGON.INI to LANDSCAPE.xml (made when missing) by
//   the writer the editor's Save uses, and prints what it added.
// landscape-ini export [--utf16] [--sapmsg FILE] LANDSCAPE.xml SAPLOGON.INI
//   writes the SAP GUI connections of LANDSCAPE.xml as SAPLOGON.INI
//   (Windows-1252, or UTF-16 with --utf16) and, with --sapmsg, its message
//   servers as FILE.
// Exit 0 on success; 1 with the message on standard error and nothing
// written on any failure; 2 for a wrong command line.
#include "model/ini/IniExport.h"
#include "model/ini/IniImport.h"
#include "model/uTools.h"
#include "model/write/SafeFile.h"
#include "model/write/SaveLandscape.h"
#include "tools/SaveNotes.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: landscape-ini import SAPLOGON.INI [--sapmsg FILE] [--saproute FILE] LANDSCAPE.xml\n"
    "       landscape-ini export [--utf16] [--sapmsg FILE] LANDSCAPE.xml SAPLOGON.INI\n";

struct tyCommandLine {
    std::string Command;
    std::vector<std::string> Files;
    std::string SapMsg;
    std::string SapRoute;
    bool Utf16 = false;
};

// False for a command line that is not one of the two forms.
bool ParseCommandLine(int argc, char** argv, tyCommandLine& pLine)
{
    if (argc < 2)
        return false;
    pLine.Command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string lArg = argv[i];
        if ((lArg == "--sapmsg" || lArg == "--saproute") && i + 1 < argc)
            (lArg == "--sapmsg" ? pLine.SapMsg : pLine.SapRoute) = argv[++i];
        else if (lArg == "--utf16")
            pLine.Utf16 = true;
        else if (lArg.rfind("--", 0) == 0)
            return false;
        else
            pLine.Files.push_back(lArg);
    }
    if (pLine.Files.size() != 2)
        return false;
    if (pLine.Command == "import")
        return !pLine.Utf16;
    return pLine.Command == "export" && pLine.SapRoute.empty();
}

std::string BaseName(const std::string& pFile)
{
    const std::size_t lSlash = pFile.find_last_of('/');
    return lSlash == std::string::npos ? pFile : pFile.substr(lSlash + 1);
}

std::string ReadOptional(const std::string& pFile)
{
    return pFile.empty() ? std::string() : ReadIniFile(pFile);
}

void PrintSkipped(const char* pWhat, const std::vector<tyIniSkipped>& pSkipped)
{
    for (const tyIniSkipped& lSkipped : pSkipped)
        std::printf("%s: %s: %s\n", pWhat, lSkipped.Entry.c_str(), lSkipped.Reason.c_str());
}

int Import(const tyCommandLine& pLine)
{
    const std::string& lIniFile = pLine.Files[0];
    const std::string& lLandscapeFile = pLine.Files[1];
    const tyIniSources lSources =
        ReadIniSources(BaseName(lIniFile), ReadIniFile(lIniFile), BaseName(pLine.SapMsg),
                       ReadOptional(pLine.SapMsg), BaseName(pLine.SapRoute), ReadOptional(pLine.SapRoute));
    // Taken before the bytes: a change while they are read is a change.
    const tyFileStamp lStamp = StampOf(lLandscapeFile);
    const bool lExists = lStamp.exists;
    const std::string lSource = lExists ? ReadWholeFile(lLandscapeFile) : std::string();
    tyLandscape lLandscape = lExists ? LoadLandscapeFromBuffer(lSource, lLandscapeFile) : tyLandscape();
    if (!lExists) {
        // A new file carries the format version, as every file has one.
        lLandscape.Version = 1;
        lLandscape.hasVersion = true;
    }
    const tyIniImport lImport = PlanIniImport(lLandscape, lSources);
    if (!lImport.Empty()) {
        ApplyIniImport(lLandscape, lImport);
        // The file as read: another program's change during the import stops
        // the save; the old file is kept as <name>.bak, as landscape-write does.
        const tyFileAsRead lAsRead{lStamp, lSource};
        tySaveNotes lNotes;
        SaveLandscapeFile(lLandscapeFile, lSource, lLandscape, tyBackup::Keep, nullptr, nullptr,
                          lExists ? &lAsRead : nullptr, &lNotes);
        TellSaveNotes("landscape-ini", lLandscapeFile, lNotes);
    }
    std::printf("%zu services, %zu message servers, %zu routers added; %zu already there; %zu not taken\n",
                lImport.Services.size(), lImport.MessageServers.size(), lImport.Routers.size(),
                lImport.AlreadyThere.size(), lImport.Refused.size());
    PrintSkipped("not taken", lImport.Refused);
    PrintSkipped("already there", lImport.AlreadyThere);
    for (const std::string& lNote : lImport.Notes)
        std::printf("note: %s\n", lNote.c_str());
    return 0;
}

int Export(const tyCommandLine& pLine)
{
    const tyLandscape lLandscape = LoadLandscape(pLine.Files[0]);
    const tyIniExport lExport =
        ExportSapLogonIni(lLandscape, pLine.Utf16 ? tyIniEncoding::Utf16LE : tyIniEncoding::Windows1252);
    // Both files are checked before either is written.
    CheckReplaceable(pLine.Files[1]);
    if (!pLine.SapMsg.empty())
        CheckReplaceable(pLine.SapMsg);
    ReplaceFileContents(pLine.Files[1], lExport.SapLogon);
    if (!pLine.SapMsg.empty())
        ReplaceFileContents(pLine.SapMsg, lExport.SapMsg);
    std::printf("%zu entries exported\n", lExport.Entries.size());
    for (const std::string& lService : lExport.NotExported)
        std::printf("not exported: %s\n", lService.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    tyCommandLine lLine;
    if (!ParseCommandLine(argc, argv, lLine)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        return lLine.Command == "import" ? Import(lLine) : Export(lLine);
    } catch (const std::exception& lError) {
        std::fprintf(stderr, "landscape-ini: %s\n", lError.what());
        return 1;
    }
}
