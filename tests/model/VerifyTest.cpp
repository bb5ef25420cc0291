// Verification rules: one small change of a clean landscape per rule that
// must raise the rule's finding, and a clean twin that must not; then the
// order of the findings and how workspace records are named.
#include "model/verify/Verify.h"
#include "model/verify/VerifyIndex.h"
#include "model/uTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace {

// One UUID per record of Clean(). kRouter holds lowercase letters, so Upper(kRouter) is the same
// UUID in other letter case. kNobody belongs to no record, so any reference to it dangles.
const std::string kMs = "11111111-1111-4111-8111-111111111111";
const std::string kRouter = "2222abcd-2222-4222-8222-222222222222";
const std::string kLdap = "33333333-3333-4333-8333-333333333333";
const std::string kGui = "44444444-4444-4444-8444-444444444441";
const std::string kWeb = "44444444-4444-4444-8444-444444444442";
const std::string kLink = "44444444-4444-4444-8444-444444444443";
const std::string kWorkspace = "55555555-5555-4555-8555-555555555551";
const std::string kNode = "55555555-5555-4555-8555-555555555552";
const std::string kItem = "55555555-5555-4555-8555-555555555553";
const std::string kNobody = "66666666-6666-4666-8666-666666666666";

// Sets a string field and its presence flag together. The records keep value and flag apart, and
// several cases clear only the flag, or only the value, to reach the absent or empty case.
template <class T> void Set(std::string& pField, bool& pFlag, T pValue)
{
    pField = pValue;
    pFlag = true;
}

// Marks the type, UUID and name as present. Every other field keeps its default, so each service
// sets only the references it needs.
tyService Service(tyServiceType pType, const std::string& pUUID, const std::string& pName)
{
    tyService s;
    s.ServiceType = pType;
    s.hasServiceType = true;
    Set(s.UUID, s.hasUUID, pUUID);
    Set(s.Name, s.hasName, pName);
    return s;
}

tyItem Item(const std::string& pUUID, const std::string& pService)
{
    tyItem i;
    Set(i.UUID, i.hasUUID, pUUID);
    Set(i.ServiceID, i.hasServiceID, pService);
    return i;
}

// Also marks Index as present, because the duplicate-include-index case compares these indexes
// between rows.
tyInclude Include(const std::string& pURL, std::int32_t pIndex)
{
    tyInclude i;
    Set(i.URL, i.hasURL, pURL);
    i.Index = pIndex;
    i.hasIndex = true;
    return i;
}

tyParameter Parameter(const std::string& pKey, const std::string& pValue)
{
    tyParameter p;
    Set(p.Key, p.hasKey, pKey);
    Set(p.Value, p.hasValue, pValue);
    return p;
}

