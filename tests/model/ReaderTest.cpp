// The tag scanner: which elements become records, with the memo, comments,
// line breaks, encodings and file errors.
#include "model/read/Reader.h"
#include "model/uTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

// A compact picture of what was read: "S:" services (name, "{memo}" when it
// has one), "M:" message servers, "R:" routers ("-" without a name), "I:"
// includes, "P:" parameters as key=value, "H:" the generator.
std::string Describe(const tyLandscape& pLandscape)
{
    std::string lText;
    // Adds one group as its tag followed by comma-separated names. An empty group adds nothing,
    // and groups are separated by one space. For example, routers a and r give "R:a,r".
    const auto lGroup = [&](const char* pTag, const auto& pRecords, auto pName) {
        if (pRecords.empty())
            return;
        if (!lText.empty())
            lText += ' ';
        lText += pTag;
        for (std::size_t i = 0; i < pRecords.size(); ++i) {
            if (i > 0)
                lText += ',';
            lText += pName(pRecords[i]);
        }
    };
    // The generator comes first, so the groups after it find lText non-empty and start with a
    // space, as in "H:g S:a,b{m} R:r".
    if (pLandscape.hasGenerator)
        lText.append("H:").append(pLandscape.Generator);
    lGroup("S:", pLandscape.Services, [](const tyService& s) {
        // A record without a name shows "-". The memo appears in braces only when hasMemo is set,
        // so a blank memo that the reader does not record leaves "S:a".
        std::string lName = s.hasName ? s.Name : "-";
        if (s.hasMemo)
            lName.append("{").append(s.Memo).append("}");
        return lName;
    });
    lGroup("M:", pLandscape.MessageServers,
           [](const tyMessageServer& m) { return m.hasName ? m.Name : "-"; });
    lGroup("R:", pLandscape.Routers, [](const tyRouter& r) { return r.hasName ? r.Name : "-"; });
    lGroup("I:", pLandscape.Includes, [](const tyInclude& i) { return i.hasName ? i.Name : "-"; });
    // Parameters are shown as key=value without checking their has-flags.
    lGroup("P:", pLandscape.Configuration,
           [](const tyParameter& p) { return std::string(p.Key).append("=").append(p.Value); });
    return lText;
}

// The description, or "refused" when the reader finds no landscape in the text.
std::string ReadDescribed(std::string_view pXml)
{
    // Only a refusal is caught. A conversion or I/O error escapes and fails the calling test.
    try {
        return Describe(LoadLandscapeFromBuffer(pXml));
    } catch (const ELandscapeRefused&) {
        return "refused";
    }
}

