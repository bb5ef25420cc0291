// saplogon.ini, sapmsg.ini and saproute.ini: reading their text in every
// encoding Windows wrote, turning entries into landscape records, importing
// twice, bad input, and the export that reads back as the imported entries.
#include "model/ini/IniExport.h"
#include "model/ini/IniFile.h"
#include "model/ini/IniImport.h"
#include "model/ini/IniText.h"
#include "model/uTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The bytes are read unchanged, with CR LF kept. A file that cannot be opened gives an empty
// string, since the iterators of a failed stream are equal at once.
std::string ReadWholeFileForTest(const char* pFile)
{
    std::ifstream lStream(pFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(lStream), std::istreambuf_iterator<char>()};
}

// Each character becomes one code unit, its byte paired with a zero byte, so only ASCII input
// gives valid UTF-16. The zero comes first for big endian and second for little endian.
std::string Utf16(std::string_view pAscii, bool pBigEndian)
{
    // The byte order mark of the chosen order, which the decoder needs to recognise UTF-16 at all.
    std::string lBytes = pBigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : pAscii) {
        if (pBigEndian)
            lBytes += '\0';
        lBytes += c;
        if (!pBigEndian)
            lBytes += '\0';
    }
    return lBytes;
}

tyIniSources Sources(std::string_view pSapLogon, std::string_view pSapMsg = {},
                     std::string_view pSapRoute = {})
{
    // The file names are only used in error messages and notes.
    return ReadIniSources("saplogon.ini", pSapLogon, "sapmsg.ini", pSapMsg, "saproute.ini", pSapRoute);
}

// The plan is made against an existing landscape, which is how a repeated import finds the records
// already there.
tyIniImport Plan(const tyLandscape& pLandscape, std::string_view pSapLogon, std::string_view pSapMsg = {},
                 std::string_view pSapRoute = {})
{
    return PlanIniImport(pLandscape, Sources(pSapLogon, pSapMsg, pSapRoute));
}

// Item1 is message server based: group PUBLIC, system PRD, host prd-ms, port 3600, and an empty
// Database. Item2 names the application server qas-host with system number 01. [Configuration]
// holds no ItemN keys, so it adds no entry.
const std::string cTwoEntries = "[Configuration]\r\nSomething=1\r\n"
                                "[System]\r\nItem1=3\r\nItem2=3\r\n[ShortcutType]\r\nItem1=0\r\nItem2=0\r\n"
                                "[Description]\r\nItem1=PRD Production\r\nItem2=QAS\r\n"
                                "[MSSysName]\r\nItem1=PRD\r\nItem2=QAS\r\n"
                                "[Server]\r\nItem1=PUBLIC\r\nItem2=qas-host\r\n"
                                "[Database]\r\nItem1=\r\nItem2=01\r\n"
                                "[MSSrvName]\r\nItem1=prd-ms\r\n"
                                "[MSSrvPort]\r\nItem1=3600\r\n";

} // namespace

// Every encoding and line end gives the same text.
TEST(IniText, DecodesEveryEncodingWindowsWrote)
{
    // Each encoding must decode to exactly these bytes, LF line ends included; the single
    // Windows-1252 byte after "Caf" must become the two-byte UTF-8 sequence here.
    const std::string lText = "[Description]\nItem1=Caf\xC3\xA9\n";
    struct Case {
        const char* What;
        std::string Bytes;
    };
    // The UTF-16 tails are built with an explicit length of 4 because they hold NUL bytes.
    const std::vector<Case> lCases = {
        {"UTF-8", lText},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + lText},
        {"Windows-1252", "[Description]\nItem1=Caf\xE9\n"},
        {"UTF-16 LE", Utf16("[Description]\nItem1=Caf", false) + std::string("\xE9\0\n\0", 4)},
        {"UTF-16 BE", Utf16("[Description]\nItem1=Caf", true) + std::string("\0\xE9\0\n", 4)},
    };
    // "f" is the file name that appears in the error messages, as the refusal cases below show.
    for (const Case& lCase : lCases)
        EXPECT_EQ(DecodeIniBytes(lCase.Bytes, "f"), lText) << lCase.What;
    // A surrogate pair and an unpaired surrogate.
    EXPECT_EQ(DecodeIniBytes(std::string("\xFF\xFE\x3D\xD8\x00\xDE\x00\xD8", 8), "f"),
              "\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(IniText, RefusesBinaryAndTruncatedFiles)
{
    struct Case {
        const char* What;
        std::string Bytes;
        const char* Message;
    };
    // The truncated case has an odd byte count after the BOM. Without a BOM, the zero bytes of
    // UTF-16 make the text count as binary.
    const std::vector<Case> lCases = {
        {"truncated UTF-16", Utf16("[Description]", false) + "I",
         "f ends in the middle of a UTF-16 character"},
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01\0\0",
                     8),
         "f is not a text file"},
        {"UTF-16 without BOM", Utf16("[Description]", false).substr(2), "f is not a text file"},
    };
    for (const Case& lCase : lCases) {
        // ADD_FAILURE is reached only when nothing is thrown, and a throw must carry the case's
        // message as part of its text.
        try {
            DecodeIniBytes(lCase.Bytes, "f");
            ADD_FAILURE() << lCase.What;
        } catch (const EIniError& lError) {
            EXPECT_NE(std::string(lError.what()).find(lCase.Message), std::string::npos) << lCase.What;
        }
    }
}

