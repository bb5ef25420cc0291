// The verification rules, one check each. To add a rule, write its check
// and add one line to kRules; the tests want a fixture for it.
#include "model/verify/VerifyRules.h"

#include "model/verify/CrossFiles.h"

#include "model/uTools.h"

#include <array>
#include <string>
#include <unordered_map>

namespace {

using S = tySeverity;

// Upper-cases the first character only when it is an ASCII lower-case letter; an empty text, a
// quote, a digit or a non-ASCII byte is returned unchanged. The argument is taken by value, so the
// caller's string is untouched; 'message server "PRD"' becomes 'Message server "PRD"'.
std::string Capitalised(std::string pText)
{
    if (!pText.empty() && pText[0] >= 'a' && pText[0] <= 'z')
        pText[0] = static_cast<char>(pText[0] - 'a' + 'A');
    return pText;
}

// 'message server "PRD" (Message Servers, row 1)'
std::string DescribeWithPlace(const tyVerifyIndex& x, tyRecordRef pRecord)
{
    // Appends to the temporary string that Describe returns, so the description and the place end
    // up in one string without another copy.
    return x.Describe(pRecord).append(" (").append(x.Where(pRecord)).append(")");
}

bool Blank(bool pHas, const std::string& pText)
{
    // The short-circuit means Trim is never called for an attribute that is absent, and an
    // attribute of only what Trim removes counts as missing, the same as an absent one.
    return !pHas || Trim(pText).empty();
}

tyRecordRef Ref(tyRepository pRepository, std::size_t pIndex)
{
    // Turns a loop's std::size_t index into the 32-bit index that tyRecordRef stores, so each rule
    // can pass its own row to the report.
    return {pRepository, static_cast<std::int32_t>(pIndex)};
}

const tyUuidHolder& TargetOf(const tyVerifyIndex& x, const tyReference& r)
{
    // Precondition: r.Target is not -1. Every caller checks Target >= 0 or IsRightKind first,
    // because -1 cast to std::size_t would index far past the end.
    return x.Holders[static_cast<std::size_t>(r.Target)];
}

bool IsRightKind(const tyVerifyIndex& x, const tyReference& r)
{
    // The Target check comes first so that TargetOf is never reached for an unresolved reference;
    // a reference is of the right kind only when it resolved and its holder's repository is the
    // one the attribute expects.
    return r.Target >= 0 && TargetOf(x, r).Record.Repository == r.Expected;
}

// 'msid "1234..."'
std::string Attribute(const tyReference& r)
{
    // Gives the attribute's name, a space and the quoted value, the form every reference finding
    // starts with.
    return std::string(r.Attribute).append(" ").append(Quoted(r.Value));
}

// True for the holders whose UUID an earlier holder of this file has.
std::vector<bool> LaterDuplicates(const tyVerifyIndex& x)
{
    // One flag per holder, all false to begin with. Only the first member of each (later, first)
    // pair is set, so the holder that keeps a UUID stays unmarked and the rules below still look
    // at it.
    std::vector<bool> lLater(x.Holders.size());
    for (const auto& lPair : x.Duplicates)
        lLater[static_cast<std::size_t>(lPair.first)] = true;
    return lLater;
}

// --- UUIDs ----------------------------------------------------------------------------------

void DuplicateUuid(const tyVerifyIndex& x, const tyReport& pReport)
{
    // Each pair is reported on the later holder and names the first one with its place, so the
    // record that used the UUID first gets no finding from this rule.
    for (const auto& [lLater, lFirst] : x.Duplicates) {
        const tyUuidHolder& lHolder = x.Holders[static_cast<std::size_t>(lLater)];
        pReport(lHolder.Record, "UUID " + Quoted(lHolder.UUID) + " is already used by " +
                                    DescribeWithPlace(x, x.Holders[static_cast<std::size_t>(lFirst)].Record));
    }
}

void MissingUuid(const tyVerifyIndex& x, const tyReport& pReport)
{
    // A holder's UUID is empty both when it has none and when it is blank, so both cases end up
    // here and not in MalformedUuid.
    for (const tyUuidHolder& lHolder : x.Holders)
        if (lHolder.UUID.empty())
            pReport(lHolder.Record, Capitalised(x.Describe(lHolder.Record)) + " has no UUID");
}

void MalformedUuid(const tyVerifyIndex& x, const tyReport& pReport)
{
    // Empty UUIDs are skipped because MissingUuid already reports them, so a record gets at most
    // one of the two findings.
    for (const tyUuidHolder& lHolder : x.Holders)
        if (!lHolder.UUID.empty() && !lHolder.WellFormed)
            pReport(lHolder.Record, "UUID " + Quoted(lHolder.UUID) +
                                        " is not 36 characters of hexadecimal digits in groups of 8-4-4-4-12");
}

// --- References -----------------------------------------------------------------------------

// A reference that names no record here may name one in another file read
// with this one.
bool FoundElsewhere(const tyVerifyIndex& x, const tyReference& r)
{
    // When the landscape is verified alone there is nothing else to search, and the answer is
    // false. Otherwise the files read together are asked for Value as a record of the expected
    // kind, given this file's number.
    return x.Files && x.Files->Find(r.Value, x.FileNo, r.Expected).has_value();
}

// Whether every file the reference could be in was read: then a reference
// found nowhere is an error. Files read together answer for one another, so
// one include that was not read leaves the references of all of them open.
bool LookedEverywhere(const tyVerifyIndex& x)
{
    // Alone, the search was complete only when no include has a URL. Read together, the group's
    // AllRead flag decides for every file in the group.
    return x.Files ? x.Files->AllRead : !x.HasIncludes;
}

void DanglingReference(const tyVerifyIndex& x, const tyReport& pReport)
{
    // This rule and UnresolvedReference test the same condition with opposite results, so an
    // unfound reference is reported once: as an error here when every file was read, and as a
    // warning there otherwise.
    if (!LookedEverywhere(x))
        return;
    // More than one index means other files were searched as well, and the message says so.
    const bool lSeveralFiles = x.Files && x.Files->Indexes.size() > 1;
    // Target < 0 means no holder of any kind in this file has the value. A reference that resolved
    // to the wrong kind is left to WrongKindReference and is not checked in other files.
    for (const tyReference& r : x.References)
        if (r.Target < 0 && !FoundElsewhere(x, r))
            pReport(r.Owner, Attribute(r) + " names no " + std::string(RecordNoun(r.Expected)) +
                                 (lSeveralFiles ? " in this file or the files read with it" : " in this file"));
}

void UnresolvedReference(const tyVerifyIndex& x, const tyReport& pReport)
{
    // The reverse of the guard in DanglingReference: this rule runs only while some include was
    // not read.
    if (LookedEverywhere(x))
        return;
    for (const tyReference& r : x.References)
        if (r.Target < 0 && !FoundElsewhere(x, r))
            pReport(r.Owner, Attribute(r) + " names no " + std::string(RecordNoun(r.Expected)) +
                                 " in this file; it may be in an included file");
}

void WrongKindReference(const tyVerifyIndex& x, const tyReport& pReport)
{
    // The reference resolved, but to a holder from another repository, for example an msid whose
    // value is the UUID of a router.
    for (const tyReference& r : x.References)
        if (r.Target >= 0 && !IsRightKind(x, r))
            pReport(r.Owner, Attribute(r) + " names " + DescribeWithPlace(x, TargetOf(x, r).Record) + ", not a " +
                                 std::string(RecordNoun(r.Expected)));
}

void ReferenceInOtherCase(const tyVerifyIndex& x, const tyReport& pReport)
{
    // Only references of the right kind are tested, so a reference to the wrong kind gets that
    // finding alone. ExactCase false means the value matched the UUID only when letter case was
    // ignored.
    for (const tyReference& r : x.References)
        if (IsRightKind(x, r) && !r.ExactCase)
            pReport(r.Owner, Attribute(r) + " matches the UUID of " + DescribeWithPlace(x, TargetOf(x, r).Record) +
                                 " only in other letter case");
}

void SapGuiIdNotSapGui(const tyVerifyIndex& x, const tyReport& pReport)
{
    for (const tyReference& r : x.References) {
        // The filter is on the attribute's name in the file. IsRightKind makes sure the target is
        // the expected kind of record before it is looked up below.
        if (r.Attribute != "sapguiid" || !IsRightKind(x, r))
            continue;
        const tyRecordRef lTarget = TargetOf(x, r).Record;
        // Indexes Services with the target's index, which relies on a sapguiid reference expecting
        // a service, so that a right-kind target is always a service row.
        const tyService& lService = x.Landscape.Services[static_cast<std::size_t>(lTarget.Index)];
        // A service passes only when it has a type and that type is SAPGUI. An untyped service and
        // a service of another type get different wording below.
        if (lService.hasServiceType && lService.ServiceType == stSAPGUI)
            continue;
        const std::string lType = lService.hasServiceType
                                      ? "is of type " + ServiceTypeToStr(lService.ServiceType) + ", not SAPGUI"
                                      : "has no type";
        pReport(r.Owner, Attribute(r) + " names " + DescribeWithPlace(x, lTarget) + ", which " + lType);
    }
}

// Message servers, routers and LDAP entries exist to be referred to. Those
// of an included file serve the files that include it, which are not known
// here.
void UnusedRecord(const tyVerifyIndex& x, const tyReport& pReport)
{
    // Only file 0 reports unused records. It is the landscape verified alone, or the file whose
    // includes were read with it. An included file's records may be used by the files that include
    // it.
    if (x.FileNo > 0)
        return;
    const std::vector<bool> lLaterDuplicate = LaterDuplicates(x);
    // Holders and ReferredTo run in parallel, so one index i reads a holder and its count of
    // right-kind references.
    for (std::size_t i = 0; i < x.Holders.size(); ++i) {
        const tyUuidHolder& lHolder = x.Holders[i];
        const tyRepository lRepository = lHolder.Record.Repository;
        // Services, workspaces, nodes and items also carry UUIDs, but they are not expected to be
        // referred to and are never reported as unused.
        const bool lReferable = lRepository == tyRepository::MessageServers ||
                                lRepository == tyRepository::Routers || lRepository == tyRepository::LDAPS;
        // A record without UUID or with another's UUID is reported already.
        if (lReferable && !lHolder.UUID.empty() && !lLaterDuplicate[i] && x.ReferredTo[i] == 0)
            pReport(lHolder.Record, "Nothing in this file refers to " + x.Describe(lHolder.Record));
    }
}

// At logon the second of two records with one UUID is dropped without a
// word, so a UUID shared by two files is an error; it is reported with the
// earlier file, naming the later one.
void UuidInTwoFiles(const tyVerifyIndex& x, const tyReport& pReport)
{
    if (!x.Files)
        return;
    // Later in-file duplicates are skipped below, so a UUID found in this file and in another is
    // reported once, on the holder that used it first here.
    const std::vector<bool> lLaterDuplicate = LaterDuplicates(x);
    for (std::size_t i = 0; i < x.Holders.size(); ++i) {
        const tyUuidHolder& lHolder = x.Holders[i];
        if (lHolder.UUID.empty() || lLaterDuplicate[i])
            continue;
        // Only files after this one are searched, so of two files that share a UUID only the
        // earlier one reports it.
        const std::optional<tyForeignHolder> lOther = x.Files->FindLater(lHolder.UUID, x.FileNo);
        if (!lOther)
            continue;
        // The other file's own index is used to describe its record, because Describe reads the
        // landscape that the index was built from.
        const tyVerifyIndex& lOtherIndex = *x.Files->Indexes[static_cast<std::size_t>(lOther->File)];
        pReport(lHolder.Record, "UUID " + Quoted(lHolder.UUID) + " of " + x.Describe(lHolder.Record) +
                                    " is also used by " + lOtherIndex.Describe(x.Files->HolderOf(*lOther).Record) +
                                    " in " + x.Files->Names[static_cast<std::size_t>(lOther->File)]);
    }
}

// --- Services -------------------------------------------------------------------------------

void ServiceWithoutName(const tyVerifyIndex& x, const tyReport& pReport)
{
    const tyServices& lServices = x.Landscape.Services;
    // Service rows are checked directly, not through Holders, so a service is checked whether or
    // not it has a UUID.
    for (std::size_t i = 0; i < lServices.size(); ++i)
        if (Blank(lServices[i].hasName, lServices[i].Name))
            pReport(Ref(tyRepository::Services, i), "The service has no name");
}

void SapGuiWithoutServer(const tyVerifyIndex& x, const tyReport& pReport)
{
    const tyServices& lServices = x.Landscape.Services;
    for (std::size_t i = 0; i < lServices.size(); ++i) {
        const tyService& s = lServices[i];
        // Either a server or an msid is enough, and whether the msid resolves is left to the
        // reference rules. A service without a type is not checked.
        if (s.hasServiceType && s.ServiceType == stSAPGUI && Blank(s.hasServer, s.Server) &&
            Blank(s.hasMSID, s.MSID))
            pReport(Ref(tyRepository::Services, i),
                    "SAPGUI " + x.Describe(Ref(tyRepository::Services, i)) +
                        " has neither a server nor a message server (msid) to connect to");
    }
}

// --- Message servers, routers and LDAP entries ------------------------------------------------------------

void IncompleteMessageServer(const tyVerifyIndex& x, const tyReport& pReport)
{
    const tyMessageServers& lServers = x.Landscape.MessageServers;
    for (std::size_t i = 0; i < lServers.size(); ++i) {
        const bool lNoHost = Blank(lServers[i].hasHost, lServers[i].Host);
        // Only a port that is absent counts as missing here; a port that is present but has a bad
        // value is left to PortOutOfRange.
        const bool lNoPort = !lServers[i].hasPort;
        if (!lNoHost && !lNoPort)
            continue;
        // Chooses one of three texts: both host and port missing, only the host missing, or only
        // the port missing.
        const char* lWhat = lNoHost && lNoPort ? " has no host and no port" : lNoHost ? " has no host" : " has no port";
        pReport(Ref(tyRepository::MessageServers, i),
                Capitalised(x.Describe(Ref(tyRepository::MessageServers, i))) + lWhat);
    }
}

void PortOutOfRange(const tyVerifyIndex& x, const tyReport& pReport)
{
    const tyMessageServers& lServers = x.Landscape.MessageServers;
    // Only ports that are present are checked. 0 and 70000 are reported, while 1 and 65535 pass.
    for (std::size_t i = 0; i < lServers.size(); ++i)
        if (lServers[i].hasPort && (lServers[i].Port < 1 || lServers[i].Port > 65535))
            pReport(Ref(tyRepository::MessageServers, i), "Port " + std::to_string(lServers[i].Port) + " of " +
                                                              x.Describe(Ref(tyRepository::MessageServers, i)) +
                                                              " is not between 1 and 65535");
}

void DuplicateMessageServerName(const tyVerifyIndex& x, const tyReport& pReport)
{
    const tyMessageServers& lServers = x.Landscape.MessageServers;
    // The map's keys are views into the names held by Landscape, which outlives the map. Names are
    // compared exactly, so letter case and spaces count.
    std::unordered_map<std::string_view, std::size_t> lFirst;
    for (std::size_t i = 0; i < lServers.size(); ++i) {
        if (Blank(lServers[i].hasName, lServers[i].Name))
            continue;
        // When emplace finds the name already there it keeps the first row, so every later row
        // with that name points to the first one and not to the one just before it.
        const auto [lAt, lNew] = lFirst.emplace(lServers[i].Name, i);
        if (!lNew)
            pReport(Ref(tyRepository::MessageServers, i),
                    "Name " + Quoted(lServers[i].Name) + " is also the name of the message server in " +
                        x.Where(Ref(tyRepository::MessageServers, lAt->second)));
    }
}

void RouterWithoutRoute(const tyVerifyIndex& x, const tyReport& pReport)
{
    const tyRouters& lRouters = x.Landscape.Routers;
    // The route string is required whether or not any service refers to this router.
    for (std::size_t i = 0; i < lRouters.size(); ++i)
        if (Blank(lRouters[i].hasRouter, lRouters[i].Router))
            pReport(Ref(tyRepository::Routers, i),
                    Capitalised(x.Describe(Ref(tyRepository::Routers, i))) + " has no route string");
}

void LdapWithoutServer(const tyVerifyIndex& x, const tyReport& pReport)
{
    const tyLDAPS& lEntries = x.Landscape.LDAPS;
    // Only a missing or blank server is reported; the server's value is not checked further.
    for (std::size_t i = 0; i < lEntries.size(); ++i)
        if (Blank(lEntries[i].hasServer, lEntries[i].Server))
            pReport(Ref(tyRepository::LDAPS, i),
                    Capitalised(x.Describe(Ref(tyRepository::LDAPS, i))) + " has no server");
}

// --- Includes -------------------------------------------------------------------------------

void IncludeWithoutUrl(const tyVerifyIndex& x, const tyReport& pReport)
{
    const tyIncludes& lIncludes = x.Landscape.Includes;
    // An include without a URL cannot be read, and IncludeUrlScheme skips it so it is not reported
    // twice.
    for (std::size_t i = 0; i < lIncludes.size(); ++i)
        if (Blank(lIncludes[i].hasURL, lIncludes[i].URL))
            pReport(Ref(tyRepository::Includes, i), "The include has no URL");
}

bool StartsWithIgnoringCase(std::string_view pText, std::string_view pPrefix)
{
    // A text shorter than the prefix cannot start with it, and the size check also keeps the loop
    // below within pText.
    if (pText.size() < pPrefix.size())
        return false;
    for (std::size_t i = 0; i < pPrefix.size(); ++i) {
        const char c = pText[i];
        // Only the text side is lower-cased, so pPrefix must be written in lower case. "HTTPS:"
        // matches "https:", and letters outside ASCII are compared unchanged.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != pPrefix[i])
            return false;
    }
    return true;
}

// "ftp:" of "ftp://x": two or more letters, digits, "+", "-" or "." from
// a letter up to a colon; empty for a plain path (one letter before the
// colon is a Windows drive).
std::string_view SchemeOf(std::string_view pURL)
{
    const auto lLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::size_t i = 0;
    while (i < pURL.size() && (lLetter(pURL[i]) || (i > 0 && ((pURL[i] >= '0' && pURL[i] <= '9') ||
                                                              pURL[i] == '+' || pURL[i] == '-' || pURL[i] == '.'))))
        ++i;
    return i >= 2 && i < pURL.size() && pURL[i] == ':' ? pURL.substr(0, i + 1) : std::string_view();
}

// Includes are read from file:, http: and https: URLs and from plain paths
// (absolute, relative to the including file, or Windows locations); another
// scheme is not read.
void IncludeUrlScheme(const tyVerifyIndex& x, const tyReport& pReport)
{
    const tyIncludes& lIncludes = x.Landscape.Includes;
    for (std::size_t i = 0; i < lIncludes.size(); ++i) {
        // Trimming first means leading spaces do not hide the scheme.
        const std::string_view lScheme = SchemeOf(Trim(lIncludes[i].URL));
        // Blank URLs are left to IncludeWithoutUrl, and an empty scheme is a plain path. The three
        // schemes are compared ignoring case, and since a scheme ends at its colon, "https:" does
        // not match "http:".
        if (Blank(lIncludes[i].hasURL, lIncludes[i].URL) || lScheme.empty() ||
            StartsWithIgnoringCase(lScheme, "file:") || StartsWithIgnoringCase(lScheme, "http:") ||
            StartsWithIgnoringCase(lScheme, "https:"))
            continue;
        pReport(Ref(tyRepository::Includes, i),
                "URL " + Quoted(lIncludes[i].URL) + " is not a file:, http:// or https:// URL nor a path");
    }
}

void IncludeNotRead(const tyVerifyIndex& x, const tyReport& pReport)
{
    if (!x.Files)
        return;
    // Unread is indexed by file number and lists this file's includes that were not read. The Loop
    // flag splits them between this rule and IncludeLoop, so each one is reported exactly once.
    for (const tyUnreadInclude& u : x.Files->Unread[static_cast<std::size_t>(x.FileNo)])
        if (!u.Loop)
            pReport(Ref(tyRepository::Includes, static_cast<std::size_t>(u.Include)),
                    "The include " + Quoted(u.Name) + " was not read: " + u.Problem);
}

void IncludeLoop(const tyVerifyIndex& x, const tyReport& pReport)
{
    if (!x.Files)
        return;
    // Problem is worded by CrossFiles and shown in parentheses after the fixed text.
    for (const tyUnreadInclude& u : x.Files->Unread[static_cast<std::size_t>(x.FileNo)])
        if (u.Loop)
            pReport(Ref(tyRepository::Includes, static_cast<std::size_t>(u.Include)),
                    "The include " + Quoted(u.Name) + " leads to a file that is read already (" + u.Problem + ")");
}

void DuplicateIncludeIndex(const tyVerifyIndex& x, const tyReport& pReport)
{
    const tyIncludes& lIncludes = x.Landscape.Includes;
    // Includes without an index are skipped. Among those with one, the first include keeps the
    // index and each later include with the same index names the place of the first.
    std::unordered_map<std::int32_t, std::size_t> lFirst;
    for (std::size_t i = 0; i < lIncludes.size(); ++i) {
        if (!lIncludes[i].hasIndex)
            continue;
        const auto [lAt, lNew] = lFirst.emplace(lIncludes[i].Index, i);
        if (!lNew)
            pReport(Ref(tyRepository::Includes, i), "Index " + std::to_string(lIncludes[i].Index) +
                                                        " is also the index of the include in " +
                                                        x.Where(Ref(tyRepository::Includes, lAt->second)));
    }
}

// --- Configuration --------------------------------------------------------------------------

void ParameterWithoutKey(const tyVerifyIndex& x, const tyReport& pReport)
{
    const tyConfiguration& lParameters = x.Landscape.Configuration;
    // Blank keys are reported here and skipped by DuplicateParameter.
    for (std::size_t i = 0; i < lParameters.size(); ++i)
        if (Blank(lParameters[i].hasKey, lParameters[i].Key))
            pReport(Ref(tyRepository::Configuration, i), "The parameter has no key");
}

// Keys are unique within a landscape: a second one leaves it open which
// value SAP Logon takes.
void DuplicateParameter(const tyVerifyIndex& x, const tyReport& pReport)
{
    const tyConfiguration& lParameters = x.Landscape.Configuration;
    // Keys are compared exactly, letter case included, as views into the keys held by Landscape.
    std::unordered_map<std::string_view, std::size_t> lFirst;
    for (std::size_t i = 0; i < lParameters.size(); ++i) {
        if (Blank(lParameters[i].hasKey, lParameters[i].Key))
            continue;
        const auto [lAt, lNew] = lFirst.emplace(lParameters[i].Key, i);
        if (!lNew)
            pReport(Ref(tyRepository::Configuration, i),
                    "Key " + Quoted(lParameters[i].Key) + " is also set in " +
                        x.Where(Ref(tyRepository::Configuration, lAt->second)));
    }
}

// A dangling reference is an error in a file without includes, or once every
// include was read, and only a warning while the record may live in a file
// that was not read.
constexpr std::array kRules{
    tyRule{S::Error, "duplicate-uuid", DuplicateUuid},
    tyRule{S::Error, "uuid-in-two-files", UuidInTwoFiles},
    tyRule{S::Error, "missing-uuid", MissingUuid},
    tyRule{S::Error, "malformed-uuid", MalformedUuid},
    tyRule{S::Error, "dangling-reference", DanglingReference},
    tyRule{S::Error, "wrong-kind-reference", WrongKindReference},
    tyRule{S::Error, "sapgui-without-server", SapGuiWithoutServer},
    tyRule{S::Error, "incomplete-message-server", IncompleteMessageServer},
    tyRule{S::Error, "port-out-of-range", PortOutOfRange},
    tyRule{S::Error, "router-without-route", RouterWithoutRoute},
    tyRule{S::Error, "ldap-without-server", LdapWithoutServer},
    tyRule{S::Error, "parameter-without-key", ParameterWithoutKey},
    tyRule{S::Error, "duplicate-parameter", DuplicateParameter},
    tyRule{S::Warning, "unresolved-reference", UnresolvedReference},
    tyRule{S::Warning, "reference-letter-case", ReferenceInOtherCase},
    tyRule{S::Warning, "sapguiid-not-sapgui", SapGuiIdNotSapGui},
    tyRule{S::Warning, "unused-record", UnusedRecord},
    tyRule{S::Warning, "service-without-name", ServiceWithoutName},
    tyRule{S::Warning, "duplicate-message-server-name", DuplicateMessageServerName},
    tyRule{S::Warning, "include-without-url", IncludeWithoutUrl},
    tyRule{S::Warning, "include-url-scheme", IncludeUrlScheme},
    tyRule{S::Warning, "duplicate-include-index", DuplicateIncludeIndex},
    tyRule{S::Warning, "include-not-read", IncludeNotRead},
    tyRule{S::Warning, "include-loop", IncludeLoop},
};

} // namespace

// kRules is a constexpr array with static storage, so the returned span stays valid for as long as
// the program runs and lists the rules in the order they are written above.
std::span<const tyRule> RuleTable()
{
    return kRules;
}