// Every kind of record once, every reference resolved, no include: no finding.
tyLandscape Clean()
{
    // Each reference points at a record of the expected kind. The message server names the router
    // and the LDAP entry, and the SAPGUI service names the message server and the router. The NWBC
    // service names the SAPGUI one through sapguiid, the reference service names it through link,
    // and the item in Finance names it too. The LDAP entry's only referrer is the message server.
    tyLandscape l;
    tyMessageServer m;
    Set(m.UUID, m.hasUUID, kMs);
    Set(m.Name, m.hasName, "PRD");
    Set(m.Host, m.hasHost, "prdms.example.com");
    m.Port = 3600;
    m.hasPort = true;
    Set(m.RouterID, m.hasRouterID, kRouter);
    Set(m.LdapID, m.hasLdapID, kLdap);
    l.MessageServers.push_back(m);

    tyRouter r;
    Set(r.UUID, r.hasUUID, kRouter);
    Set(r.Name, r.hasName, "R1");
    Set(r.Router, r.hasRouter, "/H/saprouter/S/3299/");
    l.Routers.push_back(r);

    tyLDAP d;
    Set(d.UUID, d.hasUUID, kLdap);
    Set(d.Name, d.hasName, "Corporate");
    Set(d.Server, d.hasServer, "ldap.example.com");
    l.LDAPS.push_back(d);

    // Server "PUBLIC" and the msid both give this service somewhere to connect. The
    // sapgui-without-server twin drops only the server and must stay silent, since the msid still
    // resolves.
    tyService gui = Service(stSAPGUI, kGui, "PRD 100");
    Set(gui.MSID, gui.hasMSID, kMs);
    Set(gui.Server, gui.hasServer, "PUBLIC");
    Set(gui.RouterID, gui.hasRouterID, kRouter);
    l.Services.push_back(gui);
    tyService web = Service(stNWBC, kWeb, "PRD web");
    Set(web.SAPGuiID, web.hasSAPGuiID, kGui);
    l.Services.push_back(web);
    tyService link = Service(stReference, kLink, "PRD shortcut");
    Set(link.Link, link.hasLink, kGui);
    l.Services.push_back(link);

    // A single parameter, so each parameter that a case pushes lands in Configuration, row 2.
    l.Configuration.push_back(Parameter("SystemStatusURL", "https://status.example.com"));

    tyWorkspace w;
    Set(w.UUID, w.hasUUID, kWorkspace);
    Set(w.Name, w.hasName, "Local");
    tyNode n;
    Set(n.UUID, n.hasUUID, kNode);
    Set(n.Name, n.hasName, "Finance");
    n.Item.push_back(Item(kItem, kGui));
    w.Node.push_back(n);
    l.Workspaces.push_back(w);
    return l;
}

// Uppercases each char through std::toupper. Used to spell a UUID in other letter case, as with
// kRouter, whose lowercase letters change.
std::string Upper(std::string pText)
{
    std::transform(pText.begin(), pText.end(), pText.begin(), [](char c) { return char(std::toupper(c)); });
    return pText;
}

using Change = std::function<void(tyLandscape&)>;

// Where is the place text the finding must carry. A null Sentence means only the kind, place and
// severity are checked.
struct RuleCase {
    const char* Kind;
    Change Fault;      // must raise Kind at Where with Sentence
    Change CleanTwin;  // a close variant that must not raise Kind
    const char* Where;
    const char* Sentence;
};