TEST(SapLogonIni, ReadsEntriesAsWindowsDoes)
{
    // Letter case of sections and keys ignored, LF and CR LF mixed, a key
    // given twice (the last wins), numbers that skip, a section given twice,
    // a comment, a missing ItemN leaving a field empty.
    const tySapLogonIni lIni =
        ReadSapLogonIni("; comment\n[DESCRIPTION]\r\nitem1=First\nITEM1=One\nItem5=Five\r\n"
                        "[mssysname]\nItem5=FIV\n[Description]\nItem7 = Seven \n"
                        "Name=not an item\n[Storage]\nItem9=ignored\n");
    ASSERT_EQ(lIni.Entries.size(), 3u);
    // Number holds the N of ItemN rather than a position in the list.
    EXPECT_EQ(lIni.Entries[0].Number, 1u);
    EXPECT_EQ(lIni.Entries[0]["Description"], "One");
    EXPECT_EQ(lIni.Entries[0]["MSSysName"], "");
    EXPECT_EQ(lIni.Entries[1]["MSSysName"], "FIV");
    EXPECT_EQ(lIni.Entries[2]["Description"], "Seven");
    EXPECT_EQ(lIni.Notes.size(), 2u); // Item1 twice, "Name"

    // Many sections, each named once: read in proportion to their number.
    std::string lMany;
    for (int i = 0; i < 200000; ++i)
        lMany += "[S" + std::to_string(i) + "]\n";
    // "[s7]" matches the existing "[S7]" despite its letter case, so the count stays at the 200000
    // distinct sections.
    EXPECT_EQ(ParseIni(lMany + "[s7]\nA=1\n").size(), 200000u);
}

