/*
 * Builds saplogon.ini and sapmsg.ini text from a landscape's services and message servers.
 * ExportSapLogonIni turns each SAPGUI or shortcut service into a numbered tySapLogonEntry through
 * EntryOf and refuses values the file cannot hold. It writes the entries section by section, then
 * reads its own output back and throws EIniError unless that gives the same entries, trimmed.
 * Services of other types are only listed by name and type. Message servers are written
 * separately, and those that cannot be written are dropped.
 */
#include "model/ini/IniExport.h"

#include "model/AsciiCase.h"
#include "model/ini/KeptValues.h"
#include "model/uTools.h"

#include <set>
#include <unordered_map>

namespace {

bool Exported(const tyService& pService)
{
    return pService.ServiceType == stSAPGUI || pService.ServiceType == stShortcut;
}

// The records of one list by UUID (letter case ignored), the first of equal
// UUIDs winning, so each service finds its record without a search.
template <class Rec> class tyByUUID {
  public:
    explicit tyByUUID(const std::vector<Rec>& pRecords)
    {
        // emplace leaves an existing key alone, so the first record of equal UUIDs stays; the map
        // holds pointers into pRecords, which must outlive the index.
        for (const Rec& lRecord : pRecords)
            FIndex.emplace(Lower(lRecord.UUID), &lRecord);
    }
    const Rec* Find(const std::string& pUUID) const
    {
        const auto lAt = FIndex.find(Lower(pUUID));
        // An empty UUID never finds a record, even when some record has an empty UUID.
        return pUUID.empty() || lAt == FIndex.end() ? nullptr : lAt->second;
    }

  private:
    static std::string Lower(std::string pText)
    {
        for (char& c : pText)
            c = LowerAscii(c);
        return pText;
    }
    std::unordered_map<std::string, const Rec*> FIndex;
};

struct tyReferences {
    tyByUUID<tyMessageServer> MessageServers;
    tyByUUID<tyRouter> Routers;
};

// "host:32NN" as host and system number NN; anything else stays the server.
void SetApplicationServer(tySapLogonEntry& pEntry, const std::string& pServer)
{
    const std::size_t lColon = pServer.rfind(':');
    const std::string lPort = lColon == std::string::npos ? std::string() : pServer.substr(lColon + 1);
    // Only a port of "32" and two more digits is split: "host:3201" gives Server "host" and
    // Database "01", while "host:8000", "host" and ":3200" stay whole. rfind takes the last colon.
    if (lColon > 0 && lPort.size() == 4 && lPort.compare(0, 2, "32") == 0 && lPort[2] >= '0' &&
        lPort[2] <= '9' && lPort[3] >= '0' && lPort[3] <= '9') {
        pEntry["Server"] = pServer.substr(0, lColon);
        pEntry["Database"] = lPort.substr(2);
    } else {
        pEntry["Server"] = pServer;
    }
}

std::string Flag(bool pHas, bool pValue)
{
    // An unset flag gives an empty value, which a kept or default value may then fill in EntryOf.
    return pHas ? (pValue ? "1" : "0") : "";
}

tySapLogonEntry EntryOf(const tyReferences& pReferences, const tyService& pService, std::uint32_t pNumber)
{
    tySapLogonEntry lEntry;
    lEntry.Number = pNumber;
    lEntry["Description"] = pService.Name;
    lEntry["MSSysName"] = pService.SystemID;
    // A shortcut carries its Parameters as the shortcut string and no server; a service with an
    // MSID goes through a message server, and any other takes its Server as an application server.
    if (pService.ServiceType == stShortcut) {
        lEntry["ShortcutString"] = pService.Parameters;
    } else if (!pService.MSID.empty()) {
        lEntry["Server"] = pService.Server;
        // If the MSID names no message server, the message server fields stay empty.
        if (const tyMessageServer* lServer = pReferences.MessageServers.Find(pService.MSID)) {
            lEntry["MSSrvName"] = lServer->Host;
            lEntry["MSSrvPort"] = lServer->hasPort ? std::to_string(lServer->Port) : "";
        }
    } else {
        SetApplicationServer(lEntry, pService.Server);
    }
    // The router is looked up for every kind of service, shortcuts included.
    if (const tyRouter* lRouter = pReferences.Routers.Find(pService.RouterID))
        lEntry["Router"] = lRouter->Router;
    lEntry["SncName"] = pService.SNCname;
    lEntry["SncChoice"] = pService.hasSNCop ? std::to_string(int(pService.SNCop)) : "";
    lEntry["SncNoSSO"] = Flag(pService.hasSNCnoSSO, pService.SNCnoSSO);
    lEntry["Codepage"] = pService.hasSAPcpg ? std::to_string(pService.SAPcpg) : "";
    lEntry["LowSpeedConnection"] = Flag(pService.hasWan, pService.Wan);
    lEntry["Utf8Off"] = Flag(pService.hasUNCoff, pService.UNCoff);
    lEntry["EncodingID"] = pService.Encoding;
    // Values kept from an import fill what the landscape leaves empty, and
    // where nothing is kept the value most entries have.
    const bool lShortcut = pService.ServiceType == stShortcut;
    // Values[i] belongs to kSapLogonFields[i]. Each empty value takes the one kept in the Memo for
    // that field, else DefaultValue for the kind; a value set from the landscape is never
    // replaced.
    for (std::size_t i = 0; i < kSapLogonFields.size(); ++i) {
        std::string lKept = KeptValue(pService.Memo, kSapLogonFields[i]);
        if (lKept.empty())
            lKept = DefaultValue(kSapLogonFields[i], lShortcut);
        if (lEntry.Values[i].empty())
            lEntry.Values[i] = std::move(lKept);
    }
    return lEntry;
}

std::string TypeName(const tyService& pService)
{
    return pService.hasServiceType ? ServiceTypeToStr(pService.ServiceType) : "no type";
}

// Refuses a value that the file cannot hold, naming the service.
void CheckValue(const std::string& pValue, const tyService& pService, tyIniEncoding pEncoding)
{
    // A line break would split an Item line, so it is refused in any encoding.
    if (pValue.find_first_of("\r\n") != std::string::npos)
        throw EIniError("The service \"" + pService.Name +
                        "\" holds a line break, which saplogon.ini cannot hold");
    const std::string lBad = FirstUnencodable(pValue, pEncoding);
    if (!lBad.empty())
        throw EIniError("The service \"" + pService.Name + "\" holds \"" + lBad +
                        "\", which Windows-1252 cannot hold: export as UTF-16");
}

std::string Serialise(const std::vector<tySapLogonEntry>& pEntries)
{
    std::string lText;
    for (std::size_t i = 0; i < kSapLogonFields.size(); ++i) {
        // One section per field, each with an ItemN line per entry in entry order and a blank line
        // after it: "[Description]\r\nItem1=ERP\r\n\r\n".
        lText.append("[").append(kSapLogonFields[i]).append("]\r\n");
        for (const tySapLogonEntry& lEntry : pEntries)
            lText.append("Item")
                .append(std::to_string(lEntry.Number))
                .append("=")
                .append(lEntry.Values[i])
                .append("\r\n");
        lText += "\r\n";
    }
    return lText;
}

std::string SapMsgText(const tyLandscape& pLandscape, tyIniEncoding pEncoding)
{
    std::string lText = "[Message Server]\r\n";
    std::set<std::string> lNames;
    for (const tyMessageServer& lServer : pLandscape.MessageServers) {
        std::string lLower = lServer.Name;
        for (char& c : lLower)
            c = LowerAscii(c);
        // A name holding =, CR, LF, [ or ;, or a host holding a line break, makes the server
        // unwritable. Such a server is left out without an error, as are unencodable, empty and
        // duplicate ones.
        const bool lWritable = lServer.Name.find_first_of("=\r\n[;") == std::string::npos &&
                               lServer.Host.find_first_of("\r\n") == std::string::npos &&
                               FirstUnencodable(lServer.Name + lServer.Host, pEncoding).empty();
        // The set holds lower-cased names, so of "ERP" and "erp" only the first is written.
        if (lServer.Name.empty() || lServer.Host.empty() || !lWritable || !lNames.insert(lLower).second)
            continue;
        lText.append(lServer.Name).append("=").append(lServer.Host).append("\r\n");
    }
    return EncodeIniText(lText, pEncoding);
}

// The entries as a later import reads them: values trimmed.
std::vector<tySapLogonEntry> AsRead(std::vector<tySapLogonEntry> pEntries)
{
    // Trimmed because the comparison in ExportSapLogonIni expects the entries read back to have
    // trimmed values.
    for (tySapLogonEntry& lEntry : pEntries)
        for (std::string& lValue : lEntry.Values)
            lValue = std::string(Trim(lValue));
    return pEntries;
}

} // namespace

