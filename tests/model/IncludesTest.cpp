// Includes: where an include's URL points, how each include is read (bad
// ones included) and verification across the files read.
#include "model/include/Includes.h"
#include "model/include/VerifyIncludes.h"
#include "model/uTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct LocationCase {
    const char* URL;
    // The path or URL of the file that holds the include; a value starting with "http" makes the
    // loop below treat that file as a web file.
    const char* Including;
    tyIncludeLocation::Kind Kind;
    const char* Expected; // the path, or the message when not resolved
};

const tyLocationMappings kMappings{
    {"S:/Shared/", "/mnt/shared/"}, {"s:\\shared\\deep", "/mnt/deep"}, {"\\\\srv\\sap", "/mnt/sap"}};

// Each row is resolved with the fixed mappings below, and the row's expected text is compared with
// Path for File and Web results and with Message otherwise.
TEST(IncludeLocation, Resolution)
{
    using K = tyIncludeLocation;
    // The rows also show the following. Only valid percent escapes are decoded, so "100%" stays as
    // it is, and surrounding blanks are trimmed. A relative URL is joined to the including file's
    // folder with backslashes turned into slashes and ".." kept. When the including path has no
    // folder, the URL stays relative. Under a web file, "/top/G.xml" keeps the scheme, host and
    // port of the including URL.
    const LocationCase kCases[] = {
        {"file:///opt/sap/Global.xml", "/home/u/local.xml", K::File, "/opt/sap/Global.xml"},
        {"FILE://localhost/opt/sap/Global.xml", "/home/u/local.xml", K::File, "/opt/sap/Global.xml"},
        {"file:/opt/sap/Global.xml", "/home/u/local.xml", K::File, "/opt/sap/Global.xml"},
        {"file:///opt/My%20Files/G%c3%a4.xml", "/home/u/local.xml", K::File, "/opt/My Files/G\xc3\xa4.xml"},
        {"file:///opt/100%.xml", "/home/u/local.xml", K::File, "/opt/100%.xml"},
        {"  /abs/Global.xml ", "/home/u/local.xml", K::File, "/abs/Global.xml"},
        {"Global.xml", "/home/u/local.xml", K::File, "/home/u/Global.xml"},
        {"..\\global\\Global.xml", "/home/u/local.xml", K::File, "/home/u/../global/Global.xml"},
        {"Global.xml", "local.xml", K::File, "Global.xml"},
        {"file:///S:/Shared/x.xml", "/l.xml", K::File, "/mnt/shared/x.xml"},
        {"file:///s|/shared/x.xml", "/l.xml", K::File, "/mnt/shared/x.xml"},
        {"S:\\Shared\\x.xml", "/l.xml", K::File, "/mnt/shared/x.xml"},
        {"S:\\Shared\\Deep\\x.xml", "/l.xml", K::File, "/mnt/deep/x.xml"},
        {"S:\\SharedOther\\x.xml", "/l.xml", K::Unmapped, "no mapping for S:"},
        {"T:\\x.xml", "/l.xml", K::Unmapped, "no mapping for T:"},
        {"\\\\srv\\sap\\g.xml", "/l.xml", K::File, "/mnt/sap/g.xml"},
        {"file://srv/sap/g.xml", "/l.xml", K::File, "/mnt/sap/g.xml"},
        {"\\\\other\\share\\g.xml", "/l.xml", K::Unmapped, "no mapping for \\\\other\\share"},
        {"https://conf.example.com/Global.xml", "/l.xml", K::Web, "https://conf.example.com/Global.xml"},
        {"Global2.xml", "http://h/dir/Global.xml", K::Web, "http://h/dir/Global2.xml"},
        {"/top/G.xml", "https://h:8443/dir/Global.xml", K::Web, "https://h:8443/top/G.xml"},
        {"file:///etc/G.xml", "http://h/dir/Global.xml", K::Unsupported,
         "a web include cannot name a local file"},
        {"S:\\G.xml", "http://h/dir/Global.xml", K::Unsupported, "a web include cannot name a local file"},
        {"ftp://h/g.xml", "/l.xml", K::Unsupported, "URLs of the scheme ftp: are not read"},
        {"   ", "/l.xml", K::Unsupported, "no URL"},
        {"file:///a%00b.xml", "/l.xml", K::Unsupported, "the path holds a NUL character"},
        {"file:relative.xml", "/l.xml", K::Unsupported, "the file: URL names no absolute path"},
    };
    for (const LocationCase& c : kCases) {
        // The third argument marks the including file as being on the web. That is what turns the
        // relative rows into Web results, and a local path or a file: URL into Unsupported.
        const tyIncludeLocation l = ResolveIncludeLocation(
            c.URL, c.Including, std::string(c.Including).starts_with("http"), kMappings);
        EXPECT_EQ(l.LocationKind, c.Kind) << c.URL;
        // An unresolved result carries its reason in Message and no Path, so the column compared
        // depends on the kind.
        EXPECT_EQ(l.LocationKind == K::File || l.LocationKind == K::Web ? l.Path : l.Message, c.Expected)
            << c.URL;
    }
}

