/*
 * Turns parsed saplogon.ini entries, together with the SID = host pairs of sapmsg.ini and the name
 * = route pairs of saproute.ini, into new services, message servers, routers and folder items,
 * without changing the landscape. PlanIniImport builds a tyPlanner whose hash indexes start from
 * the landscape's records. Each record the planner adds is also entered in those indexes, so later
 * entries match both existing and newly planned records. Entries run through PlanEntry in file
 * order, followed by the sapmsg.ini and saproute.ini lines that no entry used. ApplyIniImport
 * appends the finished plan, and ReadIniSources decodes and parses the three files that feed it.
 */
#include "model/ini/IniImport.h"

#include "model/AsciiCase.h"
#include "model/ini/IniText.h"
#include "model/ini/KeptValues.h"
#include "model/uTools.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

// Counted in bytes, not characters, so a label with many multi-byte characters shows fewer than 60
// characters.
constexpr std::size_t kLabelLength = 60;

// "Item3 PRD - Production", the description cut to a readable length.
std::string EntryLabel(const tySapLogonEntry& pEntry)
{
    std::string lLabel = "Item" + std::to_string(pEntry.Number);
    std::string lName = pEntry["Description"];
    if (lName.size() > kLabelLength) {
        std::size_t lCut = kLabelLength;
        // Bytes of the form 10xxxxxx continue a UTF-8 sequence. Stepping back over them puts the
        // cut before a character's first byte. lName[60] exists because the size is above 60.
        while (lCut > 0 && (static_cast<unsigned char>(lName[lCut]) & 0xC0) == 0x80)
            --lCut; // not inside a UTF-8 sequence
        lName = lName.substr(0, lCut) + "...";
    }
    return lName.empty() ? lLabel : lLabel + " " + lName;
}

