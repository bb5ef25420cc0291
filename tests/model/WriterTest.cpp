// The writer: unchanged files come back byte for byte, each kind of change
// touches only its own element, and whatever it writes reads back as it was
// in memory.
#include "model/write/MatchRecords.h"
#include "model/write/SafeFile.h"
#include "model/write/SaveLandscape.h"
#include "model/write/Writer.h"
#include "model/uTools.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// A full file in the form that must come back byte for byte: a byte order mark, CR LF line ends,
// tab indentation, a commented-out record the reader skips (MessageServers[1] is QAS, not the
// second real element after it), an attribute the model does not know (foo), a memo with xml:space
// and a CR LF inside it, a port with a leading zero, attributes in varying order and a
// self-closing container last. Later tests refer to its records by index, such as Services[1] for
// "Web".
const std::string kCrLf =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<Landscape updated=\"2024-06-26T23:09:06Z\" version=\"1\" generator=\"x\">\r\n"
    "\t<!-- <Messageserver uuid=\"c\" name=\"commented\"/> -->\r\n"
    "\t<Workspaces>\r\n\t\t<Workspace uuid=\"w\" name=\"Local\"><Item uuid=\"i\" serviceid=\"s1\"/></Workspace>\r\n"
    "\t</Workspaces>\r\n"
    "\t<Services>\r\n"
    "\t\t<Service type=\"SAPGUI\" uuid=\"s1\" name=\"PRD\" systemid=\"PRD\" foo=\"keep\"/>\r\n"
    "\t\t<Service uuid=\"s2\" name=\"Web\" type=\"URL\" url=\"https://a\"><Memo xml:space=\"preserve\">line 1\r\n"
    "line 2</Memo></Service>\r\n"
    "\t</Services>\r\n"
    "\t<Messageservers>\r\n"
    "\t\t<Messageserver uuid=\"m1\" name=\"PRD\" host=\"h\" port=\"03601\"/>\r\n"
    "\t\t<Messageserver uuid=\"m2\" name=\"QAS\" description=\"Q\"/>\r\n"
    "\t</Messageservers>\r\n"
    "\t<Routers>\r\n\t\t<Router name=\"R\" uuid=\"r1\" router=\"/H/a/S/1/\"/>\r\n\t</Routers>\r\n"
    "\t<Includes>\r\n\t\t<Include url=\"file:///g.xml\" index=\"0\" description=\"SAP Reserved\"/>\r\n\t</Includes>\r\n"
    "\t<Webdispatchers/>\r\n"
    "</Landscape>\r\n";

// Line feeds only, no containers for most repositories, parameters written
// the short way.
const std::string kLf = "<Landscape>\n"
                        "  <Services>\n"
                        "    <Service uuid=\"s1\" name=\"A\"/>\n"
                        "  </Services>\n"
                        "  <Configuration key=\"SystemStatusURL\" value=\"http://s\"/>\n"
                        "</Landscape>\n";

// The whole landscape sits on one line after the declaration, with an empty self-closing
// container, so tests can check that edits add no line breaks.
const std::string kOneLine = "<?xml version=\"1.0\"?>\r\n<Landscape><Messageservers/><Routers><Router uuid=\"r1\" "
                             "name=\"R\"/></Routers></Landscape>\r\n";

// Loads pSource, applies pChange, writes the result against the original text, then checks it with
// ProveRoundTrip, which throws ESaveError when the bytes do not read back as lLandscape. Every
// test that goes through Written thus checks the round trip as well as the bytes.
std::string Written(const std::string& pSource, const std::function<void(tyLandscape&)>& pChange)
{
    tyLandscape lLandscape = LoadLandscapeFromBuffer(pSource);
    pChange(lLandscape);
    std::string lBytes = WriteLandscapeText(pSource, lLandscape);
    ProveRoundTrip(lBytes, lLandscape);
    return lBytes;
}

// pSource with the first pFrom replaced by pTo.
std::string Replaced(std::string pSource, const std::string& pFrom, const std::string& pTo)
{
    // A missing pFrom is reported with its text and the source comes back unchanged, so a wrong
    // expectation fails its comparison instead of producing a mangled string.
    const std::size_t lAt = pSource.find(pFrom);
    EXPECT_NE(lAt, std::string::npos) << pFrom;
    if (lAt != std::string::npos)
        pSource.replace(lAt, pFrom.size(), pTo);
    return pSource;
}

tyMessageServer NewMessageServer()
{
    // Sets each has flag beside its value, since a field whose flag is false is dropped when
    // written (as the systemid case shows). The expected "port=\"3600\"" shows a new record gets
    // the number without the leading zero that m1 has in the file.
    tyMessageServer lServer;
    lServer.UUID = "m3";
    lServer.hasUUID = true;
    lServer.Name = "DEV";
    lServer.hasName = true;
    lServer.Port = 3600;
    lServer.hasPort = true;
    return lServer;
}

tyParameter NewParameter()
{
    // Key and value both need their has flags for the parameter to be written as key="k"
    // value="v".
    tyParameter lParameter;
    lParameter.Key = "k";
    lParameter.hasKey = true;
    lParameter.Value = "v";
    lParameter.hasValue = true;
    return lParameter;
}

// Every source, written with no change, must come back identical, including text the reader cannot
// fully parse.
TEST(Writer, UnchangedFilesComeBackByteForByte)
{
    // Lone CRs end the lines and also separate two attributes inside a tag.
    const std::string kLoneCr = "<Landscape>\r<Routers><Router uuid=\"r\"\rname=\"x\"/></Routers>\r</Landscape>";
    // Never closes its memo or service, ends the root early, and trails a control byte and plain
    // text after it.
    const std::string kBroken = "<Landscape><Services><Service uuid=\"s\" name=\"a\"><Memo>m</Landscape>\x1A trailing";
    for (const std::string& lSource : {kCrLf, kLf, kOneLine, kLoneCr, kBroken})
        EXPECT_EQ(Written(lSource, [](tyLandscape&) {}), lSource);
}

// One edit and the bytes it must produce. source is a reference, so the string it names must
// outlive the case array; expected builds the result from the source text, mostly with Replaced.
struct ChangeCase {
    const char* name;
    const std::string& source;
    std::function<void(tyLandscape&)> change;
    std::function<std::string(const std::string&)> expected;
};