std::string ReadFile(const std::string& pPath)
{
    // Binary mode keeps CR bytes, so the buffer loader sees exactly the bytes that the path loader
    // reads.
    std::ifstream lIn(pPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(lIn), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(Reader, ElementsAndQuirks)
{
    struct Case {
        const char* name;
        const char* xml;
        const char* read;
    };
    // Each case is a piece of XML and its expected description; "refused" means no landscape was
    // found. Several cases pin down scanner quirks as they are: a memo ends at the first "</", a
    // ">" inside a quoted value ends the tag, and Ctrl-Z ends the input.
    const Case lCases[] = {
        {"empty file", "", "refused"},
        {"no landscape", "<a><b x=\"1\"/></a> text", "refused"},
        {"landscape element alone", "<Landscape></Landscape>", ""},
        {"names in any case", R"(<messageserver name="a"/><MessageServer name="b"/>)", "M:a,b"},
        {"nested anywhere", R"(<Services><X><MessageServer name="a"/></X></Services>)", "M:a"},
        {"self-closing service", R"(<Service name="a"/>)", "S:a"},
        {"service with memo", R"(<Service name="a"><Memo>Note</Memo></Service>)", "S:a{Note}"},
        {"memo keeps blanks", "<Service name=\"a\"><Memo> x </Memo></Service>", "S:a{ x }"},
        {"memo up to the first </", "<Service name=\"a\"><Memo>a<b>c</b>d</Memo></Service>", "S:a{a<b>c}"},
        {"memo blank", "<Service name=\"a\"><Memo>  </Memo></Service>", "S:a"},
        {"memo without any </", "<Service name=\"a\"><Memo>text", "S:a"},
        {"service without memo", R"(<Service name="a"></Service><Router name="r"/>)", "S:a R:r"},
        {"read-ahead tag is handled", R"(<Service name="a"><Router name="r"/>)", "S:a R:r"},
        {"read-ahead service", R"(<Service name="a"><Service name="b"><Memo>m</Memo>)", "S:a,b{m}"},
        {"service as last tag", R"(<Service name="a">)", "S:a"},
        {"service cut before its >", R"(<Service name="a")", "refused"},
        {"service name with slash", R"(<Service/><Service />)", "S:-"},
        {"ROUTER/ not recorded", R"(<Router/><Router /><Router name="r" />)", "R:-,r"},
        {"comment skipped", R"(<!-- <Service name="gone"/> --><Service name="a"/>)", "S:a"},
        {"comment with > inside", R"(<!-- a > b <Router name="x"/> --><Router name="y"/>)", "R:y"},
        {"comment never closed", R"(<Router name="a"/><!-- <Router name="b"/>)", "R:a"},
        {"CDATA section skipped to its end",
         R"(<Router name="a"/><![CDATA[ x > <Router name="b"/> ]]><Router name="c"/>)", "R:a,c"},
        {"processing instruction skipped to its end", R"(<?pi a > <Router name="b"/> ?><Router name="c"/>)",
         "R:c"},
        {"CDATA memo is the memo's text",
         R"(<Service name="a"><Memo>x <![CDATA[ <Router name="b"/> &amp; </Memo> ]]>y&amp;</Memo></Service>)",
         "S:a{x  <Router name=\"b\"/> &amp; </Memo> y&}"},
        {"CDATA memo never closed", R"(<Service name="a"><Memo><![CDATA[ <Router name="b"/> </Memo>)", "S:a"},
        {"declaration and closing tags", R"(<?xml version="1.0"?><Landscape generator="g"></Landscape>)",
         "H:g"},
        {"stray text with >", R"(x > y <Router name="a"/> z > <Router name="b"/>)", "R:a,b"},
        {"> inside a value cuts the tag", R"(<Router name="a>b" uuid="u"/><Router name="c"/>)", "R:,c"},
        {"text after the last tag", R"(<Router name="a"/> trailing < never closed)", "R:a"},
        {"lower-case tags", R"(<router name="a"/><include name="i"/>)", "R:a I:i"},
        {"workspaces ignored, ldap recorded",
         R"(<Workspaces><Workspace name="w"><Node name="n"><Item uuid="i"/></Node></Workspace></Workspaces><LDAP name="l"/>)",
         ""},
        {"configuration container adds nothing",
         R"(<Configuration><Parameter key="k" value="v"/><Parameter key="k2" value="v2"/></Configuration>)",
         "P:k=v,k2=v2"},
        {"configuration element with attributes", R"(<Configuration key="a" value="b"/>)", "P:a=b"},
        {"name ends at a tab or line feed",
         "<Router\tname=\"a\"/><Router\nname=\"b\"/><Router\r\n name=\"c\"/>", "R:a,b,c"},
        {"attributes over lines", "<Service\r\n  name=\"a\"\r\n  uuid=\"u\"/>", "S:a"},
        {"memo over lines keeps line feeds", "<Service name=\"a\"><Memo>one\r\ntwo\nthree</Memo></Service>",
         "S:a{one\ntwo\nthree}"},
        {"lone CR dropped", "<Rou\rter name=\"a\r\"/><Service name=\"s\"><Memo>x<\r/Memo>y</Memo>",
         "S:s{x} R:a"},
        {"Ctrl-Z ends the file", "<Router name=\"a\"/>\x1A<Router name=\"b\"/>", "R:a"},
        {"byte-order mark", "\xEF\xBB\xBF<Router name=\"a\"/>", "R:a"},
        {"references and cp1252", "<Router name=\"R&amp;D \xE9\xC3\xA9\"/>", "R:R&D \xC3\xA9\xC3\xA9"},
        {"second landscape overwrites",
         R"(<Landscape generator="a"/><Router name="r"/><Landscape generator="b"/>)", "H:b R:r"},
    };
    // The case name is streamed into the failure message so that a failing row can be identified.
    for (const Case& lCase : lCases)
        EXPECT_EQ(ReadDescribed(lCase.xml), lCase.read) << lCase.name;
    // The length 18 is given explicitly because a string_view built from the literal alone would
    // stop at the NUL. The NUL then separates the tag name from the attribute just as a blank
    // does.
    EXPECT_EQ(ReadDescribed(std::string_view("<Router\0name=\"a\"/>", 18)), "R:a");
}

TEST(Reader, LinesDoNotChangeTheResult)
{
    // The same landscape is written once on one line and once with CRLF, LF and indentation; line
    // breaks and blanks between tags must not change the result.
    const std::string lOneLine = R"(<Landscape generator="g"><Services><Service name="a" uuid="1"/>)"
                                 R"(<Service name="b"><Memo>m</Memo></Service></Services>)"
                                 R"(<Routers><Router name="r"/></Routers></Landscape>)";
    const std::string lManyLines =
        "<Landscape\r\n generator=\"g\">\r\n<Services>\n  <Service name=\"a\"\r\n"
        "  uuid=\"1\"/>\r\n  <Service name=\"b\">\r\n<Memo>m</Memo>\r\n</Service>\n"
        "</Services>\r\n<Routers>\r\n<Router name=\"r\"/></Routers>\r\n</Landscape>\r\n";
    EXPECT_EQ(ReadDescribed(lManyLines), ReadDescribed(lOneLine));
    EXPECT_EQ(ReadDescribed(lOneLine), "H:g S:a,b{m} R:r");
}

TEST(Reader, BadIntegerFailsTheLoad)
{
    // A non-integer in an attribute that is read as a number fails the whole load, even though a
    // valid router was read before it.
    EXPECT_THROW(LoadLandscapeFromBuffer(R"(<Router name="a"/><MessageServer port="x"/>)"), EConvertError);
    // The same text outside a tag or in an attribute that is not read is harmless.
    EXPECT_EQ(ReadDescribed(R"(port="x" <Service port="x" name="a"/>)"), "S:a");
}

TEST(Reader, FileErrorsNameTheFile)
{
    try {
        // A missing path raises an I/O error whose text is the system message followed by the
        // path.
        LoadLandscape("/nonexistent/dir/x.xml");
        FAIL() << "no error";
    } catch (const EInOutError& lError) {
        EXPECT_STREQ(lError.what(), "No such file or directory: /nonexistent/dir/x.xml");
    }
    // TEST_DATA_DIR is a directory, which also cannot be read as a landscape file.
    EXPECT_THROW(LoadLandscape(TEST_DATA_DIR), EInOutError);
    try {
        // /dev/null reads as empty, so it is refused as not a landscape, with the path at the
        // start of the message.
        LoadLandscape("/dev/null");
        FAIL() << "no error";
    } catch (const ELandscapeRefused& lError) {
        EXPECT_STREQ(lError.what(), "/dev/null is not a landscape file");
    }
}

// A named pipe that nobody writes to reads as empty instead of blocking the
// load for ever (the test's timeout catches a hang).
TEST(Reader, PipeWithoutWriterDoesNotHang)
{
    const std::string lFifo = ::testing::TempDir() + "reader-test-fifo";
    // A leftover entry with the same name would make mkfifo fail, so it is removed first.
    std::remove(lFifo.c_str());
    ASSERT_EQ(::mkfifo(lFifo.c_str(), 0600), 0);
    // With no writer, the load must end with an empty read, which is refused like an empty file.
    EXPECT_THROW(LoadLandscape(lFifo), ELandscapeRefused);
    std::remove(lFifo.c_str());
}

// Inputs that make a naive scanner search the same bytes again and again.
// A quadratic reader would take hours on these and hit the test's timeout.
TEST(Reader, RepeatedSearchesStayLinear)
{
    // Builds pTimes copies of pPiece. The reserve, with 64 bytes of slack for the text appended
    // afterwards, avoids regrowing the string across a million appends.
    const auto lRepeat = [](std::string_view pPiece, std::size_t pTimes) {
        std::string lText;
        lText.reserve(pPiece.size() * pTimes + 64);
        for (std::size_t i = 0; i < pTimes; ++i)
            lText += pPiece;
        return lText;
    };
    constexpr std::size_t kTimes = 1000000;
    // A million stray ">" before a real tag.
    EXPECT_EQ(ReadDescribed(lRepeat(">", kTimes) + "<Router name=\"a\"/>"), "R:a");
    // 50000 unclosed service-and-memo openings. No memo ever finds a "</", yet each service is
    // still recorded.
    EXPECT_EQ(LoadLandscapeFromBuffer(lRepeat("<Service><Memo>", 50000)).Services.size(), 50000u);
    // A million attribute names without values. The name attribute after them is not read, so the
    // router shows "-".
    EXPECT_EQ(ReadDescribed("<Router " + lRepeat("a=", kTimes) + " name=\"x\"/>"), "R:-");
    // A million quoted values without attribute names.
    EXPECT_EQ(ReadDescribed("<Router " + lRepeat("\"v\" ", kTimes) + "/>"), "R:-");
    // A million comment openings that are never closed, leaving nothing to record.
    EXPECT_EQ(ReadDescribed(lRepeat("<!-- ", kTimes)), "refused");
    // Repeated "<" without a closing ">" until the very end.
    EXPECT_EQ(ReadDescribed(lRepeat("<a <b ", kTimes) + ">"), "refused");
    // Each lone CR is dropped, leaving a million "<" before the only ">".
    EXPECT_EQ(ReadDescribed(lRepeat("\r<", kTimes) + ">"), "refused");
}

TEST(Reader, FileAndBufferAgree)
{
    const std::string lPath = TEST_DATA_DIR "/model-dump.xml";
    // Loading from the path and from the file's bytes must describe the same landscape.
    EXPECT_EQ(Describe(LoadLandscape(lPath)), Describe(LoadLandscapeFromBuffer(ReadFile(lPath))));
}

// Every prefix of a real file either loads or fails with a conversion error,
// and never holds more records than the whole file.
TEST(Reader, EveryPrefixLoadsCleanly)
{
    const std::string lFile = ReadFile(TEST_DATA_DIR "/model-dump.xml");
    ASSERT_FALSE(lFile.empty());
    // The whole dump must load, and it is not reported as cut short.
    const tyLandscape lWhole = LoadLandscapeFromBuffer(lFile);
    EXPECT_EQ(lWhole.CutShortAfterLine, 0);
    // The offset just past the last root end tag. Every prefix shorter than this ends before the
    // root is closed.
    const std::size_t lRootEnd = lFile.rfind("</Landscape>") + std::string_view("</Landscape>").size();
    // Lengths run from 0 to the full size inclusive, so the empty prefix and the whole file are
    // both tried.
    for (std::size_t lLength = 0; lLength <= lFile.size(); ++lLength) {
        try {
            // A prefix may stop inside an integer attribute or before any record. The two
            // exceptions caught below are accepted; any other exception fails the test.
            const tyLandscape lPart = LoadLandscapeFromBuffer(std::string_view(lFile).substr(0, lLength));
            // Every file cut before the root's end tag is noticed as such.
            EXPECT_EQ(lPart.CutShortAfterLine > 0, lLength < lRootEnd) << lLength;
            EXPECT_LE(lPart.Services.size(), lWhole.Services.size()) << lLength;
            EXPECT_LE(lPart.Routers.size(), lWhole.Routers.size()) << lLength;
            EXPECT_LE(lPart.Workspaces.size(), lWhole.Workspaces.size()) << lLength;
        } catch (const EConvertError&) {
        } catch (const ELandscapeRefused&) {
        }
    }
}

// The line after which a file that ends too early was cut short.
TEST(Reader, CutShortFilesAreNoticed)
{
    const struct {
        const char* name;
        const char* xml;
        int line;
    } lCases[] = {
        {"well formed", "<Landscape>\n<Router name=\"a\"/>\n</Landscape>\n", 0},
        {"self-closed root", "<Landscape/>", 0},
        {"no root at all", "<Router name=\"a\"/>", 0},
        {"inside an attribute", "<Landscape>\n<Router name=\"a\"/>\n<Router name=\"b", 3},
        {"inside a comment", "<Landscape>\n<!-- a\n b", 2},
        {"inside a CDATA section", "<Landscape>\n\n<![CDATA[ a", 3},
        {"inside a memo", "<Landscape>\n<Service name=\"a\"><Memo>x\ny", 2},
        {"root never closed", "<Landscape>\n<Router name=\"a\"/>\n\n", 2},
        {"root closed in lower case", "<Landscape>\n</landscape>", 0},
    };
    for (const auto& lCase : lCases)
        EXPECT_EQ(LoadLandscapeFromBuffer(lCase.xml).CutShortAfterLine, lCase.line) << lCase.name;
}

// The message of what the reader raises, or "" when it raises nothing.
template <class Error, class Read>
std::string MessageOf(Read pRead)
{
    // Only Error is caught; any other exception type escapes to the test.
    try {
        pRead();
    } catch (const Error& lError) {
        return lError.what();
    }
    return "";
}

// Files that hold no landscape are refused, whatever they hold; any element
// that becomes a record, or a Landscape element, makes a landscape.
TEST(Reader, NotALandscapeIsRefused)
{
    using namespace std::string_literals;
    // The second argument of the buffer loader is the name that the refusal message uses.
    const std::string lRefused = "f.bin is not a landscape file";
    // Binary bytes containing "<" and ">" are still refused. A Landscape element, an LDAP entry or
    // a parameter alone is enough to make a landscape; "" means nothing was raised.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } lCases[] = {
        {"random binary", "\x8F\x03<\xFF\x00\x12>\x9Cz<<\x01"s, lRefused},
        {"program file", "\x7F" "ELF\x02\x01\x01\0\0\0<\x10\0>\0\0\0"s, lRefused},
        {"text with unknown elements", "<html><body><p>Hello</p></body></html>", lRefused},
        {"only a comment", "<!-- <Router name=\"r\"/> -->", lRefused},
        {"landscape element only", "<Landscape/>", ""},
        {"one ldap entry", "<LDAP name=\"l\"/>", ""},
        {"one parameter", "<Parameter key=\"k\" value=\"v\"/>", ""},
    };
    for (const auto& lCase : lCases)
        EXPECT_EQ(MessageOf<ELandscapeRefused>([&] { LoadLandscapeFromBuffer(lCase.bytes, "f.bin"); }),
                  lCase.message)
            << lCase.name;
}

// A NUL inside a bad value does not cut the message short.
TEST(Reader, BadIntegerMessageShowsTheWholeValue)
{
    using namespace std::string_literals;
    // The "s" literal keeps the NUL inside the value. The expected message shows it as a backslash
    // followed by 0, with the "x" after it, so nothing is cut short.
    EXPECT_EQ(MessageOf<EConvertError>([] { LoadLandscapeFromBuffer("<Include index=\"1\0x\"/>"s); }),
              "'1\\0x' is not a valid integer value");
}

// Bare service tags announce many records in few bytes: when the records
// would not fit in the available memory the file is refused before any is
// built, with the memory it would need.
TEST(Reader, ServicesThatDoNotFitAreRefused)
{
    // 2^20 bare service tags of 9 bytes each, about 9 MiB of text that announces a million
    // records.
    constexpr std::size_t kServices = std::size_t{1} << 20;
    std::string lText;
    for (std::size_t i = 0; i < kServices; ++i)
        lText += "<Service>";
    // The memory the records would take is the third argument of ReadLandscapeBytes, the amount
    // treated as available.
    const std::size_t lNeeded = kServices * sizeof(tyService);
    // Rounded up to one decimal place in GiB. For example, if tyService took 600 bytes, 2^20
    // records would need 600 MiB, which is 0.586 GiB; times 10 that is 5.86, rounded up to 6, so
    // the message would say 0.6.
    const double lGiB = std::ceil(static_cast<double>(lNeeded) / (1024.0 * 1024.0 * 1024.0) * 10.0) / 10.0;
    char lExpected[96];
    std::snprintf(lExpected, sizeof lExpected, "Not enough memory to read big.xml: about %.1f GiB needed", lGiB);
    // One byte short of the need is refused before any record is built.
    EXPECT_EQ(MessageOf<ELandscapeRefused>([&] { ReadLandscapeBytes(lText, "big.xml", lNeeded - 1, {}); }),
              lExpected);
    // Exactly the needed amount is accepted and builds every service.
    EXPECT_EQ(ReadLandscapeBytes(lText, "big.xml", lNeeded, {}).Services.size(), kServices);
}
