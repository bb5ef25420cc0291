#include "tools/LandscapeJson.h"

#include "model/EnumNames.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace {

// Buffers the text and hands it to the stream in large pieces. Objects put
// one member per line, indented by depth.
class JsonOut {
  public:
    explicit JsonOut(std::FILE* pOut) : FOut(pOut) { FBuffer.reserve(kFlushAt + 4096); }

    bool Finish()
    {
        FBuffer += '\n';
        Flush();
        return FOk && std::fflush(FOut) == 0;
    }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    // The next value is a member of the current object.
    void Key(std::string_view pKey)
    {
        NextItem();
        String(pKey);
        FBuffer += ": ";
        FAfterKey = true;
    }

    void Value(std::string_view pText)
    {
        NextItem();
        String(pText);
    }
    void Value(const std::string& pText) { Value(std::string_view(pText)); }
    void Value(bool pFlag)
    {
        NextItem();
        FBuffer += pFlag ? "true" : "false";
    }
    void Value(long long pNumber) { Number(pNumber); }
    void Value(double pNumber) { Number(pNumber); }

  private:
    static constexpr std::size_t kFlushAt = 1 << 20;

    template <class T> void Number(T pNumber)
    {
        NextItem();
        char lText[32];
        const auto lResult = std::to_chars(lText, lText + sizeof lText, pNumber);
        FBuffer.append(lText, lResult.ptr);
    }

    void Open(char pBracket)
    {
        NextItem();
        FBuffer += pBracket;
        ++FDepth;
        FFirst = true;
    }

    void Close(char pBracket)
    {
        --FDepth;
        if (!FFirst)
            NewLine();
        FBuffer += pBracket;
        FFirst = false;
    }

    // Separator and indentation before an array element or object member.
    void NextItem()
    {
        if (FAfterKey) {
            FAfterKey = false;
            return;
        }
        if (FDepth > 0) {
            if (!FFirst)
                FBuffer += ',';
            NewLine();
        }
        FFirst = false;
        if (FBuffer.size() >= kFlushAt)
            Flush();
    }

    void NewLine()
    {
        FBuffer += '\n';
        FBuffer.append(static_cast<std::size_t>(FDepth) * 2, ' ');
    }

    void String(std::string_view pText)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        FBuffer += '"';
        for (char c : pText) {
            const auto lByte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                FBuffer += '\\';
                FBuffer += c;
            } else if (c == '\n') {
                FBuffer += "\\n";
            } else if (c == '\t') {
                FBuffer += "\\t";
            } else if (lByte < 0x20) {
                FBuffer += "\\u00";
                FBuffer += kHex[lByte >> 4];
                FBuffer += kHex[lByte & 0x0F];
            } else {
                FBuffer += c;
            }
        }
        FBuffer += '"';
    }

    void Flush()
    {
        if (!FBuffer.empty() && std::fwrite(FBuffer.data(), 1, FBuffer.size(), FOut) != FBuffer.size())
            FOk = false;
        FBuffer.clear();
    }

    std::FILE* FOut;
    std::string FBuffer;
    int FDepth = 0;
    bool FFirst = true;
    bool FAfterKey = false;
    bool FOk = true;
};

// One member and its presence flag, the flag named "_" + pFlagName.
template <class T>
void Field(JsonOut& pJson, std::string_view pName, const T& pValue, std::string_view pFlagName, bool pFlag)
{
    pJson.Key(pName);
    pJson.Value(pValue);
    pJson.Key(std::string("_").append(pFlagName));
    pJson.Value(pFlag);
}

template <class T> void Field(JsonOut& pJson, std::string_view pName, const T& pValue, bool pFlag)
{
    Field(pJson, pName, pValue, pName, pFlag);
}

void Field(JsonOut& pJson, std::string_view pName, std::int32_t pValue, bool pFlag)
{
    Field(pJson, pName, static_cast<long long>(pValue), pName, pFlag);
}

void Write(JsonOut& pJson, const tyParameter& pParameter)
{
    pJson.BeginObject();
    Field(pJson, "Key", pParameter.Key, pParameter.hasKey);
    Field(pJson, "Value", pParameter.Value, pParameter.hasValue);
    pJson.EndObject();
}

void Write(JsonOut& pJson, const tyMessageServer& pServer)
{
    pJson.BeginObject();
    Field(pJson, "Description", pServer.Description, pServer.hasDescription);
    Field(pJson, "Host", pServer.Host, pServer.hasHost);
    Field(pJson, "Name", pServer.Name, pServer.hasName);
    Field(pJson, "Port", pServer.Port, pServer.hasPort);
    Field(pJson, "RouterID", pServer.RouterID, pServer.hasRouterID);
    Field(pJson, "LdapID", pServer.LdapID, pServer.hasLdapID);
    Field(pJson, "HttpPort", pServer.HttpPort, pServer.hasHttpPort);
    Field(pJson, "UUID", pServer.UUID, pServer.hasUUID);
    pJson.EndObject();
}