// Each case names one edit and the exact text it must give: only the touched element differs from
// the source.
TEST(Writer, EachChangeTouchesOnlyItsElement)
{
    const ChangeCase kCases[] = {
        {"edit keeps unknown attributes and order", kCrLf,
         [](tyLandscape& l) {
             // The & and the quotes must be escaped as &amp; and &quot; inside the attribute.
             l.Services[0].Name = "Production & \"more\"";
             l.Services[0].Description = "new";
             l.Services[0].hasDescription = true;
             // With hasSystemID false the systemid attribute is dropped, while foo stays in place
             // and the new description is added after the existing attributes.
             l.Services[0].hasSystemID = false;
         },
         [](const std::string& s) {
             // Only the edited service's tail changes; its type, uuid and every other line are
             // untouched.
             return Replaced(s, "name=\"PRD\" systemid=\"PRD\" foo=\"keep\"/>",
                             "name=\"Production &amp; &quot;more&quot;\" foo=\"keep\" description=\"new\"/>");
         }},
        {"edit of a port keeps the others' text", kCrLf, [](tyLandscape& l) { l.MessageServers[1].Name = "QA"; },
         [](const std::string& s) { return Replaced(s, "name=\"QAS\"", "name=\"QA\""); }},
        {"memo changed, kept or removed", kCrLf,
         [](tyLandscape& l) { l.Services[1].Memo = "a </b>\nc"; },
         [](const std::string& s) { return Replaced(s, "line 1\r\nline 2", "a &lt;/b&gt;\r\nc"); }},
        {"memo removed", kCrLf,
         [](tyLandscape& l) {
             // Clearing hasMemo and the text removes the whole Memo element, leaving the start tag
             // of the service directly before </Service>.
             l.Services[1].hasMemo = false;
             l.Services[1].Memo.clear();
         },
         [](const std::string& s) {
             return Replaced(s, "<Memo xml:space=\"preserve\">line 1\r\nline 2</Memo>", "");
         }},
        {"memo added to a self-closing service", kCrLf,
         [](tyLandscape& l) {
             // PRD is self-closing, so a memo forces it open: "/>" becomes ">", then the memo and
             // a new </Service>.
             l.Services[0].Memo = "note";
             l.Services[0].hasMemo = true;
         },
         [](const std::string& s) {
             return Replaced(s, "foo=\"keep\"/>",
                             "foo=\"keep\"><Memo xml:space=\"preserve\">note</Memo></Service>");
         }},
        {"remove takes the line", kCrLf, [](tyLandscape& l) { DeleteMessageServersIndex(l.MessageServers, 0); },
         [](const std::string& s) {
             // A removed record takes its indentation and line end with it, so no blank line
             // remains.
             return Replaced(s, "\t\t<Messageserver uuid=\"m1\" name=\"PRD\" host=\"h\" port=\"03601\"/>\r\n", "");
         }},
        {"insert follows the last sibling", kCrLf,
         [](tyLandscape& l) { l.MessageServers.push_back(NewMessageServer()); },
         [](const std::string& s) {
             // The new server goes after m2, the last sibling, copying its indentation and CR LF;
             // attributes come in the order uuid, name, port, and no host is written since
             // NewMessageServer sets none.
             return Replaced(s, "description=\"Q\"/>\r\n",
                             "description=\"Q\"/>\r\n\t\t<Messageserver uuid=\"m3\" name=\"DEV\" port=\"3600\"/>\r\n");
         }},
        {"copy of a record is new", kCrLf, [](tyLandscape& l) { l.Routers.push_back(l.Routers[0]); },
         [](const std::string& s) {
             // The pushed copy is written anew, in the order uuid, name, router, while the
             // original keeps its element with name before uuid: a copied record does not share
             // its source's bytes.
             return Replaced(s, "router=\"/H/a/S/1/\"/>\r\n",
                             "router=\"/H/a/S/1/\"/>\r\n\t\t<Router uuid=\"r1\" name=\"R\" router=\"/H/a/S/1/\"/>\r\n");
         }},
        {"new container at the end of the root", kCrLf,
         [](tyLandscape& l) { l.Configuration.push_back(NewParameter()); },
         [](const std::string& s) {
             // kCrLf has no Configuration, so a container is added after the last child of the
             // root, at one tab, with its parameter at two.
             return Replaced(s, "\t<Webdispatchers/>\r\n",
                             "\t<Webdispatchers/>\r\n\t<Configuration>\r\n\t\t<Parameter key=\"k\" value=\"v\"/>\r\n"
                             "\t</Configuration>\r\n");
         }},
        {"parameters keep the file's form, LF and spaces", kLf,
         [](tyLandscape& l) {
             // kLf holds its parameter as a bare Configuration element with key and value, so the
             // new one is written in that same form rather than inside a container.
             l.Configuration.push_back(NewParameter());
             // LDAPS has no container in kLf either; one is made with the file's two-space steps
             // and LF ends.
             l.LDAPS.emplace_back().Name = "L";
             l.LDAPS.back().hasName = true;
         },
         [](const std::string& s) {
             return Replaced(s, "value=\"http://s\"/>\n</Landscape>",
                             "value=\"http://s\"/>\n  <Configuration key=\"k\" value=\"v\"/>\n  <LDAPS>\n"
                             "    <LDAP name=\"L\"/>\n  </LDAPS>\n</Landscape>");
         }},
        {"self-closing container opens, one-line file stays one line", kOneLine,
         [](tyLandscape& l) {
             // The self-closing <Messageservers/> is opened to take the new server, all on the
             // same line.
             l.MessageServers.push_back(NewMessageServer());
             // Clearing Routers removes its only element and leaves the container as
             // <Routers></Routers>.
             l.Routers.clear();
         },
         [](const std::string& s) {
             // Two replacements: the container opened around its new child, then the router
             // element cut out.
             return Replaced(Replaced(s, "<Messageservers/>",
                                      "<Messageservers><Messageserver uuid=\"m3\" name=\"DEV\" port=\"3600\"/>"
                                      "</Messageservers>"),
                             "<Router uuid=\"r1\" name=\"R\"/>", "");
         }},
    };
    // Each case goes through Written, so its round trip is checked too; the name labels failures.
    for (const ChangeCase& lCase : kCases)
        EXPECT_EQ(Written(lCase.source, lCase.change), lCase.expected(lCase.source)) << lCase.name;
}

TEST(Writer, ValuesReadBackExactly)
{
    // Values that need escaping or could be lost: markup characters, quotes, both kinds of line
    // end, blanks at either end, tabs, non-ASCII text, and text that already looks like a
    // reference, which must be escaped again to read back literally.
    const std::string kValues[] = {"a & b",        "say \"hi\"",   "<tag> & </tag>", "two\nlines\r\n",
                                   "  leading",    "trailing \t",  "Producción Qualitätssystem",
                                   "tab\there",    "&amp; as text", "&#x41;"};
    for (const std::string& lValue : kValues) {
        // The same value goes into an attribute and into memo text, so both kinds of escaping are
        // checked against one read.
        const std::string lBytes = Written(kCrLf, [&](tyLandscape& l) {
            l.Routers[0].Description = lValue;
            l.Routers[0].hasDescription = true;
            l.Services[1].Memo = "memo: " + lValue;
        });
        // A separate read of the written bytes, beside the one ProveRoundTrip makes inside
        // Written.
        const tyLandscape lRead = LoadLandscapeFromBuffer(lBytes);
        EXPECT_EQ(lRead.Routers[0].Description, lValue);
        EXPECT_EQ(lRead.Services[1].Memo, "memo: " + lValue);
    }
}

