// The attribute scan, the conversions of the decoders and the decoding of
// values (character references, UTF-8 with Windows-1252 fallback).
#include "model/uTools.h"

#include <gtest/gtest.h>

// Decode_Router probes the shared attribute scanner. Names ignore case, blanks may surround "=",
// and a later duplicate wins. A missing opening quote makes the value run to the next quote, and
// single quotes are not quotes. A bare word ends the scan quietly, a value without a closing quote
// comes out empty but still counts as present, unknown names are skipped, and an empty name is
// passed over.
TEST(AttributeScan, NamesValuesAndQuirks)
{
    struct Case {
        const char* attributes;
        const char* name; // expected Router.Name
        bool hasName;
        const char* uuid; // expected Router.UUID
    };
    const Case lCases[] = {
        {R"(name="a" uuid="u")", "a", true, "u"},
        {R"(NAME = "a"   Uuid="u")", "a", true, "u"},
        {"name=\"a\"\n\tuuid=\"u\" /", "a", true, "u"},
        {R"(name="a" name="b")", "b", true, ""},
        {R"(name="")", "", true, ""},
        {R"(name=" a b ")", " a b ", true, ""},
        {R"(name=a" uuid="u")", "a", true, "u"}, // no opening quote: runs to the next quote
        {R"(name='a' uuid="u")", "'a' uuid=", true,
         ""},                                     // single quotes: the value runs to the first double quote
        {R"(name="a" junk)", "a", true, ""},      // a bare word stops the scan quietly
        {R"(uuid="u" name="cut)", "", true, "u"}, // value cut short by a ">" in the file
        {R"(host="h" uuid="u")", "", false, "u"}, // unknown names are ignored
        {"", "", false, ""},
        {"/", "", false, ""},
        {"=", "", false, ""},
        {R"(="x" name="a")", "a", true, ""},
    };
    for (const Case& lCase : lCases) {
        const tyRouter lRouter = Decode_Router(lCase.attributes);
        EXPECT_EQ(lRouter.Name, lCase.name) << lCase.attributes;
        EXPECT_EQ(lRouter.hasName, lCase.hasName) << lCase.attributes;
        EXPECT_EQ(lRouter.UUID, lCase.uuid) << lCase.attributes;
        // The expected presence is taken from whether the expected UUID is non-empty, which holds
        // only because no case sets an empty uuid.
        EXPECT_EQ(lRouter.hasUUID, *lCase.uuid != 0) << lCase.attributes;
    }
}

// The five named entities and decimal or lowercase-x hex references are decoded, and malformed or
// out-of-range references stay as written. Decoding is one pass, so "&amp;amp;" gives "&amp;".
// Valid UTF-8 is kept, and other byte sequences are converted byte by byte as Windows-1252. CR LF
// becomes LF, and a lone CR is dropped.
TEST(TextValues, ReferencesAndEncoding)
{
    struct Case {
        const char* raw;
        const char* decoded;
    };
    const Case lCases[] = {
        {"SC/R&amp;R", "SC/R&R"},
        {"sap-client=100&amp;sap-language=DE", "sap-client=100&sap-language=DE"},
        {"&lt;&gt;&apos;&quot;", "<>'\""},
        {"&#65;&#x42;&#x10FFFF;", "AB\xF4\x8F\xBF\xBF"},
        {"&#233;", "\xC3\xA9"},
        {"&#0; &#xD800; &#x110000; &#99999999999; &#; &#x; &#X41; &#65 &nbsp; &AMP; & x",
         "&#0; &#xD800; &#x110000; &#99999999999; &#; &#x; &#X41; &#65 &nbsp; &AMP; & x"},
        {"&amp;amp;", "&amp;"},
        {"Energ\xC3\xAD"
         "a",
         "Energ\xC3\xAD"
         "a"},                            // valid UTF-8 stays
        {"Energ\xEDs", "Energ\xC3\xADs"}, // Windows-1252 byte
        {"\x80\x81\x9F\xFF", "\xE2\x82\xAC\xC2\x81\xC5\xB8\xC3\xBF"},
        {"\xC3", "\xC3\x83"},                                             // lead byte at the end
        {"\xE0\x80\x80", "\xC3\xA0\xE2\x82\xAC\xE2\x82\xAC"},             // overlong form
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},                 // surrogate
        {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"}, // above U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"a\r\nb\rc", "a\nbc"},
    };
    for (const Case& lCase : lCases)
        EXPECT_EQ(Decode_Router(std::string("description=\"") + lCase.raw + "\"").Description, lCase.decoded)
            << lCase.raw;
}