// Only ASCII digits count, and an empty text fails, so an empty Database is refused as "not two
// digits".
bool IsDigits(std::string_view pText)
{
    if (pText.empty())
        return false;
    for (const char c : pText)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string LowerText(std::string_view pText)
{
    std::string lLower(pText);
    for (char& c : lLower)
        c = LowerAscii(c);
    return lLower;
}

// Only the exact texts "0" and "1" pass. "true" or " 1" gives nullopt, and the caller then keeps
// the value in the memo with a note.
std::optional<bool> ZeroOrOne(std::string_view pText)
{
    if (pText == "0" || pText == "1")
        return pText == "1";
    return std::nullopt;
}

// The fields of one entry that a landscape attribute holds; the others are
// kept in the memo.
class tyHeldFields {
  public:
    void Hold(std::string_view pField) { FHeld.insert(pField); }
    bool Holds(std::string_view pField) const { return FHeld.count(pField) != 0; }

  private:
    // Holds string views, not copies. Every Hold call in this file passes a string literal, so
    // each view outlives the set.
    std::set<std::string_view> FHeld;
};

// Texts joined so that no two different lists give the same key.
class tyKey {
  public:
    // Each text is written with its length in front, so "ab","c" gives "2:ab1:c" and "a","bc"
    // gives "1:a2:bc". The two lists cannot give the same key.
    tyKey& operator<<(std::string_view pText)
    {
        FKey.append(std::to_string(pText.size())).append(":").append(pText);
        return *this;
    }
    std::string Text() const { return FKey; }

  private:
    std::string FKey;
};

// A missing port is written as "-", which no decimal port string equals. A server without a port
// therefore never matches one with a port, even when the SID and host are the same.
std::string MessageServerKey(std::string_view pSystemID, std::string_view pHost, std::optional<int> pPort)
{
    return (tyKey() << LowerText(pSystemID) << LowerText(pHost) << (pPort ? std::to_string(*pPort) : "-"))
        .Text();
}

std::optional<int> PortOfServer(const tyMessageServer& pServer)
{
    return pServer.hasPort ? std::optional<int>(pServer.Port) : std::nullopt;
}

// Unlike MessageServerKey, no text is lowered here, so services whose names differ only in letter
// case are different services. MSID takes part as the message server's UUID.
std::string ServiceKey(const tyService& pService)
{
    return (tyKey() << std::to_string(pService.ServiceType) << pService.Name << pService.SystemID
                    << pService.Server << pService.MSID << pService.Parameters)
        .Text();
}

// Every lookup goes through a hash index, so a file of many thousand entries
// plans in time proportional to its size.
class tyPlanner {
  public:
    tyPlanner(const tyLandscape& pLandscape, const tyIniSources& pSources, tyIniImport& pImport);

    void PlanEntry(const tySapLogonEntry& pEntry);
    void PlanUnusedMessageServers();
    void PlanUnusedRoutes();

  private:
    std::string NewUUID() const;
    const std::string* SapMsgHost(std::string_view pSystemID) const;
    std::string FindMessageServer(std::string_view pSystemID, std::string_view pHost,
                                  std::optional<int> pPort) const;
    std::string AddMessageServer(const std::string& pSystemID, const std::string& pHost,
                                 std::optional<int> pPort);
    std::string RouterFor(const std::string& pRoute);
    std::optional<int> PortOf(const tySapLogonEntry& pEntry);
    void CarrySettings(const tySapLogonEntry& pEntry, tyService& pService, tyHeldFields& pHeld);
    bool IsThere(const tyService& pService) const;
    void Refuse(const tySapLogonEntry& pEntry, std::string pReason);

    // Both are references to PlanIniImport's arguments and local plan, so the planner must not
    // outlive that call.
    const tyIniSources& FSources;
    tyIniImport& FImport;
    std::unordered_map<std::string, std::string> FSapMsgHosts;    // lower-case SID -> host
    std::unordered_map<std::string, std::string> FRouteNames;     // route -> saproute.ini name
    std::unordered_map<std::string, std::string> FMessageServers; // MessageServerKey -> UUID
    std::unordered_map<std::string, std::string> FRouters;        // route -> UUID
    std::unordered_set<std::string> FServices;                    // ServiceKey
    std::unordered_set<std::string> FUsedSystemIDs;               // lower case: sapmsg.ini lines used
};

// The first of equal records is the one found, as in a search from the top.
tyPlanner::tyPlanner(const tyLandscape& pLandscape, const tyIniSources& pSources, tyIniImport& pImport)
    : FSources(pSources), FImport(pImport)
{
    // emplace keeps the first of duplicate keys. A SID listed twice in sapmsg.ini, in any letter
    // case, uses the host from its first line.
    for (const tyIniPair& lPair : pSources.MessageServers)
        FSapMsgHosts.emplace(LowerText(lPair.Name), lPair.Value);
    // Keyed by route string, so a route listed under two names takes the first name.
    for (const tyIniPair& lPair : pSources.Routes)
        FRouteNames.emplace(lPair.Value, lPair.Name);
    for (const tyMessageServer& lServer : pLandscape.MessageServers)
        FMessageServers.emplace(MessageServerKey(lServer.Name, lServer.Host, PortOfServer(lServer)),
                                lServer.UUID);
    for (const tyRouter& lRouter : pLandscape.Routers)
        FRouters.emplace(lRouter.Router, lRouter.UUID);
    for (const tyService& lService : pLandscape.Services)
        FServices.insert(ServiceKey(lService));
}

// Message servers, routers, services and items all take their UUIDs from here. An empty UUID
// raises instead of leaving a planned record without one.
std::string tyPlanner::NewUUID() const
{
    std::string lUUID = GenerateUUID();
    if (lUUID.empty())
        throw EIniError("No UUID can be made: the system has no random source");
    return lUUID;
}

// The pointer points into FSapMsgHosts, which is filled only by the constructor, so the pointer
// stays valid while the planner lives.
const std::string* tyPlanner::SapMsgHost(std::string_view pSystemID) const
{
    const auto lAt = FSapMsgHosts.find(LowerText(pSystemID));
    return lAt == FSapMsgHosts.end() ? nullptr : &lAt->second;
}

// Message servers are the same when system ID, host and port are (letter
// case of the first two ignored).
std::string tyPlanner::FindMessageServer(std::string_view pSystemID, std::string_view pHost,
                                         std::optional<int> pPort) const
{
    // An empty string means that no such message server exists yet.
    const auto lAt = FMessageServers.find(MessageServerKey(pSystemID, pHost, pPort));
    return lAt == FMessageServers.end() ? std::string() : lAt->second;
}

std::string tyPlanner::AddMessageServer(const std::string& pSystemID, const std::string& pHost,
                                        std::optional<int> pPort)
{
    tyMessageServer& lServer = FImport.MessageServers.emplace_back();
    lServer.UUID = NewUUID();
    lServer.hasUUID = true;
    lServer.Name = pSystemID;
    lServer.hasName = true;
    lServer.Description = pSystemID;
    lServer.hasDescription = true;
    lServer.Host = pHost;
    lServer.hasHost = true;
    if (pPort) {
        lServer.Port = *pPort;
        lServer.hasPort = true;
    }
    // Entering the new server in the index lets a later entry with the same SID, host and port
    // reuse it instead of adding another.
    FMessageServers.emplace(MessageServerKey(pSystemID, pHost, pPort), lServer.UUID);
    return lServer.UUID;
}

// Routers are the same when their route strings are. A new router takes its
// name from saproute.ini where a line there gives this route string.
std::string tyPlanner::RouterFor(const std::string& pRoute)
{
    if (const auto lAt = FRouters.find(pRoute); lAt != FRouters.end())
        return lAt->second;
    const auto lNamed = FRouteNames.find(pRoute);
    // A route with no saproute.ini line takes the route string itself as its name.
    const std::string& lName = lNamed == FRouteNames.end() ? pRoute : lNamed->second;
    tyRouter& lRouter = FImport.Routers.emplace_back();
    lRouter.UUID = NewUUID();
    lRouter.hasUUID = true;
    lRouter.Name = lName;
    lRouter.hasName = true;
    lRouter.Description = pRoute;
    lRouter.hasDescription = true;
    lRouter.Router = pRoute;
    lRouter.hasRouter = true;
    FRouters.emplace(pRoute, lRouter.UUID);
    return lRouter.UUID;
}

// The message server port: a number from 1 to 65535; a service name such as
// "sapmsPRD" (or anything else) leaves the port empty, with a note.
std::optional<int> tyPlanner::PortOf(const tySapLogonEntry& pEntry)
{
    const std::string& lPort = pEntry["MSSrvPort"];
    if (lPort.empty())
        return std::nullopt;
    // Checking IsDigits and a length of at most five before calling stoi keeps stoi from throwing,
    // because the largest possible value is 99999. For example, "3600" gives 3600, while "70000"
    // fails the range check and gets the "not a port number" note.
    if (IsDigits(lPort) && lPort.size() <= 5 && std::stoi(lPort) >= 1 && std::stoi(lPort) <= 65535)
        return std::stoi(lPort);
    // For example, "sapmsPRD" is longer than five bytes and starts with "sapms" in any case, so
    // its note says "a service name".
    const bool lServiceName =
        lPort.size() > 5 && EqualsIgnoringAsciiCase(std::string_view(lPort).substr(0, 5), "sapms");
    FImport.Notes.push_back(EntryLabel(pEntry) + ": message server port \"" + lPort + "\" is " +
                            (lServiceName ? "a service name" : "not a port number") +
                            "; the message server gets no port");
    return std::nullopt;
}

// SNC, code page, low-speed connection and encoding, where the value has the
// form the attribute takes; other values stay in the memo with a note.
void tyPlanner::CarrySettings(const tySapLogonEntry& pEntry, tyService& pService, tyHeldFields& pHeld)
{
    // Only adds a note. The field is not held, so the memo loop in PlanEntry keeps the raw value.
    const auto lOdd = [&](std::string_view pField) {
        FImport.Notes.push_back(EntryLabel(pEntry) + ": " + std::string(pField) + " \"" + pEntry[pField] +
                                "\" is kept in the memo");
    };
    if (!pEntry["SncName"].empty()) {
        pService.SNCname = pEntry["SncName"];
        pService.hasSNCname = true;
        pHeld.Hold("SncName");
    }
    std::int32_t lNumber = 0;
    if (const std::string& lLevel = pEntry["SncChoice"]; !lLevel.empty()) {
        // The round-trip comparison rejects forms such as "08" or "+8". The range check keeps the
        // number inside a signed byte before it is cast to tySNCOp.
        if (TryStrToInt(lLevel, lNumber) && lNumber >= -128 && lNumber <= 127 &&
            std::to_string(lNumber) == lLevel) {
            pService.SNCop = static_cast<tySNCOp>(lNumber);
            pService.hasSNCop = true;
            pHeld.Hold("SncChoice");
        } else {
            lOdd("SncChoice");
        }
    }
    if (const std::string& lCodepage = pEntry["Codepage"]; !lCodepage.empty()) {
        // No range check applies here. Only the round trip decides, so "1100" is taken and "01100"
        // goes to the memo.
        if (TryStrToInt(lCodepage, lNumber) && std::to_string(lNumber) == lCodepage) {
            pService.SAPcpg = lNumber;
            pService.hasSAPcpg = true;
            pHeld.Hold("Codepage");
        } else {
            lOdd("Codepage");
        }
    }
    const auto lFlag = [&](std::string_view pField, bool& pValue, bool& pHas) {
        if (pEntry[pField].empty())
            return;
        if (const std::optional<bool> lValue = ZeroOrOne(pEntry[pField])) {
            pValue = *lValue;
            pHas = true;
            pHeld.Hold(pField);
        } else {
            lOdd(pField);
        }
    };
    lFlag("SncNoSSO", pService.SNCnoSSO, pService.hasSNCnoSSO);
    lFlag("LowSpeedConnection", pService.Wan, pService.hasWan);
    lFlag("Utf8Off", pService.UNCoff, pService.hasUNCoff);
    // Any non-empty text is taken as it is, so EncodingID never produces a note.
    if (!pEntry["EncodingID"].empty()) {
        pService.Encoding = pEntry["EncodingID"];
        pService.hasEncoding = true;
        pHeld.Hold("EncodingID");
    }
}

// A service is there when one of the same type, name, system ID, server and
// message server (and, for a shortcut, parameters) is, in the landscape or
// earlier in the same import.
bool tyPlanner::IsThere(const tyService& pService) const
{
    return FServices.count(ServiceKey(pService)) != 0;
}

void tyPlanner::Refuse(const tySapLogonEntry& pEntry, std::string pReason)
{
    FImport.Refused.push_back({EntryLabel(pEntry), std::move(pReason)});
}

// Each entry ends in one of three ways: it is refused, it is already there, or it becomes one
// service and one folder item, possibly with a new message server or router. Refusals happen
// before anything is added to the plan.
void tyPlanner::PlanEntry(const tySapLogonEntry& pEntry)
{
    tyService lService;
    tyHeldFields lHeld;
    lService.Name = pEntry["Description"];
    lService.hasName = true;
    // Description is always held, so it never also lands in the memo.
    lHeld.Hold("Description");
    if (lService.Name.empty())
        return Refuse(pEntry, "it has no description");
    const std::string& lSystemID = pEntry["MSSysName"];
    if (!lSystemID.empty()) {
        lService.SystemID = lSystemID;
        lService.hasSystemID = true;
        lHeld.Hold("MSSysName");
    }
    lService.hasServiceType = true;
    const std::string& lShortcutType = pEntry["ShortcutType"];
    // Any ShortcutType other than empty or "0", such as "1", makes a shortcut. Shortcuts are never
    // treated as message-server entries.
    const bool lShortcut = !lShortcutType.empty() && lShortcutType != "0";
    const std::string* lSapMsgHost = SapMsgHost(lSystemID);
    const bool lByMessageServer =
        !lShortcut && (!pEntry["MSSrvName"].empty() || (!lSystemID.empty() && lSapMsgHost));
    std::string lHost;
    std::optional<int> lPort;
    if (lShortcut) {
        lService.ServiceType = stShortcut;
        lService.Shortcut = true;
        lService.hasShortcut = true;
        if (!pEntry["ShortcutString"].empty()) {
            lService.Parameters = pEntry["ShortcutString"];
            lService.hasParameters = true;
            lHeld.Hold("ShortcutString");
        }
    } else if (lByMessageServer) {
        lService.ServiceType = stSAPGUI;
        if (lSystemID.empty())
            return Refuse(pEntry, "it names a message server but no system ID (MSSysName)");
        lHost = pEntry["MSSrvName"].empty() ? *lSapMsgHost : pEntry["MSSrvName"];
        lHeld.Hold("MSSrvName");
        lPort = PortOf(pEntry);
        if (lPort)
            lHeld.Hold("MSSrvPort");
        if (!pEntry["Server"].empty()) {
            lService.Server = pEntry["Server"];
            lService.hasServer = true;
        }
        // Server is held even when it is empty, because empty values never reach the memo anyway.
        lHeld.Hold("Server");
        lService.MSID = FindMessageServer(lSystemID, lHost, lPort);
        lService.hasMSID = true;
        // The SID is marked as used even when the entry turns out to be already there, so its
        // sapmsg.ini line does not add a separate server later.
        FUsedSystemIDs.insert(LowerText(lSystemID));
    } else {
        lService.ServiceType = stSAPGUI;
        const std::string& lNumber = pEntry["Database"];
        if (pEntry["Server"].empty())
            return Refuse(pEntry, "it names no application server (Server)");
        // Rejects an empty Database, "123" and "1a".
        if (!IsDigits(lNumber) || lNumber.size() > 2)
            return Refuse(pEntry, "its system number (Database) \"" + lNumber + "\" is not two digits");
        // The system number is padded to two digits: Server "host" with Database "0" gives
        // "host:3200", and with "12" gives "host:3212".
        lService.Server = pEntry["Server"] + ":32" + (lNumber.size() == 1 ? "0" : "") + lNumber;
        lService.hasServer = true;
        lService.Mode = 1;
        lService.hasMode = true;
        lHeld.Hold("Server");
        lHeld.Hold("Database");
    }
    // A service of a message server that is not there yet cannot be there.
    if ((!lByMessageServer || !lService.MSID.empty()) && IsThere(lService)) {
        FImport.AlreadyThere.push_back({EntryLabel(pEntry), "already there"});
        return;
    }
    // The message server is added only after the already-there check. An entry found already there
    // therefore plans no new server.
    if (lByMessageServer && lService.MSID.empty())
        lService.MSID = AddMessageServer(lSystemID, lHost, lPort);
    // Shortcuts take no router, so their Router value falls through to the memo loop.
    if (!lShortcut && !pEntry["Router"].empty()) {
        lService.RouterID = RouterFor(pEntry["Router"]);
        lService.hasRouterID = true;
        lHeld.Hold("Router");
    }
    CarrySettings(pEntry, lService, lHeld);
    // A value goes to the memo only when it is non-empty, held by no attribute, and different from
    // the default for its kind of entry (shortcut or not). Default values therefore leave no memo
    // line.
    for (std::size_t i = 0; i < kSapLogonFields.size(); ++i)
        if (!pEntry.Values[i].empty() && !lHeld.Holds(kSapLogonFields[i]) &&
            pEntry.Values[i] != DefaultValue(kSapLogonFields[i], lShortcut))
            KeepValue(lService.Memo, kSapLogonFields[i], pEntry.Values[i]);
    lService.hasMemo = !lService.Memo.empty();
    lService.UUID = NewUUID();
    lService.hasUUID = true;
    tyItem& lItem = FImport.Folder.Item.emplace_back();
    lItem.UUID = NewUUID();
    lItem.hasUUID = true;
    lItem.ServiceID = lService.UUID;
    lItem.hasServiceID = true;
    // Registering the service makes a later identical entry in the same file count as already
    // there.
    FServices.insert(ServiceKey(lService));
    FImport.Services.push_back(std::move(lService));
}

// sapmsg.ini lines no entry used still name a message server (without a
// port, which sapmsg.ini does not give).
void tyPlanner::PlanUnusedMessageServers()
{
    for (const tyIniPair& lPair : FSources.MessageServers) {
        // A line is taken only when its SID was used by no entry, it has a host, and no portless
        // server of that SID and host exists. An existing server with the same SID and host but
        // with a port does not match, so a portless one is added alongside it.
        if (FUsedSystemIDs.count(LowerText(lPair.Name)) == 0 && !lPair.Value.empty() &&
            FindMessageServer(lPair.Name, lPair.Value, std::nullopt).empty())
            AddMessageServer(lPair.Name, lPair.Value, std::nullopt);
    }
}

void tyPlanner::PlanUnusedRoutes()
{
    // RouterFor reuses a router that has the same route string, whether it already existed or was
    // planned for an entry.
    for (const tyIniPair& lPair : FSources.Routes)
        if (!lPair.Value.empty())
            RouterFor(lPair.Value);
}

} // namespace