TEST(IniImport, MapsEntriesToServicesMessageServersAndRouters)
{
    // The later [System] section sets Item2 again to 4; as the last value, it is the one that
    // lands in the memo.
    const std::string lIni = cTwoEntries + "[Router]\r\nItem2=/H/gw/S/3299\r\n"
                                           "[SncName]\r\nItem2=p:CN=QAS\r\n[SncChoice]\r\nItem2=9\r\n"
                                           "[Codepage]\r\nItem2=1100\r\n[LowSpeedConnection]\r\nItem2=1\r\n"
                                           "[System]\r\nItem2=4\r\n";
    const tyIniImport lImport =
        Plan({}, lIni, "[Message Server]\r\nXYZ=xyz-ms\r\n", "[Router]\r\nGateway=/H/gw/S/3299\r\n");
    ASSERT_EQ(lImport.Services.size(), 2u);
    const tyService& lPrd = lImport.Services[0];
    const tyService& lQas = lImport.Services[1];
    // Message server based: the logon group and the message server's UUID.
    EXPECT_EQ(lPrd.Name, "PRD Production");
    EXPECT_EQ(lPrd.ServiceType, stSAPGUI);
    EXPECT_EQ(lPrd.SystemID, "PRD");
    EXPECT_EQ(lPrd.Server, "PUBLIC");
    ASSERT_EQ(lImport.MessageServers.size(), 2u); // PRD, and XYZ of sapmsg.ini that no entry used
    EXPECT_EQ(lPrd.MSID, lImport.MessageServers[0].UUID);
    EXPECT_EQ(lImport.MessageServers[0].Host, "prd-ms");
    EXPECT_EQ(lImport.MessageServers[0].Port, 3600);
    EXPECT_EQ(lImport.MessageServers[1].Name, "XYZ");
    EXPECT_FALSE(lImport.MessageServers[1].hasPort);
    // Application server: host:32NN, settings carried, the rest in the memo.
    EXPECT_EQ(lQas.Server, "qas-host:3201");
    EXPECT_FALSE(lQas.hasMSID);
    EXPECT_EQ(lQas.SNCname, "p:CN=QAS");
    EXPECT_EQ(lQas.SNCop, 9);
    EXPECT_EQ(lQas.SAPcpg, 1100);
    EXPECT_TRUE(lQas.hasWan && lQas.Wan);
    EXPECT_EQ(lQas.Memo, "saplogon.ini System=4");
    ASSERT_EQ(lImport.Routers.size(), 1u);
    EXPECT_EQ(lImport.Routers[0].Name, "Gateway");
    EXPECT_EQ(lImport.Routers[0].Router, "/H/gw/S/3299");
    // The entry's route equals the saproute.ini line, so one router named Gateway serves both, not
    // two.
    EXPECT_EQ(lQas.RouterID, lImport.Routers[0].UUID);
    // One folder entry per service, in the ini's order.
    EXPECT_EQ(lImport.Folder.Name, "Imported from saplogon.ini");
    ASSERT_EQ(lImport.Folder.Item.size(), 2u);
    EXPECT_EQ(lImport.Folder.Item[1].ServiceID, lQas.UUID);
}

TEST(IniImport, TellsWhatItCannotTakeAndWhy)
{
    struct Case {
        const char* What;
        std::string Ini;
        std::string SapMsg;
        std::size_t Services;
        std::string Reason; // of the refusal, or of a note when Services is 1
    };
    const std::vector<Case> lCases = {
        {"no description", "[MSSysName]\nItem1=PRD\n", "", 0, "it has no description"},
        {"no server", "[Description]\nItem1=A\n[Database]\nItem1=00\n", "", 0, "names no application server"},
        {"bad system number", "[Description]\nItem1=A\n[Server]\nItem1=h\n[Database]\nItem1=123\n", "", 0,
         "\"123\" is not two digits"},
        {"service name port",
         "[Description]\nItem1=A\n[MSSysName]\nItem1=PRD\n[MSSrvName]\nItem1=ms\n"
         "[MSSrvPort]\nItem1=sapmsPRD\n",
         "", 1, "\"sapmsPRD\" is a service name"},
        {"host from sapmsg.ini", "[Description]\nItem1=A\n[MSSysName]\nItem1=prd\n[Server]\nItem1=SPACE\n",
         "[Message Server]\nPRD=prd-ms\n", 1, ""},
        {"shortcut",
         "[Description]\nItem1=Se80\n[ShortcutType]\nItem1=1\n[ShortcutString]\nItem1=-command=SE80\n", "", 1,
         ""},
    };
    for (const Case& lCase : lCases) {
        const tyIniImport lImport = Plan({}, lCase.Ini, lCase.SapMsg);
        ASSERT_EQ(lImport.Services.size(), lCase.Services) << lCase.What;
        // The text checked is the refusal reason when no service results; otherwise it is the
        // first note, or empty. An empty Reason matches any text, because find of an empty string
        // returns 0.
        const std::string lText = lCase.Services == 0     ? lImport.Refused.at(0).Reason
                                  : lImport.Notes.empty() ? std::string()
                                                          : lImport.Notes.front();
        EXPECT_NE(lText.find(lCase.Reason), std::string::npos) << lCase.What << ": " << lText;
    }
    const tyIniImport lShortcut = Plan({}, lCases.back().Ini);
    EXPECT_EQ(lShortcut.Services[0].ServiceType, stShortcut);
    EXPECT_EQ(lShortcut.Services[0].Parameters, "-command=SE80");
    // lCases[4] gives "prd" in lower case, which still takes its host from sapmsg.ini's PRD line,
    // while the group SPACE stays as the server.
    const tyIniImport lBySapMsg = Plan({}, lCases[4].Ini, lCases[4].SapMsg);
    EXPECT_EQ(lBySapMsg.MessageServers.at(0).Host, "prd-ms");
    EXPECT_EQ(lBySapMsg.Services[0].Server, "SPACE");
}