// Attribute names ignore case. Booleans give true for "1" or "true" and false for an empty value
// or "0", with presence set either way. Byte fields keep their low byte, so sncop 255 reads as -1
// and mode 256 as 0. Character references are decoded before integer conversion, so "&#49;2" gives
// 12.
TEST(Decoders, IntegerBooleanByteAndEnumerations)
{
    const tyService lService = Decode_Service(
        R"(TYPE="Fiori" canvasapptype="browserwui" client="100" expert="1" reuse="true" wp="" slc="0" )"
        R"(sncop="255" mode="256" trace="&#49;2" uncoff="&#49;" host="h" port="1" filterid="f" scheme="s")",
        "");
    EXPECT_EQ(lService.ServiceType, stFIORI);
    EXPECT_EQ(lService.CanvasAppType, catBrowserWUI);
    EXPECT_EQ(lService.Client, 100);
    EXPECT_TRUE(lService.Expert && lService.hasExpert);
    EXPECT_TRUE(!lService.Reuse && lService.hasReuse);
    EXPECT_TRUE(!lService.WP && lService.hasWP);
    EXPECT_TRUE(!lService.SLC && lService.hasSLC);
    EXPECT_EQ(lService.SNCop, -1);
    EXPECT_EQ(lService.Mode, 0);
    EXPECT_EQ(lService.Trace, 12);
    EXPECT_TRUE(lService.UNCoff);
    // Fields that are never read from the file.
    EXPECT_FALSE(lService.hasHost || lService.hasPort || lService.hasFilterID || lService.hasScheme);
    EXPECT_TRUE(lService.Host.empty() && lService.Port == 0 && lService.Filterid.empty());

    // An unknown type falls back to stSAPGUI and counts as present, while a missing type leaves
    // stNWBC with hasServiceType false.
    EXPECT_EQ(Decode_Service(R"(type="nonsense")", "").ServiceType, stSAPGUI);
    EXPECT_TRUE(Decode_Service(R"(type="nonsense")", "").hasServiceType);
    EXPECT_EQ(Decode_Service(R"(name="x")", "").ServiceType, stNWBC);
    EXPECT_FALSE(Decode_Service(R"(name="x")", "").hasServiceType);
    EXPECT_EQ(Decode_Service(R"(sncop="-1" mode="3")", "").SNCop, -1);
    EXPECT_EQ(Decode_Service(R"(sncop="-1" mode="3")", "").Mode, 3);
}

// A bad integer throws EConvertError that quotes the decoded text: "1&amp;2" is reported as '1&2'.
// A leading blank is still accepted.
TEST(Decoders, BadIntegersFailWithTheirText)
{
    struct Case {
        const char* attributes;
        const char* message;
    };
    const Case lCases[] = {
        {R"(port="")", "'' is not a valid integer value"},
        {R"(port="abc")", "'abc' is not a valid integer value"},
        {R"(port="12 ")", "'12 ' is not a valid integer value"},
        {R"(http_port="1&amp;2")", "'1&2' is not a valid integer value"},
    };
    for (const Case& lCase : lCases) {
        try {
            Decode_MessageServer(lCase.attributes);
            ADD_FAILURE() << lCase.attributes << " decoded";
        } catch (const EConvertError& lError) {
            EXPECT_STREQ(lError.what(), lCase.message);
        }
    }
    EXPECT_EQ(Decode_MessageServer(R"(port=" 12")").Port, 12);
    EXPECT_THROW(Decode_Service(R"(mode="x")", ""), EConvertError);
    EXPECT_THROW(Decode_Include(R"(index="1.5")"), EConvertError);
}

// The memo is stored as it is, surrounding blanks included, unless it is blank after decoding;
// "&#32;" counts as blank. In that case it is stored empty and hasMemo is false.
TEST(Decoders, MemoKeptUnlessBlank)
{
    struct Case {
        const char* memo;
        const char* stored;
        bool hasMemo;
    };
    const Case lCases[] = {
        {"Note", "Note", true}, {"  Note  ", "  Note  ", true},   {"  ", "", false}, {"\t\r\n", "", false},
        {"&#32;", "", false},   {"a&amp;b\r\nc", "a&b\nc", true}, {"", "", false},
    };
    for (const Case& lCase : lCases) {
        const tyService lService = Decode_Service(R"(name="n")", lCase.memo);
        EXPECT_EQ(lService.Memo, lCase.stored) << lCase.memo;
        EXPECT_EQ(lService.hasMemo, lCase.hasMemo) << lCase.memo;
    }
}

// Each decode builds a new record, so the second message server does not inherit routerid from the
// first. An index of "$A" reads as hex 10.
TEST(Decoders, RecordsStartFresh)
{
    const tyMessageServer lFirst = Decode_MessageServer(R"(routerid="r1" port="1" http_port="8000")");
    const tyMessageServer lSecond = Decode_MessageServer(R"(name="b")");
    EXPECT_TRUE(lFirst.hasRouterID && lFirst.hasHttpPort);
    EXPECT_EQ(lFirst.HttpPort, 8000);
    EXPECT_TRUE(lSecond.RouterID.empty());
    EXPECT_FALSE(lSecond.hasRouterID);

    const tyInclude lInclude = Decode_Include(R"(url="file:///x.xml" index="$A" name="n" description="d")");
    EXPECT_EQ(lInclude.Index, 10);
    EXPECT_EQ(lInclude.URL, "file:///x.xml");
    const tyParameter lParameter = Decode_Configuration(R"(Key="k" VALUE="v")");
    EXPECT_EQ(lParameter.Key, "k");
    EXPECT_EQ(lParameter.Value, "v");
    EXPECT_TRUE(lParameter.hasKey && lParameter.hasValue);
}

// Decode_Landscape writes into an existing landscape. It sets only the attributes given, so the
// version and origin from the first call survive the second call, and the Routers list is left
// alone.
TEST(Decoders, LandscapeHeaderKeepsArraysAndMissingFields)
{
    tyLandscape lLandscape;
    lLandscape.Routers.emplace_back();
    Decode_Landscape(R"(generator="g1" version="2" origin="o")", lLandscape);
    Decode_Landscape(R"(generator="g2")", lLandscape);
    EXPECT_EQ(lLandscape.Generator, "g2");
    EXPECT_EQ(lLandscape.Version, 2);
    EXPECT_EQ(lLandscape.Origin, "o");
    EXPECT_FALSE(lLandscape.hasUpdated);
    EXPECT_EQ(lLandscape.Routers.size(), 1u);
}