// A blank memo cannot be written so that it reads back, and the refusal must say where it is.
TEST(Writer, RefusesWhatCannotReadBack)
{
    tyLandscape lLandscape = LoadLandscapeFromBuffer(kCrLf);
    lLandscape.Services[1].Memo = "   "; // the reader takes a blank memo as none
    // Writing itself succeeds here; the refusal comes from the round-trip check, which finds the
    // memo gone on reading.
    const std::string lBytes = WriteLandscapeText(kCrLf, lLandscape);
    try {
        ProveRoundTrip(lBytes, lLandscape);
        FAIL() << "a blank memo was accepted";
    } catch (const ESaveError& lError) {
        // The message names the container, the record counted from 1 (Services[1] is record 2),
        // its name in quotes and the field.
        EXPECT_NE(std::string(lError.what()).find("Services, record 2 (\"Web\"), field Memo"), std::string::npos)
            << lError.what();
    }
}

TEST(Writer, NewFileIsWrittenTheOwnersWay)
{
    // An empty landscape with only a version and one message server, written with no source text.
    tyLandscape lLandscape;
    lLandscape.Version = 1;
    lLandscape.hasVersion = true;
    lLandscape.MessageServers.push_back(NewMessageServer());
    // The empty source means a new file: the expected bytes have a declaration naming UTF-8, CR LF
    // ends, tab steps and no byte order mark, and the root carries only version because hasVersion
    // is the only root flag set.
    const std::string lBytes = WriteLandscapeText("", lLandscape);
    EXPECT_EQ(lBytes, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Landscape version=\"1\">\r\n"
                      "\t<Messageservers>\r\n\t\t<Messageserver uuid=\"m3\" name=\"DEV\" port=\"3600\"/>\r\n"
                      "\t</Messageservers>\r\n</Landscape>\r\n");
    ProveRoundTrip(lBytes, lLandscape);
}

// Origins are wiped and recovered by MatchOrigins; a reordered and a renamed record must still
// keep their own bytes.
TEST(Writer, MatchingWithoutOriginsKeepsEachRecordsBytes)
{
    const tyLandscape lOriginal = LoadLandscapeFromBuffer(kCrLf);
    tyLandscape lEdited = lOriginal;
    std::swap(lEdited.MessageServers[0], lEdited.MessageServers[1]); // reordered: matched by UUID
    lEdited.Services[0].Name = "P";
    // Origin -1 on every service and message server leaves no record tied to an element, so
    // MatchOrigins must pair them again from their content.
    for (auto& lService : lEdited.Services)
        lService.Origin = -1;
    for (auto& lServer : lEdited.MessageServers)
        lServer.Origin = -1;
    // Gives each edited record the Origin of the original record it matches, which the writer then
    // uses to reuse that element's bytes.
    MatchOrigins(lOriginal, lEdited);
    const std::string lBytes = WriteLandscapeText(kCrLf, lEdited);
    ProveRoundTrip(lBytes, lEdited);
    // The renamed service kept its element, so systemid and the unknown foo survive around the new
    // name.
    EXPECT_NE(lBytes.find("name=\"P\" systemid=\"PRD\" foo=\"keep\""), std::string::npos);
    // The moved message server keeps its own text, port "03601" included.
    EXPECT_NE(lBytes.find("description=\"Q\"/>\r\n\t\t<Messageserver uuid=\"m1\" name=\"PRD\" host=\"h\" port=\"03601\"/>"),
              std::string::npos)
        << lBytes;
}

// A landscape as landscape-write reads it from JSON: every Origin unknown.
void ForgetOrigins(tyLandscape& pLandscape)
{
    // Sets Origin to -1 in each of the six repositories; workspaces and their trees keep theirs.
    const auto lForget = [](auto& pRecords) {
        for (auto& lRecord : pRecords)
            lRecord.Origin = -1;
    };
    lForget(pLandscape.Services);
    lForget(pLandscape.MessageServers);
    lForget(pLandscape.Routers);
    lForget(pLandscape.LDAPS);
    lForget(pLandscape.Includes);
    lForget(pLandscape.Configuration);
}