TEST(IniImport, RefusesFilesWithoutEntries)
{
    // An empty file, a file with no ItemN keys and a run of control bytes are each refused
    // outright.
    for (const std::string& lIni :
         {std::string(), std::string("[Configuration]\nA=1\n"), std::string(1000, '\x01')})
        EXPECT_THROW(Sources(lIni), EIniError);
}

TEST(IniImport, SecondImportAddsNothing)
{
    // sapmsg.ini names PRD's host too: the line is used by the PRD entry,
    // on the second import as on the first.
    tyLandscape lLandscape;
    const std::string lIni = cTwoEntries + "[Router]\nItem1=/H/gw\n";
    const std::string lSapMsg = "[Message Server]\nPRD=prd-ms\n";
    ApplyIniImport(lLandscape, Plan(lLandscape, lIni, lSapMsg));
    ASSERT_EQ(lLandscape.Services.size(), 2u);
    // sapmsg.ini's PRD line and the PRD entry describe the same server, so only one message server
    // is added.
    EXPECT_EQ(lLandscape.MessageServers.size(), 1u);
    ASSERT_EQ(lLandscape.Workspaces.size(), 1u);
    EXPECT_EQ(lLandscape.Workspaces[0].Name, "Local");
    ASSERT_EQ(lLandscape.Workspaces[0].Node.size(), 1u);
    EXPECT_EQ(lLandscape.Workspaces[0].Node[0].Item.size(), 2u);

    // Planned against the landscape after the first import, so every entry is found already
    // present.
    const tyIniImport lAgain = Plan(lLandscape, lIni, lSapMsg);
    EXPECT_TRUE(lAgain.Empty());
    EXPECT_EQ(lAgain.AlreadyThere.size(), 2u);
    const tyLandscape lBefore = lLandscape;
    ApplyIniImport(lLandscape, lAgain);
    EXPECT_EQ(lLandscape.Services.size(), lBefore.Services.size());
    // No second folder is added for the repeated import.
    EXPECT_EQ(lLandscape.Workspaces[0].Node.size(), 1u);
}

TEST(IniImport, MatchesExistingMessageServersByAllThree)
{
    tyLandscape lLandscape;
    tyMessageServer lServer;
    lServer.UUID = "aaaaaaaa-0000-4000-8000-000000000001";
    lServer.Name = "PRD";
    lServer.Host = "PRD-MS";
    lServer.Port = 3600;
    lServer.hasPort = true;
    lLandscape.MessageServers.push_back(lServer);
    // The entry's host prd-ms matches the stored "PRD-MS" despite letter case, so no new message
    // server is planned and the existing UUID is used.
    const tyIniImport lSame = Plan(lLandscape, cTwoEntries);
    EXPECT_TRUE(lSame.MessageServers.empty());
    EXPECT_EQ(lSame.Services[0].MSID, lServer.UUID);
    lLandscape.MessageServers[0].Port = 3601;
    // With the port changed to 3601, all three no longer agree, so a new message server is
    // planned.
    EXPECT_EQ(Plan(lLandscape, cTwoEntries).MessageServers.size(), 1u);
}

TEST(IniImport, SurvivesHugeValuesAndManyNumbers)
{
    const std::string lLong(100000, 'x');
    // Item4294967295 is the largest 32-bit number and is read. Item99999999999 does not fit and is
    // ignored. Database "0" gives port 3200.
    const tyIniImport lImport =
        Plan({}, "[Description]\nItem1=" + lLong +
                     "\nItem4294967295=Last\nItem99999999999=ignored\n"
                     "[Server]\nItem1=h\nItem4294967295=h\n[Database]\nItem1=0\nItem4294967295=99\n");
    ASSERT_EQ(lImport.Services.size(), 2u);
    EXPECT_EQ(lImport.Services[0].Name, lLong);
    EXPECT_EQ(lImport.Services[0].Server, "h:3200");
    // The first note stays under 200 characters while one value is 100000 characters long.
    EXPECT_LT(lImport.Notes.at(0).size(), 200u);
}