void Write(JsonOut& pJson, const tyRouter& pRouter)
{
    pJson.BeginObject();
    Field(pJson, "Description", pRouter.Description, pRouter.hasDescription);
    Field(pJson, "Name", pRouter.Name, pRouter.hasName);
    Field(pJson, "Router", pRouter.Router, pRouter.hasRouter);
    Field(pJson, "UUID", pRouter.UUID, pRouter.hasUUID);
    pJson.EndObject();
}

void Write(JsonOut& pJson, const tyInclude& pInclude)
{
    pJson.BeginObject();
    Field(pJson, "URL", pInclude.URL, pInclude.hasURL);
    Field(pJson, "Index", pInclude.Index, pInclude.hasIndex);
    Field(pJson, "Name", pInclude.Name, pInclude.hasName);
    Field(pJson, "Description", pInclude.Description, pInclude.hasDescription);
    pJson.EndObject();
}

void Write(JsonOut& pJson, const tyLDAP& pLdap)
{
    pJson.BeginObject();
    Field(pJson, "Description", pLdap.Description, pLdap.hasDescription);
    Field(pJson, "Name", pLdap.Name, pLdap.hasName);
    Field(pJson, "Server", pLdap.Server, pLdap.hasServer);
    Field(pJson, "Mode", pLdap.Mode, pLdap.hasMode);
    Field(pJson, "Node", pLdap.Node, pLdap.hasNode);
    Field(pJson, "Options", pLdap.Options, pLdap.hasOptions);
    Field(pJson, "UUID", pLdap.UUID, pLdap.hasUUID);
    pJson.EndObject();
}

void Write(JsonOut& pJson, const tyItem& pItem)
{
    pJson.BeginObject();
    Field(pJson, "Hidden", pItem.Hidden, pItem.hasHidden);
    Field(pJson, "ServiceID", pItem.ServiceID, pItem.hasServiceID);
    Field(pJson, "TimeStamp", pItem.TimeStamp, pItem.hasTimeStamp);
    Field(pJson, "UUID", pItem.UUID, pItem.hasUUID);
    pJson.EndObject();
}

template <class T> void WriteArray(JsonOut& pJson, std::string_view pName, const std::vector<T>& pRecords)
{
    pJson.Key(pName);
    pJson.BeginArray();
    for (const T& lRecord : pRecords)
        Write(pJson, lRecord);
    pJson.EndArray();
}

// Workspaces and their nodes share one shape.
template <class NodeLike> void WriteNode(JsonOut& pJson, const NodeLike& pNode)
{
    pJson.BeginObject();
    WriteArray(pJson, "Node", pNode.Node);
    WriteArray(pJson, "Item", pNode.Item);
    Field(pJson, "Description", pNode.Description, pNode.hasDescription);
    Field(pJson, "Expanded", pNode.Expanded, pNode.hasExpanded);
    Field(pJson, "Hidden", pNode.Hidden, pNode.hasHidden);
    Field(pJson, "Name", pNode.Name, pNode.hasName);
    Field(pJson, "TimeStamp", pNode.TimeStamp, pNode.hasTimeStamp);
    Field(pJson, "UUID", pNode.UUID, pNode.hasUUID);
    pJson.EndObject();
}

void Write(JsonOut& pJson, const tyNode& pNode)
{
    WriteNode(pJson, pNode);
}
void Write(JsonOut& pJson, const tyWorkspace& pWorkspace)
{
    WriteNode(pJson, pWorkspace);
}

std::string_view EnumName(tyServiceType pType)
{
    return pType < kServiceTypeNames.size() ? kServiceTypeNames[pType] : std::string_view("?");
}
std::string_view EnumName(tyCanvasAppType pType)
{
    return pType < kCanvasAppTypeNames.size() ? kCanvasAppTypeNames[pType] : std::string_view("?");
}