const RuleCase kCases[] = {
    {"duplicate-uuid",
     [](tyLandscape& l) {
         // The copy at row 2 keeps kRouter, while row 1 and both its referrers switch to the
         // uppercase spelling, so references still resolve. The finding quotes row 2's lowercase
         // UUID against row 1, so a UUID differing only in letter case is a duplicate.
         l.Routers.push_back(l.Routers[0]);
         l.Routers[0].UUID = l.MessageServers[0].RouterID = l.Services[0].RouterID = Upper(kRouter);
     },
     [](tyLandscape& l) {
         // The copy gets kNobody, so two routers named R1 with distinct UUIDs raise no
         // duplicate-uuid.
         l.Routers.push_back(l.Routers[0]);
         l.Routers[1].UUID = kNobody;
     },
     "Routers, row 2",
     "UUID \"2222abcd-2222-4222-8222-222222222222\" is already used by router \"R1\" (Routers, row 1)"},
    {"duplicate-uuid",
     [](tyLandscape& l) { l.Workspaces[0].Node[0].Item.push_back(Item(kItem, kWeb)); },
     [](tyLandscape& l) { l.Workspaces[0].Node[0].Item.push_back(Item(kNobody, kWeb)); },
     "Workspaces, Local > Finance > item 2",
     "UUID \"55555555-5555-4555-8555-555555555553\" is already used by workspace item (Workspaces, Local > "
     "Finance > item 1)"},
    {"missing-uuid", [](tyLandscape& l) { l.Services[1].hasUUID = false; },
     [](tyLandscape& l) { l.Services[1].UUID = kNobody; }, "Services, row 2",
     "Service \"PRD web\" has no UUID"},
    {"missing-uuid", [](tyLandscape& l) { l.LDAPS[0].UUID = "  "; }, [](tyLandscape&) {}, "LDAP, row 1",
     "LDAP entry \"Corporate\" has no UUID"},
    {"malformed-uuid",
     [](tyLandscape& l) {
         // 35 characters in all, because the last group has 11 digits. LdapID changes with it so
         // that no dangling reference is raised instead. The twin's uppercase kNobody is well
         // formed.
         l.LDAPS[0].UUID = l.MessageServers[0].LdapID = "eeeeeeee-eeee-eeee-eeee-eeeeeeeeeee";
     },
     [](tyLandscape& l) { l.LDAPS[0].UUID = l.MessageServers[0].LdapID = Upper(kNobody); }, "LDAP, row 1",
     "UUID \"eeeeeeee-eeee-eeee-eeee-eeeeeeeeeee\" is not 36 characters of hexadecimal digits in groups of "
     "8-4-4-4-12"},
    {"malformed-uuid", [](tyLandscape& l) { l.Workspaces[0].UUID = "{" + kWorkspace + "}"; },
     [](tyLandscape&) {}, "Workspaces, Local", nullptr},
    {"dangling-reference", [](tyLandscape& l) { l.Services[0].MSID = kNobody; },
     [](tyLandscape& l) {
         // The same dangling msid must not be a dangling-reference once an include exists. The
         // unresolved-reference case below shows an item's reference with an include becoming that
         // warning instead.
         l.Services[0].MSID = kNobody;
         l.Includes.push_back(Include("file:///srv/global.xml", 0));
     },
     "Services, row 1", "msid \"66666666-6666-4666-8666-666666666666\" names no message server in this file"},
    {"dangling-reference", [](tyLandscape& l) { l.Workspaces[0].Node[0].Item[0].ServiceID = kNobody; },
     [](tyLandscape& l) { l.Workspaces[0].Node[0].Item[0].ServiceID = ""; },
     "Workspaces, Local > Finance > item 1", nullptr},
    {"dangling-reference", [](tyLandscape& l) { l.MessageServers[0].LdapID = kNobody; }, [](tyLandscape&) {},
     "Message Servers, row 1", "ldapid \"66666666-6666-4666-8666-666666666666\" names no LDAP entry in this file"},
    {"unresolved-reference",
     [](tyLandscape& l) {
         // The same item reference as the earlier dangling case, but with an include present. The
         // twin, which has no include, must not raise unresolved-reference.
         l.Workspaces[0].Node[0].Item[0].ServiceID = kNobody;
         l.Includes.push_back(Include("file:///srv/global.xml", 0));
     },
     [](tyLandscape& l) { l.Workspaces[0].Node[0].Item[0].ServiceID = kNobody; },
     "Workspaces, Local > Finance > item 1",
     "serviceid \"66666666-6666-4666-8666-666666666666\" names no service in this file; it may be in an included "
     "file"},
    {"wrong-kind-reference", [](tyLandscape& l) { l.Services[0].MSID = kRouter; }, [](tyLandscape&) {},
     "Services, row 1",
     "msid \"2222abcd-2222-4222-8222-222222222222\" names router \"R1\" (Routers, row 1), not a message server"},
    {"reference-letter-case", [](tyLandscape& l) { l.Services[0].RouterID = Upper(kRouter); },
     [](tyLandscape&) {}, "Services, row 1",
     "routerid \"2222ABCD-2222-4222-8222-222222222222\" matches the UUID of router \"R1\" (Routers, row 1) only in "
     "other letter case"},
    {"sapguiid-not-sapgui", [](tyLandscape& l) { l.Services[1].SAPGuiID = kLink; }, [](tyLandscape&) {},
     "Services, row 2",
     "sapguiid \"44444444-4444-4444-8444-444444444443\" names service \"PRD shortcut\" (Services, row 3), which is "
     "of type Reference, not SAPGUI"},
    {"sapgui-without-server",
     [](tyLandscape& l) {
         // No server and an empty msid leave nothing to connect to. The twin keeps the msid and is
         // spared.
         l.Services[0].hasServer = false;
         l.Services[0].MSID = "";
     },
     [](tyLandscape& l) { l.Services[0].hasServer = false; }, "Services, row 1",
     "SAPGUI service \"PRD 100\" has neither a server nor a message server (msid) to connect to"},
    {"service-without-name", [](tyLandscape& l) { l.Services[2].Name = " "; },
     [](tyLandscape& l) { l.Services[2].Name = "x"; }, "Services, row 3", "The service has no name"},
    {"incomplete-message-server", [](tyLandscape& l) { l.MessageServers[0].hasHost = false; },
     [](tyLandscape& l) { l.MessageServers[0].Port = 0; }, "Message Servers, row 1",
     "Message server \"PRD\" has no host"},
    {"incomplete-message-server",
     [](tyLandscape& l) {
         // An empty host counts as no host here, and both gaps merge into one sentence. The first
         // incomplete case's twin shows that port 0 alone raises no incomplete-message-server.
         l.MessageServers[0].Host = "";
         l.MessageServers[0].hasPort = false;
     },
     [](tyLandscape&) {}, "Message Servers, row 1", "Message server \"PRD\" has no host and no port"},
    {"port-out-of-range", [](tyLandscape& l) { l.MessageServers[0].Port = 70000; },
     [](tyLandscape& l) { l.MessageServers[0].Port = 65535; }, "Message Servers, row 1",
     "Port 70000 of message server \"PRD\" is not between 1 and 65535"},
    {"duplicate-message-server-name",
     [](tyLandscape& l) {
         // The copy gets a new UUID, so only the name clashes; the finding sits on row 2 and cites
         // row 1. The twin renames the copy "prd2".
         l.MessageServers.push_back(l.MessageServers[0]);
         l.MessageServers[1].UUID = kNobody;
     },
     [](tyLandscape& l) {
         l.MessageServers.push_back(l.MessageServers[0]);
         l.MessageServers[1].UUID = kNobody;
         l.MessageServers[1].Name = "prd2";
     },
     "Message Servers, row 2", "Name \"PRD\" is also the name of the message server in Message Servers, row 1"},
    {"unused-record", [](tyLandscape& l) { l.MessageServers[0].hasLdapID = false; }, [](tyLandscape&) {},
     "LDAP, row 1", "Nothing in this file refers to LDAP entry \"Corporate\""},
    {"router-without-route", [](tyLandscape& l) { l.Routers[0].Router = " "; },
     [](tyLandscape& l) { l.Routers[0].Router = "/H/x/"; }, "Routers, row 1", "Router \"R1\" has no route string"},
    {"ldap-without-server", [](tyLandscape& l) { l.LDAPS[0].hasServer = false; }, [](tyLandscape&) {},
     "LDAP, row 1", "LDAP entry \"Corporate\" has no server"},
    {"parameter-without-key", [](tyLandscape& l) { l.Configuration.push_back(Parameter("", "1")); },
     [](tyLandscape& l) { l.Configuration.push_back(Parameter("SingleSystemStatusURL", "")); },
     "Configuration, row 2", "The parameter has no key"},
    {"duplicate-parameter", [](tyLandscape& l) { l.Configuration.push_back(Parameter("SystemStatusURL", "x")); },
     [](tyLandscape& l) { l.Configuration.push_back(Parameter("SingleSystemStatusURL", "x")); },
     "Configuration, row 2", "Key \"SystemStatusURL\" is also set in Configuration, row 1"},
    {"include-without-url",
     [](tyLandscape& l) {
         // The URL's flag is cleared as well as its value. The twin's file: URL with a drive
         // letter is accepted.
         l.Includes.push_back(Include("", 0));
         l.Includes[0].hasURL = false;
     },
     [](tyLandscape& l) { l.Includes.push_back(Include("file:///C:/Users/a/SAPUILandscapeGlobal.xml", 0)); },
     "Include, row 1", "The include has no URL"},
    {"include-url-scheme", [](tyLandscape& l) { l.Includes.push_back(Include("ftp://example.com/global.xml", 0)); },
     [](tyLandscape& l) {
         // The scheme matches in any letter case, and a Windows path and a relative path are both
         // accepted as paths.
         l.Includes.push_back(Include("HTTPS://example.com/global.xml", 0));
         l.Includes.push_back(Include("C:\\SAP\\global.xml", 1));
         l.Includes.push_back(Include("../global/SAPUILandscapeGlobal.xml", 2));
     },
     "Include, row 1", "URL \"ftp://example.com/global.xml\" is not a file:, http:// or https:// URL nor a path"},
    {"duplicate-include-index",
     [](tyLandscape& l) {
         // Both includes use index 0, so the finding lands on the later row and cites the earlier
         // one. The twin gives them 0 and 1.
         l.Includes.push_back(Include("file:///a.xml", 0));
         l.Includes.push_back(Include("file:///b.xml", 0));
     },
     [](tyLandscape& l) {
         l.Includes.push_back(Include("file:///a.xml", 0));
         l.Includes.push_back(Include("file:///b.xml", 1));
     },
     "Include, row 2", "Index 0 is also the index of the include in Include, row 1"},
};