// Export of an imported file gives the same entries, in UTF-16 and in
// Windows-1252, with the values no attribute holds kept through the memo.
TEST(IniExport, RoundTripGivesTheSameEntries)
{
    // Values such as SncNoSSO, Utf8Off, EncodingID, Origin and EntryKey must come back from the
    // export exactly, or the entry comparison fails.
    std::string lIni = cTwoEntries +
                       "[Router]\nItem2=/H/gw/S/3299\n[SncChoice]\nItem1=-1\n[SncNoSSO]\nItem1=0\n"
                       "[Utf8Off]\nItem2=1\n[EncodingID]\nItem2=DEFAULT_NON_UC\n"
                       "[Origin]\nItem1=USEREDIT\n[EntryKey]\nItem2=k2\n[Codepage]\nItem1=x\n";
    // A third entry, a shortcut whose description has a non-ASCII letter, must survive both
    // encodings.
    lIni +=
        "[Description]\nItem3=Shortcut \xC3\xA9\n[ShortcutType]\nItem3=2\n[ShortcutString]\nItem3=-sid=PRD\n"
        "[System]\nItem3=\n";
    const tyIniSources lSources = Sources(lIni);
    tyLandscape lLandscape;
    ApplyIniImport(lLandscape, PlanIniImport(lLandscape, lSources));
    // A URL service has no saplogon.ini form, so the export lists it as "Portal (URL)" and leaves
    // it out.
    tyService lUrl;
    lUrl.Name = "Portal";
    lUrl.ServiceType = stURL;
    lUrl.hasServiceType = true;
    lLandscape.Services.push_back(lUrl);

    for (const tyIniEncoding lEncoding : {tyIniEncoding::Windows1252, tyIniEncoding::Utf16LE}) {
        const tyIniExport lExport = ExportSapLogonIni(lLandscape, lEncoding);
        // In UTF-16 each CR and LF is paired with a zero byte, so the two bytes "\r\n" never stand
        // side by side; only the Windows-1252 text contains them.
        EXPECT_EQ(lExport.SapLogon.find("\r\n") != std::string::npos,
                  lEncoding == tyIniEncoding::Windows1252);
        // The export, decoded and read again, must equal the entries read from the original text.
        EXPECT_EQ(ReadSapLogonIni(DecodeIniBytes(lExport.SapLogon, "x")).Entries, lSources.SapLogon.Entries);
        EXPECT_EQ(lExport.NotExported, std::vector<std::string>{"Portal (URL)"});
        EXPECT_EQ(ReadIniList(DecodeIniBytes(lExport.SapMsg, "x"), "Message Server"),
                  (std::vector<tyIniPair>{{"PRD", "prd-ms"}}));
    }
}

TEST(IniExport, RefusesNamesTheEncodingCannotHold)
{
    tyLandscape lLandscape;
    tyService lService;
    lService.Name = "\xE6\x9D\xB1\xE4\xBA\xAC"; // Tokyo in kanji
    lService.ServiceType = stSAPGUI;
    lLandscape.Services.push_back(lService);
    // The refusal names the offending service and points to UTF-16 as the encoding that can hold
    // it.
    try {
        ExportSapLogonIni(lLandscape, tyIniEncoding::Windows1252);
        ADD_FAILURE() << "exported";
    } catch (const EIniError& lError) {
        const std::string lMessage = lError.what();
        EXPECT_NE(lMessage.find(lService.Name), std::string::npos) << lMessage;
        EXPECT_NE(lMessage.find("UTF-16"), std::string::npos) << lMessage;
    }
    EXPECT_EQ(
        ReadSapLogonIni(DecodeIniBytes(ExportSapLogonIni(lLandscape, tyIniEncoding::Utf16LE).SapLogon, "x"))
            .Entries.at(0)["Description"],
        lService.Name);
    // A line break would split the ini line, so it is refused in UTF-16 as well.
    lLandscape.Services[0].Name = "two\nlines";
    EXPECT_THROW(ExportSapLogonIni(lLandscape, tyIniEncoding::Utf16LE), EIniError);
    // "Ã©" in Windows-1252 is the bytes of "é" in UTF-8, and would read back
    // as "é": refused.
    lLandscape.Services[0].Name = "\xC3\x83\xC2\xA9";
    EXPECT_THROW(ExportSapLogonIni(lLandscape, tyIniEncoding::Windows1252), EIniError);
    EXPECT_NO_THROW(ExportSapLogonIni(lLandscape, tyIniEncoding::Utf16LE));
}