tyIniImport PlanIniImport(const tyLandscape& pLandscape, const tyIniSources& pSources)
{
    tyIniImport lImport;
    // The notes from reading saplogon.ini come before the notes made while planning.
    lImport.Notes = pSources.SapLogon.Notes;
    tyPlanner lPlanner(pLandscape, pSources, lImport);
    for (const tySapLogonEntry& lEntry : pSources.SapLogon.Entries)
        lPlanner.PlanEntry(lEntry);
    // The leftover lines are planned after all entries, so servers and routers already made for
    // entries are found instead of being added again.
    lPlanner.PlanUnusedMessageServers();
    lPlanner.PlanUnusedRoutes();
    lImport.Folder.Name = "Imported from " + pSources.SapLogonName;
    lImport.Folder.hasName = true;
    // Made directly rather than through NewUUID. An empty UUID clears hasUUID instead of raising,
    // and the same applies to WorkspaceUUID.
    lImport.Folder.UUID = GenerateUUID();
    lImport.Folder.hasUUID = !lImport.Folder.UUID.empty();
    lImport.WorkspaceUUID = GenerateUUID();
    return lImport;
}

void ApplyIniImport(tyLandscape& pLandscape, const tyIniImport& pImport)
{
    pLandscape.MessageServers.insert(pLandscape.MessageServers.end(), pImport.MessageServers.begin(),
                                     pImport.MessageServers.end());
    pLandscape.Routers.insert(pLandscape.Routers.end(), pImport.Routers.begin(), pImport.Routers.end());
    pLandscape.Services.insert(pLandscape.Services.end(), pImport.Services.begin(), pImport.Services.end());
    // The records are appended even when there are no items. The workspace and folder are touched
    // only when there are items to place.
    if (pImport.Folder.Item.empty())
        return;
    if (pLandscape.Workspaces.empty()) {
        tyWorkspace& lWorkspace = pLandscape.Workspaces.emplace_back();
        lWorkspace.UUID = pImport.WorkspaceUUID;
        lWorkspace.hasUUID = !lWorkspace.UUID.empty();
        lWorkspace.Name = "Local";
        lWorkspace.hasName = true;
    }
    std::vector<tyNode>& lFolders = pLandscape.Workspaces.front().Node;
    // Names are compared exactly, with letter case counting. Importing the same file again adds
    // its items to the folder made the first time.
    for (tyNode& lFolder : lFolders)
        if (lFolder.Name == pImport.Folder.Name) {
            lFolder.Item.insert(lFolder.Item.end(), pImport.Folder.Item.begin(), pImport.Folder.Item.end());
            return;
        }
    lFolders.push_back(pImport.Folder);
}