// Returns the first finding of that kind at that place, or null. The pointer points into pFindings
// and is valid only while that vector lives.
const tyFinding* FindKind(const std::vector<tyFinding>& pFindings, std::string_view pKind, std::string_view pWhere)
{
    for (const tyFinding& f : pFindings)
        if (f.Kind == pKind && f.Where == pWhere)
            return &f;
    return nullptr;
}

// Checks the kind at any place, so a twin fails if it raises the kind anywhere, not only at the
// fault's row.
bool HasKind(const std::vector<tyFinding>& pFindings, std::string_view pKind)
{
    return std::any_of(pFindings.begin(), pFindings.end(), [&](const tyFinding& f) { return f.Kind == pKind; });
}

// Looks the kind up in VerificationRules(). An unknown kind fails the test, and Error is returned
// only so the caller gets a value.
tySeverity SeverityOfRule(std::string_view pKind)
{
    for (const tyRuleInfo& r : VerificationRules())
        if (r.Kind == pKind)
            return r.Severity;
    ADD_FAILURE() << "no rule " << pKind;
    return tySeverity::Error;
}

// One line per finding, as "severity | kind | where | sentence". It serves both as failure output
// and as the exact expected text in the order tests.
std::string Listing(const std::vector<tyFinding>& pFindings)
{
    std::string lText;
    for (const tyFinding& f : pFindings)
        lText.append(SeverityText(f.Severity)).append(" | ").append(f.Kind).append(" | ").append(f.Where).append(
            " | ").append(f.Sentence).append("\n");
    return lText;
}

} // namespace

