// The attribute decoders: one attribute scan, one name table per element.
#include "model/AttributeScan.h"
#include "model/Decoding.h"
#include "model/FieldTable.h"

namespace {

// Walks every attribute of the element text pXMLitem and stores the ones whose names the table
// knows into pRecord. Attributes the table does not list are passed over, so Store is called only
// for attributes that are present and listed; decoding into a record that already holds values
// gives Store no call for fields absent from the element.
template <class Rec>
void DecodeAttributes(const FieldTable<Rec>& pTable, std::string_view pXMLitem, Rec& pRecord)
{
    // ScanAttributes calls back once for each name and value pair it finds; a null result from
    // Find means the attribute belongs to no field of Rec.
    ScanAttributes(pXMLitem, [&](std::string_view pName, std::string_view pValue) {
        if (const FieldOf<Rec>* lField = pTable.Find(pName))
            pTable.Store(pRecord, *lField, pValue);
    });
}

using PF = FieldOf<tyParameter>;
// The attribute names here match those FieldCatalog.h gives the same fields, so renaming an
// attribute means changing both lists.
const FieldTable<tyParameter> kParameterFields(std::array{
    PF{"key", &tyParameter::Key, &tyParameter::hasKey},
    PF{"value", &tyParameter::Value, &tyParameter::hasValue},
});

using LF = FieldOf<tyLandscape>;
// The root Landscape element's own attributes; its child records are not decoded here.
const FieldTable<tyLandscape> kLandscapeFields(std::array{
    LF{"generator", &tyLandscape::Generator, &tyLandscape::hasGenerator},
    LF{"localization", &tyLandscape::Localization, &tyLandscape::hasLocalization},
    LF{"origin", &tyLandscape::Origin, &tyLandscape::hasOrigin},
    LF{"updated", &tyLandscape::Updated, &tyLandscape::hasUpdated},
    LF{"version", &tyLandscape::Version, &tyLandscape::hasVersion},
});

using MF = FieldOf<tyMessageServer>;
// The entries are in a different order from the attribute places in FieldCatalog.h, but the set of
// names is the same eight, and lookup goes by name.
const FieldTable<tyMessageServer> kMessageServerFields(std::array{
    MF{"uuid", &tyMessageServer::UUID, &tyMessageServer::hasUUID},
    MF{"name", &tyMessageServer::Name, &tyMessageServer::hasName},
    MF{"host", &tyMessageServer::Host, &tyMessageServer::hasHost},
    MF{"port", &tyMessageServer::Port, &tyMessageServer::hasPort},
    MF{"description", &tyMessageServer::Description, &tyMessageServer::hasDescription},
    MF{"routerid", &tyMessageServer::RouterID, &tyMessageServer::hasRouterID},
    MF{"ldapid", &tyMessageServer::LdapID, &tyMessageServer::hasLdapID},
    MF{"http_port", &tyMessageServer::HttpPort, &tyMessageServer::hasHttpPort},
});

using RF = FieldOf<tyRouter>;
// Four attributes, the same set FieldCatalog.h lists for tyRouter.
const FieldTable<tyRouter> kRouterFields(std::array{
    RF{"uuid", &tyRouter::UUID, &tyRouter::hasUUID},
    RF{"name", &tyRouter::Name, &tyRouter::hasName},
    RF{"router", &tyRouter::Router, &tyRouter::hasRouter},
    RF{"description", &tyRouter::Description, &tyRouter::hasDescription},
});

using IF = FieldOf<tyInclude>;
// Same four names as the tyInclude catalog entry, in the same order.
const FieldTable<tyInclude> kIncludeFields(std::array{
    IF{"url", &tyInclude::URL, &tyInclude::hasURL},
    IF{"index", &tyInclude::Index, &tyInclude::hasIndex},
    IF{"name", &tyInclude::Name, &tyInclude::hasName},
    IF{"description", &tyInclude::Description, &tyInclude::hasDescription},
});

using DF = FieldOf<tyLDAP>;
// Same seven names as FieldCatalog.h, where uuid has place 1 although it is listed first here too.
const FieldTable<tyLDAP> kLDAPFields(std::array{
    DF{"uuid", &tyLDAP::UUID, &tyLDAP::hasUUID},
    DF{"name", &tyLDAP::Name, &tyLDAP::hasName},
    DF{"description", &tyLDAP::Description, &tyLDAP::hasDescription},
    DF{"server", &tyLDAP::Server, &tyLDAP::hasServer},
    DF{"mode", &tyLDAP::Mode, &tyLDAP::hasMode},
    DF{"node", &tyLDAP::Node, &tyLDAP::hasNode},
    DF{"options", &tyLDAP::Options, &tyLDAP::hasOptions},
});

// Workspaces and their folders share the attribute names. "timestamp" is not
// read: the field stays unfilled.
template <class Rec> std::array<FieldOf<Rec>, 5> FolderFields()
{
    using F = FieldOf<Rec>;
    // Both tyWorkspace and tyNode must have members with these five names and matching presence
    // flags, or instantiating this template fails to compile.
    return {
        F{"uuid", &Rec::UUID, &Rec::hasUUID},
        F{"name", &Rec::Name, &Rec::hasName},
        F{"description", &Rec::Description, &Rec::hasDescription},
        F{"expanded", &Rec::Expanded, &Rec::hasExpanded},
        F{"hidden", &Rec::Hidden, &Rec::hasHidden},
    };
}
// One shared name list serves both records; FieldCatalog.h writes their attributes at different
// places, which does not matter when reading by name.
const FieldTable<tyWorkspace> kWorkspaceFields(FolderFields<tyWorkspace>());
const FieldTable<tyNode> kNodeFields(FolderFields<tyNode>());

using TF = FieldOf<tyItem>;
// Matches the catalog, where TimeStamp has kNoAttribute.
const FieldTable<tyItem> kItemFields(std::array{
    TF{"uuid", &tyItem::UUID, &tyItem::hasUUID},
    TF{"serviceid", &tyItem::ServiceID, &tyItem::hasServiceID},
    TF{"hidden", &tyItem::Hidden, &tyItem::hasHidden},
});

// "host", "port", "filterid", "scheme" and "servertype" are deliberately not
// here: those fields are never read from the file.
using SF = FieldOf<tyService>;
// Forty-seven entries, one for each attribute place 1 to 47 in the tyService catalog; the file's
// attribute "type" fills ServiceType.
const FieldTable<tyService> kServiceFields(std::array{
    SF{"canvasapptype", &tyService::CanvasAppType, &tyService::hasCanvasAppType},
    SF{"cencoding", &tyService::CEncoding, &tyService::hasCEncoding},
    SF{"client", &tyService::Client, &tyService::hasClient},
    SF{"client_type", &tyService::ClientType, &tyService::hasClientType},
    SF{"clocale", &tyService::CLocale, &tyService::hasCLocale},
    SF{"cmd", &tyService::Cmd, &tyService::hasCmd},
    SF{"cmd_type", &tyService::CmdType, &tyService::hasCmdType},
    SF{"conid", &tyService::ConID, &tyService::hasConID},
    SF{"dcpg", &tyService::DCpg, &tyService::hasDCpg},
    SF{"def", &tyService::Def, &tyService::hasDef},
    SF{"description", &tyService::Description, &tyService::hasDescription},
    SF{"encoding", &tyService::Encoding, &tyService::hasEncoding},
    SF{"expert", &tyService::Expert, &tyService::hasExpert},
    SF{"guiparam", &tyService::GUIparam, &tyService::hasGUIparam},
    SF{"hostspec", &tyService::HostSpec, &tyService::hasHostSpec},
    SF{"language", &tyService::Language, &tyService::hasLanguage},
    SF{"link", &tyService::Link, &tyService::hasLink},
    SF{"mnemonic", &tyService::Mnemonic, &tyService::hasMnemonic},
    SF{"mode", &tyService::Mode, &tyService::hasMode},
    SF{"msid", &tyService::MSID, &tyService::hasMSID},
    SF{"name", &tyService::Name, &tyService::hasName},
    SF{"parameters", &tyService::Parameters, &tyService::hasParameters},
    SF{"protocol", &tyService::Protocol, &tyService::hasProtocol},
    SF{"reuse", &tyService::Reuse, &tyService::hasReuse},
    SF{"rfcid", &tyService::RFCID, &tyService::hasRFCID},
    SF{"routerid", &tyService::RouterID, &tyService::hasRouterID},
    SF{"sapcpg", &tyService::SAPcpg, &tyService::hasSAPcpg},
    SF{"sapguiid", &tyService::SAPGuiID, &tyService::hasSAPGuiID},
    SF{"shortcut", &tyService::Shortcut, &tyService::hasShortcut},
    SF{"server", &tyService::Server, &tyService::hasServer},
    SF{"slc", &tyService::SLC, &tyService::hasSLC},
    SF{"sncname", &tyService::SNCname, &tyService::hasSNCname},
    SF{"sncnosso", &tyService::SNCnoSSO, &tyService::hasSNCnoSSO},
    SF{"sncop", &tyService::SNCop, &tyService::hasSNCop},
    SF{"sso2", &tyService::SSO2, &tyService::hasSSO2},
    SF{"systemid", &tyService::SystemID, &tyService::hasSystemID},
    SF{"trace", &tyService::Trace, &tyService::hasTrace},
    SF{"transaction", &tyService::Transaction, &tyService::hasTransaction},
    SF{"type", &tyService::ServiceType, &tyService::hasServiceType},
    SF{"uncoff", &tyService::UNCoff, &tyService::hasUNCoff},
    SF{"url", &tyService::URL, &tyService::hasURL},
    SF{"user", &tyService::User, &tyService::hasUser},
    SF{"uuid", &tyService::UUID, &tyService::hasUUID},
    SF{"wan", &tyService::Wan, &tyService::hasWan},
    SF{"winmax", &tyService::WinMax, &tyService::hasWinMax},
    SF{"work_dir", &tyService::WorkDir, &tyService::hasWorkDir},
    SF{"wp", &tyService::WP, &tyService::hasWP},
});

} // namespace