tyIniExport ExportSapLogonIni(const tyLandscape& pLandscape, tyIniEncoding pEncoding)
{
    tyIniExport lExport;
    // The UUID indexes point into pLandscape's lists, which outlive them.
    const tyReferences lReferences{tyByUUID(pLandscape.MessageServers), tyByUUID(pLandscape.Routers)};
    for (const tyService& lService : pLandscape.Services) {
        if (!Exported(lService)) {
            lExport.NotExported.push_back(lService.Name + " (" + TypeName(lService) + ")");
            continue;
        }
        // Item numbers run 1, 2, ... over exported services only, so skipped services leave no
        // gaps.
        tySapLogonEntry lEntry = EntryOf(lReferences, lService, std::uint32_t(lExport.Entries.size() + 1));
        // Every value is checked, kept and default ones included; the first bad one throws, and no
        // export is returned.
        for (const std::string& lValue : lEntry.Values)
            CheckValue(lValue, lService, pEncoding);
        lExport.Entries.push_back(std::move(lEntry));
    }
    lExport.SapLogon = EncodeIniText(Serialise(lExport.Entries), pEncoding);
    // The written bytes are decoded and read back, and they must give the same entries, trimmed;
    // any difference throws.
    if (ReadSapLogonIni(DecodeIniBytes(lExport.SapLogon, "saplogon.ini")).Entries != AsRead(lExport.Entries))
        throw EIniError(
            std::string("The written saplogon.ini does not read back as the services it should hold") +
            (pEncoding == tyIniEncoding::Windows1252 ? ": export as UTF-16" : ""));
    // sapmsg.ini is built only after the read-back check has passed.
    lExport.SapMsg = SapMsgText(pLandscape, pEncoding);
    return lExport;
}