TEST(Verify, CleanLandscapeHasNoFinding)
{
    // Compared as a listing, so that any finding is printed on failure. An empty landscape must
    // give none either.
    EXPECT_EQ(Listing(VerifyLandscape(Clean())), "");
    EXPECT_TRUE(VerifyLandscape(tyLandscape()).empty());
}

TEST(Verify, EachRuleFindsItsFaultAndSparesItsTwin)
{
    // Each case starts from a fresh Clean(), so faults never pile up. The fault must raise its
    // kind at exactly Where, with the severity the rule registers.
    for (const RuleCase& c : kCases) {
        SCOPED_TRACE(std::string(c.Kind) + " at " + c.Where);
        tyLandscape lFaulty = Clean();
        c.Fault(lFaulty);
        const std::vector<tyFinding> lFindings = VerifyLandscape(lFaulty);
        const tyFinding* lFound = FindKind(lFindings, c.Kind, c.Where);
        ASSERT_NE(lFound, nullptr) << Listing(lFindings);
        EXPECT_EQ(lFound->Severity, SeverityOfRule(c.Kind));
        if (c.Sentence) {
            EXPECT_EQ(lFound->Sentence, c.Sentence);
        }

        tyLandscape lTwin = Clean();
        c.CleanTwin(lTwin);
        const std::vector<tyFinding> lTwinFindings = VerifyLandscape(lTwin);
        EXPECT_FALSE(HasKind(lTwinFindings, c.Kind)) << Listing(lTwinFindings);
    }
}