// Records matched without Origins: an edited record keeps its own element
// (unknown attributes, children, memo text), whether it lost its neighbour,
// was moved or had its UUID changed; a removed record and an unrelated new one
// are never taken for one another.
TEST(Writer, MatchingPairsEditedRecordsWithTheirOwnElements)
{
    // Includes have no UUID, and each carries an unknown extra attribute, so the expected bytes
    // show which element a record was paired with.
    const std::string kIncludes =
        "<Landscape>\n <Includes>\n"
        "  <Include url=\"file:///g1.xml\" index=\"0\" description=\"SAP Reserved\" extra=\"one\"/>\n"
        "  <Include url=\"file:///g2.xml\" index=\"1\" extra=\"two\"/>\n"
        " </Includes>\n</Landscape>\n";
    // Three services alike in type and server, told apart only by name and the unknown k.
    const std::string kNoUUIDs = "<Landscape>\n <Services>\n"
                                 "  <Service type=\"SAPGUI\" name=\"C1\" server=\"h\" k=\"1\"/>\n"
                                 "  <Service type=\"SAPGUI\" name=\"C2\" server=\"h\" k=\"2\"/>\n"
                                 "  <Service type=\"SAPGUI\" name=\"C3\" server=\"h\" k=\"3\"/>\n"
                                 " </Services>\n</Landscape>\n";
    // A service with a UUID, an unknown attribute and an unknown child before its memo, and a
    // parameter with an unknown x: all must follow their record when it is paired.
    const std::string kService =
        "<Landscape>\n <Services>\n"
        "  <Service type=\"SAPGUI\" uuid=\"11111111-1111-4111-8111-111111111111\" name=\"A\" "
        "server=\"h:1\" foreign=\"keep me\"><Custom x=\"1\"/><Memo>m</Memo></Service>\n"
        " </Services>\n <Configuration>\n"
        "  <Parameter key=\"a\" value=\"1\" x=\"keep\"/>\n"
        " </Configuration>\n</Landscape>\n";
    // Two routers share UUID d, so the UUID alone cannot pair them.
    const std::string kShared = "<Landscape>\n <Routers>\n  <Router uuid=\"d\" name=\"first\" x=\"1\"/>\n"
                                "  <Router uuid=\"d\" name=\"second\" x=\"2\"/>\n </Routers>\n</Landscape>\n";
    // Every level of the tree has an unknown y, to show it kept its element.
    const std::string kTreeUUIDs = "<Landscape>\n <Workspaces>\n  <Workspace uuid=\"w\" name=\"L\" y=\"3\">\n"
                                   "   <Node uuid=\"n\" name=\"F\" y=\"1\">\n"
                                   "    <Item uuid=\"i\" serviceid=\"s\" y=\"2\"/>\n"
                                   "   </Node>\n  </Workspace>\n </Workspaces>\n</Landscape>\n";
    const ChangeCase kCases[] = {
        {"removed include and its neighbour edited", kIncludes,
         [](tyLandscape& l) {
             // After the erase g2 comes first and gets a new URL; the expected text keeps g2's
             // index and extra, so it is paired with its own element and not with the removed
             // g1's.
             l.Includes.erase(l.Includes.begin());
             l.Includes[0].URL = "file:///g3.xml";
         },
         [&](const std::string&) {
             return "<Landscape>\n <Includes>\n  <Include url=\"file:///g3.xml\" index=\"1\" "
                    "extra=\"two\"/>\n"
                    " </Includes>\n</Landscape>\n";
         }},
        {"removed service, the last one renamed as the removed one's neighbour", kNoUUIDs,
         [](tyLandscape& l) {
             // The list becomes C2, C3, and C3 then takes the name C2. The expected bytes drop
             // C1's line and rename C3's line with k="3" kept, so the duplicated name does not
             // pull the record onto its neighbour's element.
             l.Services.erase(l.Services.begin());
             l.Services[1].Name = "C2";
         },
         [](const std::string& s) {
             return Replaced(
                 Replaced(s, "  <Service type=\"SAPGUI\" name=\"C1\" server=\"h\" k=\"1\"/>\n", ""),
                 "name=\"C3\"", "name=\"C2\"");
         }},
        {"UUID changed", kService,
         [](tyLandscape& l) { l.Services[0].UUID = "11111111-1111-4111-8111-111111111119"; },
         [](const std::string& s) { return Replaced(s, "111111111111\"", "111111111119\""); }},
        {"UUIDs changed in a workspace tree", kTreeUUIDs,
         [](tyLandscape& l) {
             // All three UUIDs change, yet the expected bytes change only those values and keep
             // each y, so workspace, folder and item each stay paired with their own elements.
             l.Workspaces[0].UUID = "w2";
             l.Workspaces[0].Node[0].UUID = "n2";
             l.Workspaces[0].Node[0].Item[0].UUID = "i2";
         },
         [](const std::string& s) {
             return Replaced(Replaced(Replaced(s, "\"w\"", "\"w2\""), "\"n\"", "\"n2\""), "\"i\"", "\"i2\"");
         }},
        {"includes swapped, one edited", kIncludes,
         [](tyLandscape& l) {
             // After the swap g2 comes first and gains a name: both elements move with their
             // records, and name is appended after extra.
             std::swap(l.Includes[0], l.Includes[1]);
             l.Includes[0].Name = "G2";
             l.Includes[0].hasName = true;
         },
         [](const std::string&) {
             return "<Landscape>\n <Includes>\n"
                    "  <Include url=\"file:///g2.xml\" index=\"1\" extra=\"two\" name=\"G2\"/>\n"
                    "  <Include url=\"file:///g1.xml\" index=\"0\" description=\"SAP Reserved\" "
                    "extra=\"one\"/>\n"
                    " </Includes>\n</Landscape>\n";
         }},
        {"services without UUID swapped, both edited", kNoUUIDs,
         [](tyLandscape& l) {
             // C3 is dropped, C1 and C2 swapped and each given a new server; k="2" and k="1" show
             // both found their own elements in the new order.
             l.Services.pop_back();
             std::swap(l.Services[0], l.Services[1]);
             l.Services[0].Server = "h2";
             l.Services[1].Server = "h1";
         },
         [](const std::string&) {
             return "<Landscape>\n <Services>\n"
                    "  <Service type=\"SAPGUI\" name=\"C2\" server=\"h2\" k=\"2\"/>\n"
                    "  <Service type=\"SAPGUI\" name=\"C1\" server=\"h1\" k=\"1\"/>\n"
                    " </Services>\n</Landscape>\n";
         }},
        {"unrelated service and parameter replace the old ones", kService,
         [](tyLandscape& l) {
             // A default service with a new UUID and name replaces the old one, and the parameter
             // gets both a new key and a new value; the expected bytes hold no foreign attribute,
             // Custom child, memo or x, so neither new record inherits an old element.
             l.Services[0] = tyService();
             l.Services[0].ServiceType = stSAPGUI;
             l.Services[0].hasServiceType = true;
             l.Services[0].UUID = "22222222-2222-4222-8222-222222222222";
             l.Services[0].hasUUID = true;
             l.Services[0].Name = "B";
             l.Services[0].hasName = true;
             l.Configuration[0].Key = "b";
             l.Configuration[0].Value = "2";
         },
         [](const std::string&) {
             return "<Landscape>\n <Services>\n"
                    "  <Service type=\"SAPGUI\" uuid=\"22222222-2222-4222-8222-222222222222\" name=\"B\"/>\n"
                    " </Services>\n <Configuration>\n  <Parameter key=\"b\" value=\"2\"/>\n"
                    " </Configuration>\n</Landscape>\n";
         }},
        {"a UUID still held keeps its other element from a new record", kShared,
         [](tyLandscape& l) {
             // Routers[1] is now "first", and it gets UUID e. "second" still holds d and keeps its
             // element with x="2", while "first" is written anew without x="1": the other element
             // under d is not handed to the record with the new UUID.
             std::swap(l.Routers[0], l.Routers[1]);
             l.Routers[1].UUID = "e";
         },
         [](const std::string&) {
             return "<Landscape>\n <Routers>\n  <Router uuid=\"d\" name=\"second\" x=\"2\"/>\n"
                    "  <Router uuid=\"e\" name=\"first\"/>\n </Routers>\n</Landscape>\n";
         }},
    };
    for (const ChangeCase& lCase : kCases) {
        // Original and edited landscapes come from the same text; the edit is applied and the
        // Origins forgotten and matched again before writing.
        const tyLandscape lOriginal = LoadLandscapeFromBuffer(lCase.source);
        tyLandscape lEdited = lOriginal;
        lCase.change(lEdited);
        ForgetOrigins(lEdited);
        MatchOrigins(lOriginal, lEdited);
        const std::string lBytes = WriteLandscapeText(lCase.source, lEdited);
        // The bytes must match and read back as the edited landscape; the case name labels both
        // checks.
        EXPECT_EQ(lBytes, lCase.expected(lCase.source)) << lCase.name;
        EXPECT_NO_THROW(ProveRoundTrip(lBytes, lEdited)) << lCase.name;
    }

    // Systems of one landscape agree on most settings: a new system that
    // replaces a removed one, under a UUID and a name of its own, does not
    // inherit the removed one's element and the attributes nobody sees.
    const std::string kSystem = "<Landscape>\n <Services>\n  <Service type=\"SAPGUI\" uuid=\"u1\" name=\"PRD\" "
                                "systemid=\"PRD\" server=\"PUBLIC\" sncop=\"-1\" dcpg=\"2\" unread=\"1\"/>\n"
                                " </Services>\n</Landscape>\n";
    const tyLandscape lOriginal = LoadLandscapeFromBuffer(kSystem);
    tyLandscape lEdited = lOriginal;
    // UUID, name and SystemID all change, so only settings such as server stay in common with the
    // old system.
    lEdited.Services[0].UUID = "u2";
    lEdited.Services[0].Name = lEdited.Services[0].SystemID = "QAS";
    ForgetOrigins(lEdited);
    MatchOrigins(lOriginal, lEdited);
    const std::string lBytes = WriteLandscapeText(kSystem, lEdited);
    // The unknown unread attribute would only appear if the old element had been reused.
    EXPECT_EQ(lBytes.find("unread"), std::string::npos) << lBytes;
    // The result still reads as a single service, so the old element was replaced, not kept beside
    // the new one.
    EXPECT_EQ(LoadLandscapeFromBuffer(lBytes).Services.size(), 1u) << lBytes;
}