// Decodes the attributes first, then the element's text as the memo.
void DecodeServiceInto(std::string_view pXMLitem, std::string_view pMEMO, tyService& pService)
{
    DecodeAttributes(kServiceFields, pXMLitem, pService);
    // An empty memo returns before touching Memo or hasMemo, so they keep whatever pService held
    // before the call.
    if (pMEMO.empty())
        return;
    // The blank check comes after decoding, so a memo of "&#32;" is no memo.
    AssignDecodedText(pService.Memo, pMEMO);
    // A memo that Trim reduces to nothing, such as one made only of blanks, counts as no memo, and
    // the cleared text keeps Memo and hasMemo in agreement.
    pService.hasMemo = !Trim(pService.Memo).empty();
    if (!pService.hasMemo)
        pService.Memo.clear();
}

// Fills an existing record; attributes absent from the element get no Store call.
void DecodeMessageServerInto(std::string_view pXMLitem, tyMessageServer& pMessageServer)
{
    DecodeAttributes(kMessageServerFields, pXMLitem, pMessageServer);
}

// Same pattern as the message server decoder, over the router table.
void DecodeRouterInto(std::string_view pXMLitem, tyRouter& pRouter)
{
    DecodeAttributes(kRouterFields, pXMLitem, pRouter);
}