TEST(Verify, EveryRuleHasACase)
{
    // The rules across files need files on disk: IncludesTest.cpp has their cases.
    std::set<std::string_view> lCovered{"uuid-in-two-files", "include-not-read", "include-loop"};
    // The kinds of all cases, plus three rules across files, must cover every registered rule, so
    // a rule added without a case fails here.
    for (const RuleCase& c : kCases)
        lCovered.insert(c.Kind);
    for (const tyRuleInfo& r : VerificationRules())
        EXPECT_TRUE(lCovered.count(r.Kind)) << "no case for rule " << r.Kind;
}

// Every letter counts alike in either case, and nothing else is folded:
// "@[`{" are the neighbours of the letters.
TEST(Verify, UuidShape)
{
    using namespace std::string_literals;
    // The NUL case is written as two literals so that \0 is not read together with the following
    // digits as one octal escape. With the s suffix it stays 36 bytes with the zero inside. The
    // \xC3 case is 36 bytes ending in a byte beyond ASCII.
    const struct {
        std::string uuid;
        bool wellFormed;
    } kCases[] = {
        {"0123abcd-ef01-4567-89AB-CDEF01234567", true},
        {"0123abcd-ef01-4567-89ab-cdef0123456g", false}, // not a hex digit
        {"0123abcd-ef01-4567-89ab-cdef0123456", false},  // one short
        {"0123abcdef01-4567-89ab-cdef0123456-7", false}, // a dash moved
        {"0123abcd0ef0104567089ab0cdef01234567", false}, // digits for dashes
        {"0123abcd-ef01-4567-89ab-cdef0123\0" "567"s, false},
        {"0123abcd-ef01-4567-89ab-cdef0123456\xC3", false},
    };
    for (const auto& lCase : kCases)
        EXPECT_EQ(IsWellFormedUuid(lCase.uuid), lCase.wellFormed) << lCase.uuid;
}

TEST(Verify, LetterCaseIsIgnoredForLettersOnly)
{
    // Counts the duplicate-uuid findings between two URL services whose UUIDs are pA and pB.
    const auto lDuplicates = [](const std::string& pA, const std::string& pB) {
        tyLandscape l;
        l.Services = {Service(stURL, pA, "a"), Service(stURL, pB, "b")};
        const std::vector<tyFinding> lFindings = VerifyLandscape(l);
        return std::count_if(lFindings.begin(), lFindings.end(),
                             [](const tyFinding& f) { return f.Kind == "duplicate-uuid"; });
    };
    // The whole alphabet in both cases, the neighbour characters and the two-byte letter match
    // once letters are folded: one finding.
    EXPECT_EQ(lDuplicates("ABCDEFGHIJKLMNOPQRSTUVWXYZ-@[`{\xC3\x84", "abcdefghijklmnopqrstuvwxyz-@[`{\xC3\x84"), 1);
    // "@" and "`", like "[" and "{", differ by the same bit as upper and lower letters, yet are
    // not folded.
    EXPECT_EQ(lDuplicates("x@", "x`"), 0);
    EXPECT_EQ(lDuplicates("x[", "x{"), 0);
    EXPECT_EQ(lDuplicates("\xC3\x84", "\xC3\xA4"), 0); // letters beyond ASCII are left as they are
}

// Errors before warnings; within each, repositories in page order, records
// in file order, and a record's findings in rule order.
TEST(Verify, ErrorsFirstThenWarningsEachInFileOrder)
{
    tyLandscape l = Clean();
    l.Includes.push_back(Include("ftp://example.com/global.xml", 0)); // warning; references may live elsewhere
    l.Routers[0].hasRouter = false;                                    // error, Routers row 1
    l.Services[2].Link = kNobody;                                      // warning, Services row 3
    l.Services[0].RouterID = kMs;                                      // error, Services row 1
    l.Services[0].hasName = false;                                     // warning, Services row 1
    l.MessageServers[0].Port = -1;                                     // error, Message Servers row 1
    l.Workspaces[0].Node[0].Item[0].hasUUID = false;                   // error, the item

    // Errors run Workspaces, Services, Message Servers, then Routers, and warnings follow in the
    // same order with Include last. The dangling link becomes unresolved-reference because an
    // include exists, even one whose scheme draws a warning.
    EXPECT_EQ(Listing(VerifyLandscape(l)),
              "error | missing-uuid | Workspaces, Local > Finance > item 1 | Workspace item has no UUID\n"
              "error | wrong-kind-reference | Services, row 1 | routerid \"" + kMs +
                  "\" names message server \"PRD\" (Message Servers, row 1), not a router\n"
              "error | port-out-of-range | Message Servers, row 1 | Port -1 of message server \"PRD\" is not "
              "between 1 and 65535\n"
              "error | router-without-route | Routers, row 1 | Router \"R1\" has no route string\n"
              "warning | service-without-name | Services, row 1 | The service has no name\n"
              "warning | unresolved-reference | Services, row 3 | link \"" + kNobody +
                  "\" names no service in this file; it may be in an included file\n"
              "warning | include-url-scheme | Include, row 1 | URL \"ftp://example.com/global.xml\" is not a "
              "file:, http:// or https:// URL nor a path\n");
}