// Every prefix of the sample, in Windows-1252 and in UTF-16, is read or
// refused with a message; what is read imports and exports.
TEST(IniImport, EveryPrefixIsReadOrRefused)
{
    const std::string lSample = ReadWholeFileForTest(TEST_DATA_DIR "/ini/saplogon.ini");
    ASSERT_FALSE(lSample.empty());
    // The sample is re-encoded as UTF-16 LE, so the prefixes also end in the middle of a two-byte
    // character.
    const std::string lUtf16 = EncodeIniText(DecodeIniBytes(lSample, "x"), tyIniEncoding::Utf16LE);
    for (const std::string* lFile : {&lSample, &lUtf16}) {
        // Every length from 0 to the full size is tried. Only EIniError is caught, so any other
        // exception or crash fails the test.
        for (std::size_t lLength = 0; lLength <= lFile->size(); ++lLength) {
            try {
                tyLandscape lLandscape;
                ApplyIniImport(lLandscape, Plan(lLandscape, lFile->substr(0, lLength)));
                ExportSapLogonIni(lLandscape, tyIniEncoding::Utf16LE);
            } catch (const EIniError&) {
            }
        }
    }
}

TEST(IniText, ReadsOnlyRegularFilesOfIniSize)
{
    // A readable file comes back byte for byte.
    EXPECT_EQ(ReadIniFile(TEST_DATA_DIR "/ini/sapmsg.ini"),
              ReadWholeFileForTest(TEST_DATA_DIR "/ini/sapmsg.ini"));
    // A missing file, a directory and a device are each refused.
    for (const char* lFile : {TEST_DATA_DIR "/ini/missing.ini", TEST_DATA_DIR "/ini", "/dev/zero"})
        EXPECT_THROW(ReadIniFile(lFile), EIniError) << lFile;
}

// Many entries (each with its own message server and router) plan and export
// in time proportional to their number; a quadratic search would not end here.
TEST(IniImport, ManyEntriesPlanInProportion)
{
    constexpr int kEntries = 50000;
    std::string lDescription = "[Description]\n", lSid = "[MSSysName]\n", lHost = "[MSSrvName]\n",
                lRoute = "[Router]\n";
    for (int i = 1; i <= kEntries; ++i) {
        const std::string lItem = "Item" + std::to_string(i) + "=";
        lDescription += lItem + "S" + std::to_string(i) + "\n";
        // Only 1000 distinct system IDs appear, but each entry has its own host, so matching by
        // name, host and port together still yields 50000 message servers.
        lSid += lItem + "S" + std::to_string(i % 1000) + "\n";
        lHost += lItem + "ms" + std::to_string(i) + "\n";
        lRoute += lItem + "/H/r" + std::to_string(i) + "\n";
    }
    tyLandscape lLandscape;
    const std::string lIni = lDescription + lSid + lHost + lRoute;
    ApplyIniImport(lLandscape, Plan(lLandscape, lIni));
    EXPECT_EQ(lLandscape.MessageServers.size(), std::size_t(kEntries));
    EXPECT_EQ(lLandscape.Routers.size(), std::size_t(kEntries));
    // A second plan against the filled landscape finds every entry already there.
    EXPECT_EQ(Plan(lLandscape, lIni).AlreadyThere.size(), std::size_t(kEntries));
    EXPECT_EQ(ExportSapLogonIni(lLandscape, tyIniEncoding::Windows1252).Entries.size(),
              std::size_t(kEntries));
}

TEST(IniImport, RefusesMoreEntriesThanAnySiteHas)
{
    std::string lIni = "[Description]\n";
    // Even empty values count as entries: one more than kMaxSapLogonEntries is refused.
    for (std::size_t i = 1; i <= kMaxSapLogonEntries + 1; ++i)
        lIni += "Item" + std::to_string(i) + "=\n";
    try {
        Sources(lIni);
        ADD_FAILURE() << "read";
    } catch (const EIniError& lError) {
        EXPECT_STREQ(lError.what(), "saplogon.ini holds more than 100000 entries");
    }
}