// Each test gets its own folder under the system temporary directory, named by process id, holding
// kCrLf as the landscape file; TearDown deletes the folder with whatever the save left in it.
class SaveFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        FFolder = std::filesystem::temp_directory_path() / ("writer-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(FFolder);
        FFile = (FFolder / "SAPUILandscape.xml").string();
        // Binary mode writes the CR LF ends unchanged, so the file's bytes equal kCrLf.
        std::ofstream(FFile, std::ios::binary) << kCrLf;
    }
    void TearDown() override { std::filesystem::remove_all(FFolder); }

    std::filesystem::path FFolder;
    std::string FFile;
};

TEST_F(SaveFileTest, SavesWithBackupAndLeavesNoTemporaryFile)
{
    tyLandscape lLandscape = LoadLandscapeFromBuffer(kCrLf);
    lLandscape.Routers[0].Name = "R2";
    // tyBackup::Keep: the previous bytes must land in the .bak file beside it.
    SaveLandscapeFile(FFile, kCrLf, lLandscape, tyBackup::Keep);
    EXPECT_EQ(ReadWholeFile(FFile + ".bak"), kCrLf);
    EXPECT_EQ(LoadLandscape(FFile).Routers[0].Name, "R2");
    // Exactly the file and its backup remain, so no temporary file is left over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder), {}), 2);
}

TEST_F(SaveFileTest, FailedSaveChangesNothing)
{
    // Three saves fail at three stages, the path, the round trip and the XML check, and none may
    // touch the file.
    tyLandscape lLandscape = LoadLandscapeFromBuffer(kCrLf);
    lLandscape.Routers[0].Name = "R2";
    // A path through a file: no folder can be made there, even for root.
    EXPECT_THROW(SaveLandscapeFile(FFile + "/x.xml", kCrLf, lLandscape, tyBackup::Keep), EInOutError);
    // A blank memo fails the round-trip check, which gives ESaveError.
    lLandscape.Services[1].Memo = " ";
    EXPECT_THROW(SaveLandscapeFile(FFile, kCrLf, lLandscape, tyBackup::Keep), ESaveError);
    // Reloading drops the blank memo, so the third save fails on the control character alone.
    lLandscape = LoadLandscapeFromBuffer(kCrLf);
    lLandscape.Routers[0].Name = "R\x01"; // reads back, but is no XML: refused by the writer
    EXPECT_THROW(SaveLandscapeFile(FFile, kCrLf, lLandscape, tyBackup::Keep), ESaveError);
    // The file keeps its old bytes and is the only entry: no backup and no temporary file were
    // left.
    EXPECT_EQ(ReadWholeFile(FFile), kCrLf);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder), {}), 1);
}

} // namespace

namespace {

// A workspace holding a folder with two items, an empty self-closing folder and an item directly
// under it; i2 carries an unknown x.
const std::string kTree = "<Landscape>\r\n\t<Workspaces>\r\n\t\t<Workspace uuid=\"w1\" name=\"Local\">\r\n"
                          "\t\t\t<Node uuid=\"n1\" name=\"F1\">\r\n"
                          "\t\t\t\t<Item uuid=\"i1\" serviceid=\"s1\"/>\r\n"
                          "\t\t\t\t<Item uuid=\"i2\" serviceid=\"s2\" x=\"keep\"/>\r\n"
                          "\t\t\t</Node>\r\n"
                          "\t\t\t<Node uuid=\"n2\" name=\"F2\"/>\r\n"
                          "\t\t\t<Item uuid=\"i3\" serviceid=\"s3\"/>\r\n"
                          "\t\t</Workspace>\r\n\t</Workspaces>\r\n</Landscape>\r\n";

// A folder renamed, items moved between folders and into a new one, and a workspace added; each
// moved item keeps its bytes.
TEST(Writer, TreeEditsStayInTheirElements)
{
    const std::string lBytes = Written(kTree, [](tyLandscape& l) {
        tyWorkspace& w = l.Workspaces[0];
        // Only F1's name attribute changes; its uuid and element stay.
        w.Node[0].Name = "Renamed";
        w.Node[1].Item.push_back(w.Node[0].Item[1]); // moved, with its unknown attribute
        // Removes i2 from F1 after its copy went into F2.
        w.Node[0].Item.pop_back();
        tyNode lNew;
        lNew.Name = "New";
        lNew.hasName = true;
        lNew.Item.push_back(w.Item[0]); // moved into a new folder
        // The new folder has only a name, so it is written with no uuid.
        w.Node.push_back(lNew);
        // Emptying the workspace's own items removes the line of i3, which now lives in the new
        // folder.
        w.Item.clear();
        // A second workspace with just a name is written self-closing after the first.
        l.Workspaces.emplace_back().Name = "Second";
        l.Workspaces.back().hasName = true;
    });
    // F2 was self-closing and is opened to hold i2; the moved items keep their bytes, x included,
    // and the new folder and workspace follow the file's CR LF and tab form.
    EXPECT_EQ(lBytes, "<Landscape>\r\n\t<Workspaces>\r\n\t\t<Workspace uuid=\"w1\" name=\"Local\">\r\n"
                      "\t\t\t<Node uuid=\"n1\" name=\"Renamed\">\r\n"
                      "\t\t\t\t<Item uuid=\"i1\" serviceid=\"s1\"/>\r\n"
                      "\t\t\t</Node>\r\n"
                      "\t\t\t<Node uuid=\"n2\" name=\"F2\">\r\n"
                      "\t\t\t\t<Item uuid=\"i2\" serviceid=\"s2\" x=\"keep\"/>\r\n"
                      "\t\t\t</Node>\r\n"
                      "\t\t\t<Node name=\"New\">\r\n"
                      "\t\t\t\t<Item uuid=\"i3\" serviceid=\"s3\"/>\r\n"
                      "\t\t\t</Node>\r\n"
                      "\t\t</Workspace>\r\n"
                      "\t\t<Workspace name=\"Second\"/>\r\n"
                      "\t</Workspaces>\r\n</Landscape>\r\n");
}

TEST(Writer, RemovedFolderTakesItsSubtree)
{
    // Erasing F1 removes its start tag, both items and its end tag, each with its line; nothing
    // else changes.
    EXPECT_EQ(Written(kTree, [](tyLandscape& l) { l.Workspaces[0].Node.erase(l.Workspaces[0].Node.begin()); }),
              Replaced(kTree,
                       "\t\t\t<Node uuid=\"n1\" name=\"F1\">\r\n\t\t\t\t<Item uuid=\"i1\" serviceid=\"s1\"/>\r\n"
                       "\t\t\t\t<Item uuid=\"i2\" serviceid=\"s2\" x=\"keep\"/>\r\n\t\t\t</Node>\r\n",
                       ""));
}

} // namespace