// Same pattern over the include table.
void DecodeIncludeInto(std::string_view pXMLitem, tyInclude& pInclude)
{
    DecodeAttributes(kIncludeFields, pXMLitem, pInclude);
}

// Same pattern over the LDAP table.
void DecodeLDAPInto(std::string_view pXMLitem, tyLDAP& pLDAP)
{
    DecodeAttributes(kLDAPFields, pXMLitem, pLDAP);
}

// Same pattern over the parameter table, which has only key and value.
void DecodeParameterInto(std::string_view pXMLitem, tyParameter& pParameter)
{
    DecodeAttributes(kParameterFields, pXMLitem, pParameter);
}

// Reads through the name table shared with nodes.
void DecodeWorkspaceInto(std::string_view pXMLitem, tyWorkspace& pWorkspace)
{
    DecodeAttributes(kWorkspaceFields, pXMLitem, pWorkspace);
}

// Reads through the same shared name table as workspaces.
void DecodeNodeInto(std::string_view pXMLitem, tyNode& pNode)
{
    DecodeAttributes(kNodeFields, pXMLitem, pNode);
}

// Timestamp is not among the item names, so it is never read.
void DecodeItemInto(std::string_view pXMLitem, tyItem& pItem)
{
    DecodeAttributes(kItemFields, pXMLitem, pItem);
}

// Starts from a default-constructed record, so every field the element lacks keeps its default
// value and flag.
tyParameter Decode_Configuration(std::string_view pXMLitem)
{
    tyParameter lParameter;
    DecodeParameterInto(pXMLitem, lParameter);
    return lParameter;
}

// Builds a fresh record and fills it through the Into variant.
tyMessageServer Decode_MessageServer(std::string_view pXMLitem)
{
    tyMessageServer lMessageServer;
    DecodeMessageServerInto(pXMLitem, lMessageServer);
    return lMessageServer;
}

// Fresh router, filled from the element's attributes.
tyRouter Decode_Router(std::string_view pXMLitem)
{
    tyRouter lRouter;
    DecodeRouterInto(pXMLitem, lRouter);
    return lRouter;
}

// Fresh include, filled from the element's attributes.
tyInclude Decode_Include(std::string_view pXMLitem)
{
    tyInclude lInclude;
    DecodeIncludeInto(pXMLitem, lInclude);
    return lInclude;
}

// Fresh service; with an empty pMEMO, Memo and hasMemo stay at their defaults.
tyService Decode_Service(std::string_view pXMLitem, std::string_view pMEMO)
{
    tyService lService;
    DecodeServiceInto(pXMLitem, pMEMO, lService);
    return lService;
}

// Fills pLandscape in place; only the five root attributes are touched, so its record arrays are
// left as they were.
void Decode_Landscape(std::string_view pXMLitem, tyLandscape& pLandscape)
{
    DecodeAttributes(kLandscapeFields, pXMLitem, pLandscape);
}