// A folder of its own for each test, removed afterwards.
class IncludeFiles : public ::testing::Test {
  protected:
    // The folder's name joins the process id and the test's name, so no two tests share a folder.
    // Removing it first clears anything left under the same name before it is created again.
    void SetUp() override
    {
        FDir = fs::temp_directory_path() / ("includes-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(FDir);
        fs::create_directories(FDir);
    }
    void TearDown() override { fs::remove_all(FDir); }

    // Binary mode keeps the bytes exactly as given, with no line-end translation. The temporary
    // stream is closed at the end of the statement, so the file is complete before anything reads
    // it. The returned full path serves as an including file or as an include's URL.
    std::string Write(const std::string& pName, const std::string& pText)
    {
        const fs::path lPath = FDir / pName;
        std::ofstream(lPath, std::ios::binary) << pText;
        return lPath.string();
    }
    std::string Path(const std::string& pName) const { return (FDir / pName).string(); }

    // The includes go inside <Includes>, and pBody follows as a sibling of that element under
    // <Landscape>.
    static std::string Landscape(const std::string& pIncludes, const std::string& pBody = {})
    {
        return "<Landscape><Includes>" + pIncludes + "</Includes>" + pBody + "</Landscape>";
    }
    // The index attribute orders the reading: index first, then the order in the file, as the
    // reading-order test below shows.
    static std::string Include(const std::string& pURL, int pIndex)
    {
        return "<Include url=\"" + pURL + "\" index=\"" + std::to_string(pIndex) + "\"/>";
    }

    // The file is loaded as the main landscape, and its own path is the base against which
    // relative include URLs are resolved.
    tyIncludedFiles ReadFrom(const std::string& pFile, const tyIncludeOptions& pOptions = {})
    {
        return ReadIncludes(LoadLandscape(pFile), pFile, pOptions);
    }

    // Set anew for each test in SetUp and removed in TearDown.
    fs::path FDir;
};

// Each bad include gets its status and the system's reason, quickly and
// without reading what it should not.
TEST_F(IncludeFiles, BadIncludesGetTheirStatus)
{
    // The length 20 is given explicitly because the bytes hold NULs, which would end a string
    // built from a character pointer alone.
    Write("binary.xml", std::string("\x7f"
                                    "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
                                    20));
    {
        // 2 GiB of nothing, without taking the disk space.
        std::ofstream lBig(Path("big.xml"), std::ios::binary);
        // 2 << 30 is 2147483648. Seeking one byte short of it and putting one byte makes the size
        // exactly 2048 MiB, the figure in the expected message.
        lBig.seekp((std::streamoff{2} << 30) - 1);
        lBig.put('\0');
    }
    // A FIFO opened for reading with no writer blocks, so the test would hang if the reader opened
    // it before looking at its type.
    ASSERT_EQ(::mkfifo(Path("fifo.xml").c_str(), 0600), 0);
    // A directory whose name ends in ".xml", so only its type tells it apart from a landscape
    // file.
    fs::create_directory(FDir / "folder.xml");
    // The indexes 0 to 8 follow the order written, so the records come back in the order of
    // kExpected. local.xml names itself, giving the loop. T: has no mapping because ReadFrom
    // passes empty options.
    const std::string lLocal = Write(
        "local.xml", Landscape(Include("folder.xml", 0) + Include("/dev/zero", 1) + Include("fifo.xml", 2) +
                               Include("big.xml", 3) + Include("binary.xml", 4) + Include("local.xml", 5) +
                               Include("missing.xml", 6) + Include("T:\\g.xml", 7) +
                               Include("https://example.com/g.xml", 8)));
    const tyIncludedFiles lFiles = ReadFrom(lLocal);
    // An empty Message means only the status is compared; the check in the loop skips the text.
    struct Expected {
        tyIncludeStatus Status;
        const char* Message;
    };
    const Expected kExpected[] = {
        {tyIncludeStatus::Unreadable, "Is a directory"},
        {tyIncludeStatus::Unreadable, "not a regular file (a device, FIFO or socket)"},
        {tyIncludeStatus::Unreadable, "not a regular file (a device, FIFO or socket)"},
        {tyIncludeStatus::Unreadable, "the file is too large: 2048 MiB, at most 256 MiB are read"},
        {tyIncludeStatus::NotALandscape, "not a landscape file"},
        {tyIncludeStatus::Loop, ""},
        {tyIncludeStatus::NotFound, "not found: No such file or directory"},
        {tyIncludeStatus::Unmapped, "no mapping for T:"},
        {tyIncludeStatus::Skipped, "web includes are not read"},
    };
    // One record for each include; none of them leads to further files.
    ASSERT_EQ(lFiles.size(), std::size(kExpected));
    for (std::size_t i = 0; i < lFiles.size(); ++i) {
        EXPECT_EQ(lFiles[i].Status, kExpected[i].Status) << lFiles[i].URL << ": " << lFiles[i].Message;
        if (*kExpected[i].Message) {
            EXPECT_EQ(lFiles[i].Message, kExpected[i].Message) << lFiles[i].URL;
        }
        // None of the bad includes yields a loaded landscape.
        EXPECT_FALSE(lFiles[i].Landscape);
    }
}

// Index order, then file order; each include followed at once by its own;
// a file reached twice is read once; the depth is bounded.
TEST_F(IncludeFiles, ReadingOrderLoopsAndDepth)
{
    Write("a.xml", Landscape(Include("c.xml", 0), "<Services><Service uuid=\"x\" name=\"A\"/></Services>"));
    Write("b.xml", Landscape(""));
    Write("c.xml", Landscape(Include("file://" + Path("a.xml"), 0)));
    // The resulting order is as follows. a.xml comes first, since index 0 precedes index 1. It is
    // followed at once by its include c.xml. Then comes c.xml's return to a.xml, marked Loop.
    // After that b.xml is read, and "./b.xml" resolves to the same file, so it is a Loop.
    const std::string lLocal =
        Write("local.xml", Landscape(Include("b.xml", 1) + Include("a.xml", 0) + Include("./b.xml", 1)));
    const tyIncludedFiles lFiles = ReadFrom(lLocal);
    ASSERT_EQ(lFiles.size(), 5u);
    const auto lName = [](const tyIncludedFile& f) { return fs::path(f.Location).filename().string(); };
    EXPECT_EQ(lName(lFiles[0]), "a.xml");
    EXPECT_EQ(lFiles[0].Message,
              "read: 1 services, 0 message servers, 0 routers, 0 LDAP entries, 0 workspaces, "
              "1 includes");
    EXPECT_EQ(lName(lFiles[1]), "c.xml");
    // Parent is the index, in the returned list, of the record of the file that holds the include:
    // 0 is a.xml.
    EXPECT_EQ(lFiles[1].Parent, 0);
    EXPECT_EQ(lFiles[2].Status, tyIncludeStatus::Loop); // c.xml back to a.xml
    EXPECT_EQ(lFiles[2].Parent, 1);
    EXPECT_EQ(lName(lFiles[3]), "b.xml");
    EXPECT_EQ(lFiles[3].Status, tyIncludeStatus::Read);
    EXPECT_EQ(lFiles[4].Status, tyIncludeStatus::Loop); // ./b.xml is b.xml

    // A chain of 20 files: the 17th level is not read.
    for (int i = 0; i < 20; ++i)
        Write("chain" + std::to_string(i) + ".xml",
              Landscape(Include("chain" + std::to_string(i + 1) + ".xml", 0)));
    // chain0.xml is the main file, so record i is chain(i+1).xml. Records 0 to 15 are chain1 to
    // chain16, read at levels 1 to 16. Record 16 is chain17 at level 17 and is skipped. chain18 is
    // never reached, so the list holds 17 records.
    const tyIncludedFiles lChain = ReadFrom(Path("chain0.xml"));
    ASSERT_EQ(lChain.size(), 17u);
    EXPECT_EQ(lChain[15].Status, tyIncludeStatus::Read);
    EXPECT_EQ(lChain[16].Status, tyIncludeStatus::Skipped);
    EXPECT_EQ(lChain[16].Message, "more than 16 levels of includes");
}

TEST_F(IncludeFiles, MappedWindowsLocation)
{
    fs::create_directories(FDir / "share" / "sub dir");
    Write("share/sub dir/Global.xml", Landscape(""));
    const std::string lLocal = Write("local.xml", Landscape(Include("file:///S:/Sub%20Dir/Global.xml", 0)));
    tyIncludeOptions lOptions;
    // The Windows side uses a backslash, yet it matches the URL's forward slashes. The local side
    // ends in "/" so that the rest of the path joins it directly.
    lOptions.Mappings.push_back({"S:\\", Path("share") + "/"});
    // The mapping's letter case counts on this side only: the folder here is "sub dir".
    tyIncludedFiles lFiles = ReadFrom(lLocal, lOptions);
    ASSERT_EQ(lFiles.size(), 1u);
    EXPECT_EQ(lFiles[0].Status, tyIncludeStatus::NotFound);
    // The same local.xml is overwritten, so lLocal still names it. The lower-case drive letter
    // still matches "S:\" and "%20" decodes to a blank.
    Write("local.xml", Landscape(Include("file:///s:/sub%20dir/Global.xml", 0)));
    lFiles = ReadFrom(lLocal, lOptions);
    EXPECT_EQ(lFiles[0].Status, tyIncludeStatus::Read) << lFiles[0].Message;
    EXPECT_EQ(lFiles[0].Location, Path("share") + "/sub dir/Global.xml");
}

// --- Verification across files ---------------------------------------------------------------

const char* const kMs = "11111111-1111-4111-8111-111111111111";
// kMs is a message server's UUID; kPrd is a service UUID placed in both the local and the included
// file.
const char* const kPrd = "22222222-2222-4222-8222-222222222222";

// One line per finding, "Kind | Where | Sentence", so a whole result compares as one string and a
// failure prints every finding in order.
std::string Listing(const std::vector<tyFinding>& pFindings)
{
    std::string lText;
    for (const tyFinding& f : pFindings)
        lText.append(f.Kind).append(" | ").append(f.Where).append(" | ").append(f.Sentence).append("\n");
    return lText;
}

// An included file cut short is read as far as it goes; its status and the
// verification say so.
TEST_F(IncludeFiles, CutShortIncludeIsReported)
{
    // The text breaks off inside an attribute on its fourth line: the XML declaration,
    // <Landscape>, <Routers>, then the cut <Router>.
    Write("Global.xml", "<?xml version=\"1.0\"?>\n<Landscape>\n<Routers>\n<Router uuid=\"11");
    const std::string lLocal = Write("local.xml", Landscape(Include("Global.xml", 0), ""));
    const tyLandscape lLandscape = LoadLandscape(lLocal);
    const tyIncludedFiles lIncluded = ReadIncludes(lLandscape, lLocal, {});
    ASSERT_EQ(lIncluded.size(), 1u);
    EXPECT_NE(lIncluded[0].Message.find("cut short or not well formed after line 4"), std::string::npos)
        << lIncluded[0].Message;
    // The cut-short include produces the first finding, an error whose Where names the file and
    // the line.
    const std::vector<tyFinding> lFindings = VerifyWithIncludes(lLandscape, lIncluded);
    ASSERT_FALSE(lFindings.empty());
    EXPECT_EQ(lFindings[0].Kind, "malformed");
    EXPECT_EQ(lFindings[0].Severity, tySeverity::Error);
    EXPECT_NE(lFindings[0].Where.find("Global.xml: line 4"), std::string::npos) << lFindings[0].Where;
}

TEST_F(IncludeFiles, VerificationAcrossFiles)
{
    // Global.xml supplies message server kMs, named PRD, and a service "PRD old" with the same
    // UUID kPrd as the local PRD.
    Write("Global.xml", Landscape("", std::string("<Messageservers><Messageserver uuid=\"") + kMs +
                                          "\" name=\"PRD\" host=\"h\" port=\"3600\"/></Messageservers>"
                                          "<Services><Service type=\"SAPGUI\" uuid=\"" +
                                          kPrd + "\" name=\"PRD old\" server=\"h:3200\"/></Services>"));
    // Row 1, PRD, uses kPrd and points its msid at kMs in Global.xml. Row 2, QAS, points at a
    // message server found in no file.
    const std::string lServices =
        std::string("<Services><Service type=\"SAPGUI\" uuid=\"") + kPrd + "\" name=\"PRD\" msid=\"" + kMs +
        "\" server=\"PUBLIC\"/>" +
        "<Service type=\"SAPGUI\" uuid=\"33333333-3333-4333-8333-333333333333\" "
        "name=\"QAS\" msid=\"44444444-4444-4444-8444-444444444444\" server=\"PUBLIC\"/>"
        "</Services>";
    // Every include read: the msid found in Global.xml is no finding, the
    // one found nowhere is an error, the shared UUID is an error.
    const std::string lLocal = Write("local.xml", Landscape(Include("Global.xml", 0), lServices));
    const tyLandscape lLandscape = LoadLandscape(lLocal);
    EXPECT_EQ(
        Listing(VerifyWithIncludes(lLandscape, ReadIncludes(lLandscape, lLocal, {}))),
        std::string("uuid-in-two-files | Services, row 1 | UUID \"") + kPrd +
            "\" of service \"PRD\" is also used by service \"PRD old\" in Global.xml\n"
            "dangling-reference | Services, row 2 | msid \"44444444-4444-4444-8444-444444444444\" names "
            "no message server in this file or the files read with it\n");

    // One include not read: what is not found stays a warning, and the
    // include says why.
    const std::string lPartly =
        Write("partly.xml", Landscape(Include("Global.xml", 0) + Include("gone.xml", 1), lServices));
    // gone.xml is missing, so the QAS msid might still live in an unread file. It becomes an
    // unresolved-reference warning instead of a dangling-reference error, and the second include,
    // "Include, row 2", gets its own finding.
    const tyLandscape lPartlyLandscape = LoadLandscape(lPartly);
    EXPECT_EQ(
        Listing(VerifyWithIncludes(lPartlyLandscape, ReadIncludes(lPartlyLandscape, lPartly, {}))),
        std::string("uuid-in-two-files | Services, row 1 | UUID \"") + kPrd +
            "\" of service \"PRD\" is also used by service \"PRD old\" in Global.xml\n"
            "unresolved-reference | Services, row 2 | msid \"44444444-4444-4444-8444-444444444444\" names "
            "no message server in this file; it may be in an included file\n"
            "include-not-read | Include, row 2 | The include \"gone.xml\" was not read: not found: No such "
            "file or directory\n");
}

// Findings of an included file name it; a loop is a warning there; a UUID
// shared by two includes is reported with the first.
TEST_F(IncludeFiles, FindingsOfIncludedFilesNameThem)
{
    // The same service UUID goes into both one.xml and two.xml.
    const std::string lSvc =
        std::string("<Services><Service type=\"URL\" uuid=\"") + kPrd + "\" name=\"S\"/></Services>";
    // one.xml includes local.xml back, the loop reported as a warning where one.xml names it.
    Write("one.xml", Landscape(Include("local.xml", 0), lSvc));
    Write("two.xml", Landscape("", lSvc));
    const std::string lLocal = Write("local.xml", Landscape(Include("one.xml", 0) + Include("two.xml", 1)));
    const tyLandscape lLandscape = LoadLandscape(lLocal);
    const std::vector<tyFinding> lFindings =
        VerifyWithIncludes(lLandscape, ReadIncludes(lLandscape, lLocal, {}));
    // Only two findings: the shared UUID is reported once, under one.xml, the first file read. The
    // local file holds no services of its own to clash with.
    ASSERT_EQ(lFindings.size(), 2u) << Listing(lFindings);
    EXPECT_EQ(lFindings[0].Kind, "uuid-in-two-files");
    EXPECT_EQ(lFindings[0].File, "one.xml");
    EXPECT_EQ(lFindings[0].Where, "one.xml: Services, row 1");
    EXPECT_EQ(lFindings[0].Sentence,
              std::string("UUID \"") + kPrd + "\" of service \"S\" is also used by service \"S\" in two.xml");
    EXPECT_EQ(lFindings[1].Kind, "include-loop");
    EXPECT_EQ(lFindings[1].Where, "one.xml: Include, row 1");
}

} // namespace