namespace {

// Carriage returns alone end the lines of some old files: new elements get
// lines of their own and removed ones take theirs, as with line feeds.
TEST(Writer, LoneCarriageReturnsEndLines)
{
    // kLf with every line feed turned into a lone carriage return.
    std::string lCr = kLf;
    std::replace(lCr.begin(), lCr.end(), '\n', '\r');
    const std::string lAdded = Written(lCr, [](tyLandscape& l) {
        // The copy gets a new UUID, Origin -1 so it is not tied to the element of the service it
        // was copied from, and a memo with a line feed.
        l.Services.push_back(l.Services[0]);
        l.Services[1].UUID = "s2";
        l.Services[1].Origin = -1;
        l.Services[1].Memo = "a\nb";
        l.Services[1].hasMemo = true;
        // Adding a router needs a new Routers container, as kLf has none.
        l.Routers.push_back(tyRouter{});
        l.Routers[0].UUID = "r1";
        l.Routers[0].hasUUID = true;
    });
    // A memo breaks its lines with CR LF: the reader drops every CR of such a file.
    EXPECT_EQ(std::count(lAdded.begin(), lAdded.end(), '\n'), 1) << lAdded;
    // The memo's line feed is written as CR LF, which holds the only line feed in the output.
    EXPECT_NE(lAdded.find(">a\r\nb</Memo>"), std::string::npos) << lAdded;
    // The new service starts a line of its own after a CR, with the four-space indent of its
    // sibling.
    EXPECT_NE(lAdded.find("\r    <Service uuid=\"s2\""), std::string::npos) << lAdded;
    // The new container goes at the end of the root, its lines ended by CR.
    EXPECT_NE(lAdded.find("\r  <Routers>\r    <Router uuid=\"r1\"/>\r  </Routers>\r</Landscape>"), std::string::npos)
        << lAdded;
    // Clearing the services removes the element with its CR and leaves the container.
    EXPECT_EQ(Written(lCr, [](tyLandscape& l) { l.Services.clear(); }),
              Replaced(lCr, "    <Service uuid=\"s1\" name=\"A\"/>\r", ""));
}

// Faults found by trying to break the writer, one fixture each.
TEST(Writer, AwkwardFilesAreSavedSoundlyOrRefused)
{
    // A raw ">" inside a value cuts the tag where the reader sees it: an edit
    // there is refused instead of writing the rest of the value as text.
    const std::string kRawGreater = "<Landscape><Routers><Router name=\"R1\" description=\"mac->server\"/>"
                                    "</Routers></Landscape>";
    // Only the name changes, yet the write is refused with ESaveError rather than rewriting the
    // tag.
    tyLandscape lLandscape = LoadLandscapeFromBuffer(kRawGreater);
    lLandscape.Routers[0].Name = "R2";
    EXPECT_THROW(WriteLandscapeText(kRawGreater, lLandscape), ESaveError);

    // A "/>" inside a value of the root is no empty root: a new container is
    // refused rather than written into the value.
    const std::string kSlashInRoot = "<Landscape origin=\"a />b\"><Services/></Landscape>";
    // Adding a router needs a Routers container in the root, whose start tag holds the "/>" inside
    // a value.
    lLandscape = LoadLandscapeFromBuffer(kSlashInRoot);
    lLandscape.Routers.emplace_back().Name = "R1";
    lLandscape.Routers.back().hasName = true;
    EXPECT_THROW(WriteLandscapeText(kSlashInRoot, lLandscape), ESaveError);

    // Attributes in single quotes are not what the reader decodes: an edit
    // is refused, while a removal takes the element whole and a neighbour in
    // double quotes stays editable. Blanks around "=" are fine.
    const std::string kSingleQuotes = "<Landscape><Routers>\n<Router uuid='r1' name='R1' router='/H/a/'/>\n"
                                      "<Router uuid = \"r2\"\tname=\"R2\" />\n</Routers></Landscape>";
    lLandscape = LoadLandscapeFromBuffer(kSingleQuotes);
    lLandscape.Routers[0].Name = "R9";
    lLandscape.Routers[0].hasName = true;
    // Editing the single-quoted element throws EUnsafeElement.
    EXPECT_THROW(WriteLandscapeText(kSingleQuotes, lLandscape), EUnsafeElement);
    // Removing the single-quoted router takes its whole element and line end.
    EXPECT_EQ(Written(kSingleQuotes, [](tyLandscape& l) { l.Routers.erase(l.Routers.begin()); }),
              Replaced(kSingleQuotes, "<Router uuid='r1' name='R1' router='/H/a/'/>\n", ""));
    // The double-quoted neighbour is edited in place; its blanks around "=", the tab and the " />"
    // stay as written.
    EXPECT_EQ(Written(kSingleQuotes, [](tyLandscape& l) { l.Routers[1].Name = "R3"; }),
              Replaced(kSingleQuotes, "name=\"R2\"", "name=\"R3\""));

    // A memo the reader did not see (not the first child) is not doubled;
    // one behind a Memo-like name is no memo.
    const std::string kLateMemo = "<Landscape><Services><Service uuid=\"s1\" name=\"A\"><Extra a=\"1\"/>"
                                  "<memo>m1</memo></Service><Service uuid=\"s2\" name=\"B\"><Memos/></Service>"
                                  "</Services></Landscape>";
    // The lowercase memo after Extra was not read as a memo, so setting one would leave two in the
    // element; the write is refused with EUnsafeElement.
    lLandscape = LoadLandscapeFromBuffer(kLateMemo);
    lLandscape.Services[0].Memo = "new";
    lLandscape.Services[0].hasMemo = true;
    EXPECT_THROW(WriteLandscapeText(kLateMemo, lLandscape), EUnsafeElement);
    // Service B's <Memos/> is not a memo: a new Memo element is put first, before it.
    EXPECT_EQ(Written(kLateMemo,
                      [](tyLandscape& l) {
                          l.Services[1].Memo = "new";
                          l.Services[1].hasMemo = true;
                      }),
              Replaced(kLateMemo, "name=\"B\"><Memos/>", "name=\"B\"><Memo xml:space=\"preserve\">new</Memo><Memos/>"));

    // The root written "<Landscape/>" has no attributes the reader decodes.
    const std::string kEmptyRoot = "<?xml version=\"1.0\"?>\r\n<Landscape/>\r\n";
    lLandscape = LoadLandscapeFromBuffer(kEmptyRoot);
    // Updated is a root attribute, and the self-closing root has none to edit.
    lLandscape.Updated = "2025-01-01T00:00:00Z";
    lLandscape.hasUpdated = true;
    // ADD_FAILURE rather than FAIL lets the remaining checks of this test still run; the refusal
    // message must name the empty root.
    try {
        WriteLandscapeText(kEmptyRoot, lLandscape);
        ADD_FAILURE() << "a header was written into <Landscape/>";
    } catch (const ESaveError& lError) {
        EXPECT_NE(std::string(lError.what()).find("empty <Landscape/>"), std::string::npos) << lError.what();
    }

    // A self-closing memo gets a memo element of its own.
    const std::string kEmptyMemo =
        "<Landscape><Services><Service uuid=\"s1\" name=\"A\"><Memo xml:space=\"preserve\"/></Service></Services>"
        "</Landscape>";
    // The self-closing memo is opened around the new text rather than a second memo added.
    EXPECT_EQ(Written(kEmptyMemo,
                      [](tyLandscape& l) {
                          l.Services[0].Memo = "hello";
                          l.Services[0].hasMemo = true;
                      }),
              Replaced(kEmptyMemo, "<Memo xml:space=\"preserve\"/>", "<Memo xml:space=\"preserve\">hello</Memo>"));

    // A new record without attributes is still read as that element.
    EXPECT_NE(Written(kLf, [](tyLandscape& l) { l.Routers.emplace_back(); }).find("<Router />"), std::string::npos);
}

// Two routers share UUID d; after the first is erased, the second alone has Origin -1 and is
// matched again.
TEST(Writer, SharedUUIDsKeepEachRecordsOwnElement)
{
    const std::string kDuplicates = "<Landscape>\n <Routers>\n  <Router uuid=\"d\" name=\"first\" x=\"1\"/>\n"
                                    "  <Router uuid=\"d\" name=\"second\" x=\"2\"/>\n </Routers>\n</Landscape>\n";
    const tyLandscape lOriginal = LoadLandscapeFromBuffer(kDuplicates);
    tyLandscape lEdited = lOriginal;
    lEdited.Routers.erase(lEdited.Routers.begin());
    lEdited.Routers[0].Origin = -1;
    MatchOrigins(lOriginal, lEdited);
    // Only first's line goes; second keeps its own element with x="2" rather than taking the first
    // one found under d.
    EXPECT_EQ(WriteLandscapeText(kDuplicates, lEdited),
              Replaced(kDuplicates, "  <Router uuid=\"d\" name=\"first\" x=\"1\"/>\n", ""));
}

TEST_F(SaveFileTest, SymbolicLinkStaysAndItsFileIsReplaced)
{
    // A link beside the file points at it, and the save goes through the link's name.
    const std::string lLink = (FFolder / "link.xml").string();
    std::filesystem::create_symlink(FFile, lLink);
    tyLandscape lLandscape = LoadLandscapeFromBuffer(kCrLf);
    lLandscape.Routers[0].Name = "R2";
    // No backup here, so only the link and its target are involved.
    SaveLandscapeFile(lLink, kCrLf, lLandscape, tyBackup::None);
    // The link stays a link, and the file it points at holds the new name.
    EXPECT_TRUE(std::filesystem::is_symlink(lLink));
    EXPECT_EQ(LoadLandscape(FFile).Routers[0].Name, "R2");
}

// The backup holds what the file held, as privately: a link planted at its
// name is replaced, never written through, and the file's permissions carry
// over to the backup and to the saved file.
TEST_F(SaveFileTest, BackupIsAsPrivateAsTheFileAndNeverFollowsALink)
{
    using std::filesystem::perms;
    // A text file under another name, with a link at the backup name pointing to it.
    const std::string lVictim = (FFolder / "victim.txt").string();
    std::ofstream(lVictim) << "keep";
    std::filesystem::create_symlink(lVictim, FFile + ".bak");
    // Owner read and write only, so the test can see whether these permissions carry over.
    std::filesystem::permissions(FFile, perms::owner_read | perms::owner_write);
    tyLandscape lLandscape = LoadLandscapeFromBuffer(kCrLf);
    lLandscape.Routers[0].Name = "R2";
    SaveLandscapeFile(FFile, kCrLf, lLandscape, tyBackup::Keep);
    // The linked file keeps its content, so the backup was not written through the link.
    EXPECT_EQ(ReadWholeFile(lVictim), "keep");
    // The link at the backup name has become a regular file with the previous bytes.
    EXPECT_FALSE(std::filesystem::is_symlink(FFile + ".bak"));
    EXPECT_EQ(ReadWholeFile(FFile + ".bak"), kCrLf);
    // Both the saved file and its backup carry the owner-only permissions.
    for (const std::string& lFile : {FFile, FFile + ".bak"})
        EXPECT_EQ(std::filesystem::status(lFile).permissions(), perms::owner_read | perms::owner_write) << lFile;
}

// An administrator saving someone else's file leaves it theirs.
TEST_F(SaveFileTest, ReplacedFileKeepsItsOwner)
{
    // Changing a file's owner needs effective uid 0, so other runs skip.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a privileged process can give a file to another user";
    constexpr uid_t kNobody = 65534;
    // Hands the file to user and group kNobody before saving.
    ASSERT_EQ(::chown(FFile.c_str(), kNobody, kNobody), 0);
    tyLandscape lLandscape = LoadLandscapeFromBuffer(kCrLf);
    lLandscape.Routers[0].Name = "R2";
    SaveLandscapeFile(FFile, kCrLf, lLandscape, tyBackup::Keep);
    // Both the replaced file and its backup must still belong to kNobody.
    for (const std::string& lFile : {FFile, FFile + ".bak"}) {
        struct stat lStat {};
        ASSERT_EQ(::stat(lFile.c_str(), &lStat), 0);
        EXPECT_EQ(lStat.st_uid, kNobody) << lFile;
        EXPECT_EQ(lStat.st_gid, kNobody) << lFile;
    }
}

// The temporary file beside a long name adds to it; the system's limit is
// the name's own, 255 bytes.
TEST_F(SaveFileTest, LongestNamesCanBeSaved)
{
    // 251 letters and ".xml" make a name of exactly 255 bytes.
    const std::string lLong = (FFolder / (std::string(251, 'L') + ".xml")).string();
    std::ofstream(lLong, std::ios::binary) << kCrLf;
    tyLandscape lLandscape = LoadLandscapeFromBuffer(kCrLf);
    lLandscape.Routers[0].Name = "R2";
    // The save must succeed at that length, and the file reread with the new name.
    SaveLandscapeFile(lLong, kCrLf, lLandscape, tyBackup::None);
    EXPECT_EQ(LoadLandscape(lLong).Routers[0].Name, "R2");
}

} // namespace