void Write(JsonOut& pJson, const tyService& s)
{
    pJson.BeginObject();
    Field(pJson, "Memo", s.Memo, s.hasMemo);
    pJson.Key("Auth");
    pJson.Value(s.Auth);
    Field(pJson, "CanvasAppType", EnumName(s.CanvasAppType), s.hasCanvasAppType);
    Field(pJson, "CEncoding", s.CEncoding, s.hasCEncoding);
    Field(pJson, "Client", s.Client, s.hasClient);
    Field(pJson, "ClientType", s.ClientType, s.hasClientType);
    Field(pJson, "CLocale", s.CLocale, s.hasCLocale);
    Field(pJson, "Cmd", s.Cmd, s.hasCmd);
    Field(pJson, "CmdType", s.CmdType, s.hasCmdType);
    Field(pJson, "ConID", s.ConID, s.hasConID);
    Field(pJson, "DCpg", s.DCpg, s.hasDCpg);
    Field(pJson, "Def", s.Def, s.hasDef);
    Field(pJson, "Description", s.Description, s.hasDescription);
    Field(pJson, "Encoding", s.Encoding, s.hasEncoding);
    Field(pJson, "Expert", s.Expert, s.hasExpert);
    Field(pJson, "Filterid", s.Filterid, "FilterID", s.hasFilterID);
    Field(pJson, "GUIparam", s.GUIparam, s.hasGUIparam);
    Field(pJson, "Host", s.Host, s.hasHost);
    Field(pJson, "HostSpec", s.HostSpec, s.hasHostSpec);
    Field(pJson, "Language", s.Language, s.hasLanguage);
    Field(pJson, "Link", s.Link, s.hasLink);
    Field(pJson, "Mnemonic", s.Mnemonic, s.hasMnemonic);
    Field(pJson, "Mode", static_cast<long long>(s.Mode), "Mode", s.hasMode);
    Field(pJson, "MSID", s.MSID, s.hasMSID);
    Field(pJson, "Name", s.Name, s.hasName);
    Field(pJson, "Parameters", s.Parameters, s.hasParameters);
    Field(pJson, "Port", s.Port, s.hasPort);
    Field(pJson, "Protocol", s.Protocol, s.hasProtocol);
    Field(pJson, "Reuse", s.Reuse, s.hasReuse);
    Field(pJson, "RFCID", s.RFCID, s.hasRFCID);
    Field(pJson, "RouterID", s.RouterID, s.hasRouterID);
    Field(pJson, "SAPcpg", s.SAPcpg, s.hasSAPcpg);
    Field(pJson, "SAPGuiID", s.SAPGuiID, s.hasSAPGuiID);
    Field(pJson, "Scheme", s.Scheme, s.hasScheme);
    Field(pJson, "ServerType", static_cast<long long>(s.ServerType), "ServerType", s.hasServerType);
    Field(pJson, "Shortcut", s.Shortcut, s.hasShortcut);
    Field(pJson, "Server", s.Server, s.hasServer);
    Field(pJson, "SLC", s.SLC, s.hasSLC);
    Field(pJson, "SNCname", s.SNCname, s.hasSNCname);
    Field(pJson, "SNCnoSSO", s.SNCnoSSO, s.hasSNCnoSSO);
    Field(pJson, "SNCop", static_cast<long long>(s.SNCop), "SNCop", s.hasSNCop);
    Field(pJson, "SSO2", s.SSO2, s.hasSSO2);
    Field(pJson, "SystemID", s.SystemID, s.hasSystemID);
    Field(pJson, "Trace", s.Trace, s.hasTrace);
    Field(pJson, "Transaction", s.Transaction, s.hasTransaction);
    Field(pJson, "ServiceType", EnumName(s.ServiceType), s.hasServiceType);
    Field(pJson, "UNCoff", s.UNCoff, s.hasUNCoff);
    Field(pJson, "URL", s.URL, s.hasURL);
    Field(pJson, "User", s.User, s.hasUser);
    Field(pJson, "UUID", s.UUID, s.hasUUID);
    Field(pJson, "Wan", s.Wan, s.hasWan);
    Field(pJson, "WinMax", s.WinMax, s.hasWinMax);
    Field(pJson, "WorkDir", s.WorkDir, s.hasWorkDir);
    Field(pJson, "WP", s.WP, s.hasWP);
    pJson.EndObject();
}

} // namespace

bool WriteLandscapeJson(const tyLandscape& pLandscape, std::FILE* pOut)
{
    JsonOut lJson(pOut);
    lJson.BeginObject();
    Field(lJson, "Generator", pLandscape.Generator, pLandscape.hasGenerator);
    Field(lJson, "Localization", pLandscape.Localization, pLandscape.hasLocalization);
    Field(lJson, "Origin", pLandscape.Origin, pLandscape.hasOrigin);
    Field(lJson, "Updated", pLandscape.Updated, pLandscape.hasUpdated);
    Field(lJson, "Version", pLandscape.Version, pLandscape.hasVersion);
    WriteArray(lJson, "Services", pLandscape.Services);
    WriteArray(lJson, "Workspaces", pLandscape.Workspaces);
    WriteArray(lJson, "MessageServers", pLandscape.MessageServers);
    WriteArray(lJson, "Routers", pLandscape.Routers);
    WriteArray(lJson, "LDAPS", pLandscape.LDAPS);
    WriteArray(lJson, "Includes", pLandscape.Includes);
    WriteArray(lJson, "Configuration", pLandscape.Configuration);
    lJson.EndObject();
    return lJson.Finish();
}