tyIniSources ReadIniSources(const std::string& pSapLogonName, std::string_view pSapLogon,
                            const std::string& pSapMsgName, std::string_view pSapMsg,
                            const std::string& pSapRouteName, std::string_view pSapRoute)
{
    tyIniSources lSources;
    lSources.SapLogonName = pSapLogonName;
    const std::string lText = DecodeIniBytes(pSapLogon, pSapLogonName);
    // A file that is empty or holds only whitespace is rejected before it is parsed.
    if (Trim(lText).empty())
        throw EIniError(pSapLogonName + " is empty");
    try {
        lSources.SapLogon = ReadSapLogonIni(lText);
    } catch (const EIniError& lError) {
        throw EIniError(pSapLogonName + " " + lError.what());
    }
    if (lSources.SapLogon.Entries.empty())
        throw EIniError(pSapLogonName +
                        " holds no entry: no [Description] or other section with ItemN lines");
    // Empty bytes mean the file was not given, so its list stays empty instead of being read.
    if (!pSapMsg.empty())
        lSources.MessageServers = ReadIniList(DecodeIniBytes(pSapMsg, pSapMsgName), "Message Server");
    if (!pSapRoute.empty())
        lSources.Routes = ReadIniList(DecodeIniBytes(pSapRoute, pSapRouteName), "Router");
    return lSources;
}