namespace {

// A file that already holds a control character XML forbids (as a reference
// the reader takes), and one declared in an encoding other than UTF-8.
const std::string kForbidden =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Landscape>\n <Services>\n"
    "  <Service uuid=\"s1\" name=\"A\"><Memo xml:space=\"preserve\">m</Memo></Service>\n"
    " </Services>\n <Routers>\n"
    "  <Router uuid=\"r1\" name=\"R1\" description=\"bell&#x7;\"/>\n"
    "  <Router uuid=\"r2\" name=\"R2\"/>\n </Routers>\n <Workspaces>\n"
    "  <Workspace name=\"W\"><Node name=\"F\"><Item uuid=\"i1\" serviceid=\"s1\"/></Node>"
    "</Workspace>\n </Workspaces>\n</Landscape>\n";
// Lone CRs end lines and separate two attributes, and the router holds a forbidden character as a
// reference.
const std::string kLoneCrForbidden =
    "<Landscape>\r<Routers><Router uuid=\"r\"\rname=\"x\" description=\"&#x7;\"/></Routers>\r</Landscape>";
// Declares ISO-8859-1 and holds a raw non-ASCII byte in a router name, with CR LF ends.
const std::string kLatin1 =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Landscape>\r\n<Services>\r\n"
    "<Service uuid=\"s1\" name=\"A\"/>\r\n</Services>\r\n<Routers>\r\n"
    "<Router uuid=\"r1\" name=\"M\xfcller\"/>\r\n<Router uuid=\"r2\" name=\"R2\"/>\r\n"
    "</Routers>\r\n</Landscape>\r\n";
// The same file declaring Windows-1252 in single quotes, and below it one declaring utf-8 in lower
// case.
const std::string kWindows1252 = Replaced(kLatin1, "encoding=\"ISO-8859-1\"", "encoding='Windows-1252'");
const std::string kLowerUtf8 = Replaced(kLatin1, "encoding=\"ISO-8859-1\"", "encoding=\"utf-8\"");

// A case expects either written bytes or a refusal; the loop tells them apart by whether refusal
// is empty.
struct TextCase {
    const char* name;
    const std::string& source;
    std::function<void(tyLandscape&)> change;
    std::string expected; // the bytes written, or
    std::string refusal;  // the start of the message of the refused save
};

// Captures index and name by value, so the lambda still holds them after the call returns.
std::function<void(tyLandscape&)> RenameRouter(std::size_t pIndex, std::string pName)
{
    return [=](tyLandscape& l) { l.Routers[pIndex].Name = pName; };
}

// Changed text must hold only characters XML allows and fit the declared encoding, while forbidden
// text already in the file is kept as written.
TEST(Writer, ChangedTextIsWhatXmlAndTheDeclaredEncodingAllow)
{
    // Built with length 3 so the NUL stays in the string; a plain literal would end at it.
    const std::string kNul("n\0l", 3);
    // Refusals name the place: container, record counted from 1, its name in quotes (the new name,
    // control included, when the name itself changed), field and code point. Tree places name the
    // workspace, the folder by name and an item as "an entry"; root fields name the header.
    const TextCase kCases[] = {
        {"forbidden control in a changed value", kForbidden,
         [](tyLandscape& l) {
             // Routers[1] is record 2, named R2.
             l.Routers[1].Description = "x\x1Fy";
             l.Routers[1].hasDescription = true;
         },
         "", "Routers, record 2 (\"R2\"), field Description holds U+001F, a character XML files cannot hold"},
        {"U+0001 in a changed name", kForbidden, RenameRouter(1, "a\x01"), "",
         "Routers, record 2 (\"a\x01\"), field Name holds U+0001"},
        {"U+FFFE in a changed memo", kForbidden, [](tyLandscape& l) { l.Services[0].Memo = "a\xEF\xBF\xBE"; },
         "", "Services, record 1 (\"A\"), field Memo holds U+FFFE"},
        {"NUL in a new record", kForbidden,
         [&](tyLandscape& l) {
             // A new router becomes record 3.
             tyRouter& r = l.Routers.emplace_back();
             r.Name = "N";
             r.Description = kNul;
             r.hasName = r.hasDescription = true;
         },
         "", "Routers, record 3 (\"N\"), field Description holds U+0000"},
        {"forbidden control in a folder", kForbidden,
         [](tyLandscape& l) {
             l.Workspaces[0].Node[0].Description = "\x02";
             l.Workspaces[0].Node[0].hasDescription = true;
         },
         "", "workspace 1 (\"W\"), folder \"F\", field Description holds U+0002"},
        {"forbidden control in an entry", kForbidden,
         [](tyLandscape& l) { l.Workspaces[0].Node[0].Item[0].ServiceID = "s\x03"; }, "",
         "workspace 1 (\"W\"), an entry, field ServiceID holds U+0003"},
        {"forbidden control in the header", kForbidden,
         [](tyLandscape& l) {
             // The landscape's own Origin is a header field, not a record's ordinal.
             l.Origin = "\x04";
             l.hasOrigin = true;
         },
         "", "the landscape's header, field Origin holds U+0004"},
        {"unchanged forbidden value: another record", kForbidden, RenameRouter(1, "R3"),
         Replaced(kForbidden, "name=\"R2\"", "name=\"R3\""), ""},
        {"unchanged forbidden value: same record, kept as written", kForbidden, RenameRouter(0, "R9"),
         Replaced(kForbidden, "name=\"R1\"", "name=\"R9\""), ""},
        {"unchanged forbidden value: tag written anew", kLoneCrForbidden, RenameRouter(0, "y"),
         Replaced(kLoneCrForbidden, "uuid=\"r\"\rname=\"x\"", "uuid=\"r\" name=\"y\""), ""},
        {"ISO-8859-1: a changed value as references", kLatin1, RenameRouter(1, "J\xC3\xB6rg"),
         Replaced(kLatin1, "name=\"R2\"", "name=\"J&#xF6;rg\""), ""},
        {"ISO-8859-1: a new memo and a new record as references", kLatin1,
         [](tyLandscape& l) {
             // The declared encoding is not UTF-8, so the memo's non-ASCII text becomes character
             // references and its line feed CR LF, and the new router's name a reference too.
             l.Services[0].Memo = "\xE2\x82\xAC 5\n\xF0\x9F\x98\x80";
             l.Services[0].hasMemo = true;
             l.Routers.emplace_back().Name = "\xCE\xA9";
             l.Routers.back().hasName = true;
         },
         Replaced(
             Replaced(kLatin1, "name=\"A\"/>",
                      "name=\"A\"><Memo xml:space=\"preserve\">&#x20AC; 5\r\n&#x1F600;</Memo></Service>"),
             "name=\"R2\"/>\r\n", "name=\"R2\"/>\r\n<Router name=\"&#x3A9;\"/>\r\n"),
         ""},
        {"Windows-1252 in single quotes", kWindows1252, RenameRouter(1, "J\xC3\xB6rg"),
         Replaced(kWindows1252, "name=\"R2\"", "name=\"J&#xF6;rg\""), ""},
        {"utf-8 in lower case stays UTF-8", kLowerUtf8, RenameRouter(1, "J\xC3\xB6rg"),
         Replaced(kLowerUtf8, "name=\"R2\"", "name=\"J\xC3\xB6rg\""), ""},
        {"no declaration stays UTF-8", kLf, [](tyLandscape& l) { l.Services[0].Name = "J\xC3\xB6rg"; },
         Replaced(kLf, "name=\"A\"", "name=\"J\xC3\xB6rg\""), ""},
    };
    // Cases without a refusal go through Written, which also checks the round trip.
    for (const TextCase& lCase : kCases) {
        if (lCase.refusal.empty()) {
            EXPECT_EQ(Written(lCase.source, lCase.change), lCase.expected) << lCase.name;
            continue;
        }
        // Cases with a refusal call the writer directly and expect ESaveError.
        tyLandscape lLandscape = LoadLandscapeFromBuffer(lCase.source);
        lCase.change(lLandscape);
        try {
            WriteLandscapeText(lCase.source, lLandscape);
            // ADD_FAILURE lets the loop go on to the remaining cases.
            ADD_FAILURE() << lCase.name << ": saved";
        } catch (const ESaveError& lError) {
            // The message must start with the expected text; a longer tail is allowed.
            EXPECT_TRUE(std::string(lError.what()).starts_with(lCase.refusal))
                << lCase.name << ": " << lError.what();
        }
    }

    // A new file is UTF-8.
    tyLandscape lNew;
    // A landscape without source text is written as UTF-8, so the name stays raw bytes rather than
    // references.
    lNew.Routers.emplace_back().Name = "J\xC3\xB6rg";
    lNew.Routers.back().hasName = true;
    EXPECT_NE(WriteLandscapeText("", lNew).find("<Router name=\"J\xC3\xB6rg\"/>"), std::string::npos);
}

} // namespace