// A finding in a workspace tree carries the way down to its record.
TEST(Verify, WorkspaceFindingsCarryTheirPath)
{
    // A folder with no name nested under Finance holds a well-formed item and one with an empty
    // UUID. A second workspace has no UUID.
    tyLandscape l = Clean();
    tyNode lInner;
    Set(lInner.UUID, lInner.hasUUID, "55555555-5555-4555-8555-55555555555a");
    lInner.Item.push_back(Item("55555555-5555-4555-8555-55555555555b", kWeb));
    lInner.Item.push_back(Item("", kWeb));
    l.Workspaces[0].Node[0].Node.push_back(lInner);
    tyWorkspace lSecond;
    lSecond.hasUUID = false;
    l.Workspaces.push_back(lSecond);

    const std::vector<tyFinding> lFindings = VerifyLandscape(l);
    // Exactly two findings are expected: an empty UUID counts as missing, and the unnamed folder
    // shows as "(no name)" in the path.
    ASSERT_EQ(lFindings.size(), 2u) << Listing(lFindings);
    EXPECT_EQ(lFindings[0].Kind, "missing-uuid");
    EXPECT_EQ(lFindings[0].Where, "Workspaces, Local > Finance > (no name) > item 2");
    // Index is the workspace row and NodePath holds the folder indexes from the workspace down,
    // Finance 0 then the inner one 0. Item is 0-based while Where counts from 1. A finding on the
    // workspace itself has an empty path and Item -1.
    EXPECT_EQ(lFindings[0].Index, 0);
    EXPECT_EQ(lFindings[0].NodePath, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(lFindings[0].Item, 1);
    EXPECT_EQ(lFindings[1].Where, "Workspaces, (no name)");
    EXPECT_EQ(lFindings[1].Sentence, "Workspace has no UUID");
    EXPECT_EQ(lFindings[1].Index, 1);
    EXPECT_TRUE(lFindings[1].NodePath.empty());
    EXPECT_EQ(lFindings[1].Item, -1);
}

// The verification works on what the reader makes of a file.
TEST(Verify, ReadFileWithLdapEntries)
{
    // Both LDAP entries share kLdap, so row 2 is a duplicate. Nothing refers to the message
    // server, which draws only a warning.
    const tyLandscape l = LoadLandscapeFromBuffer(
        "<Landscape><Messageservers><Messageserver uuid=\"" + kMs + "\" name=\"PRD\" host=\"h\" port=\"3600\" "
        "ldapid=\"" + kLdap + "\"/></Messageservers>"
        "<LDAPS><LDAP uuid=\"" + kLdap + "\" name=\"L\" server=\"s\"/><LDAP uuid=\"" + kLdap + "\" name=\"M\" server=\"t\"/></LDAPS>"
        "</Landscape>");
    EXPECT_EQ(Listing(VerifyLandscape(l)),
              "error | duplicate-uuid | LDAP, row 2 | UUID \"" + kLdap +
                  "\" is already used by LDAP entry \"L\" (LDAP, row 1)\n"
                  "warning | unused-record | Message Servers, row 1 | Nothing in this file refers to message "
                  "server \"PRD\"\n");
}
