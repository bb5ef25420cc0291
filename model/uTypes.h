// model/: the record types of a landscape and the small helpers over them
// (conversions, UUIDs, display texts); standard library only.
//
// The in-memory model of one landscape file and the column-layout record of
// the services window. Plain records with no behaviour: reading, display and
// editing are free functions and windows working on these values.
//
// Almost every value field X is followed by its presence flag hasX: true when
// the file (or an editor) gave the field a value, even an empty one. Array
// fields have no flag, tyService::Auth has none, and the flag of
// tyService::Filterid is hasFilterID.
//
// Every record also carries Origin: the index, among the file's records of
// its kind in file order, of the element it was read from, or -1 for a record
// made in this run. It is not a field of the file and takes no part in
// comparing records; the writer uses it to keep each record's own bytes
// (unknown attributes, its place, its memo) with that record. A copy of a
// record shares its Origin: the writer gives the element to the first record
// that names it and treats the others as new.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum tyServiceType : std::uint8_t {
    stNWBC,
    stByDesign,
    stWDA,
    stMAP,
    stPortal,
    stSAPGUI,
    stSIDEPANEL,
    stURL,
    stSearch,
    stShortcut,
    stReference,
    stABAPmobile,
    stFIORI,
    stAO,
};

enum tyCanvasAppType : std::uint8_t {
    catEmpty,
    catBrowserBSP,
    catBrowserES,
    catBrowserServiceMap,
    catBrowserTransaction,
    catBrowserURL,
    catBrowserWebDynpro,
    catBrowserWUI,
    catSapguiTransaction,
};

// Declared ranges (0..2, -1..9, 0..2) are not enforced: the reader stores the
// low eight bits of whatever the file says.
using tyModeType = std::uint8_t;
using tySNCOp = std::int8_t;
using tyServerTypeAO = std::uint8_t;

struct tyParameter {
    std::string Key;
    bool hasKey = false;
    std::string Value;
    bool hasValue = false;
    std::int32_t Origin = -1; // see the note at the top
};

struct tyMessageServer {
    std::string Description;
    bool hasDescription = false;
    std::string Host;
    bool hasHost = false;
    std::string Name;
    bool hasName = false;
    std::int32_t Port = 0;
    bool hasPort = false;
    std::string RouterID;  // UUID of a router of the same landscape, or empty
    bool hasRouterID = false;
    std::string LdapID;  // UUID of an LDAP entry of the same landscape, or empty
    bool hasLdapID = false;
    std::int32_t HttpPort = 0;
    bool hasHttpPort = false;
    std::string UUID;
    bool hasUUID = false;
    std::int32_t Origin = -1; // see the note at the top
};

struct tyRouter {
    std::string Description;
    bool hasDescription = false;
    std::string Name;
    bool hasName = false;
    std::string Router;
    bool hasRouter = false;
    std::string UUID;
    bool hasUUID = false;
    std::int32_t Origin = -1; // see the note at the top
};

struct tyInclude {
    std::string URL;
    bool hasURL = false;
    std::int32_t Index = 0;
    bool hasIndex = false;
    std::string Name;
    bool hasName = false;
    std::string Description;
    bool hasDescription = false;
    std::int32_t Origin = -1; // see the note at the top
};

// An entry of the LDAP repository (elements named LDAP inside LDAPS).
// Mode and Node are plain texts here.
struct tyLDAP {
    std::string Description;
    bool hasDescription = false;
    std::string Name;
    bool hasName = false;
    std::string Server;
    bool hasServer = false;
    std::string Mode;
    bool hasMode = false;
    std::string Node;
    bool hasNode = false;
    std::string Options;
    bool hasOptions = false;
    std::string UUID;
    bool hasUUID = false;
    std::int32_t Origin = -1; // see the note at the top
};

struct tyService {
    std::string Memo;
    bool hasMemo = false;
    std::string Auth;  // no presence flag; never filled or shown
    tyCanvasAppType CanvasAppType = catEmpty;
    bool hasCanvasAppType = false;
    std::string CEncoding;
    bool hasCEncoding = false;
    std::int32_t Client = 0;
    bool hasClient = false;
    std::string ClientType;
    bool hasClientType = false;
    std::string CLocale;
    bool hasCLocale = false;
    std::string Cmd;
    bool hasCmd = false;
    std::string CmdType;
    bool hasCmdType = false;
    std::string ConID;
    bool hasConID = false;
    std::int32_t DCpg = 0;
    bool hasDCpg = false;
    std::int32_t Def = 0;
    bool hasDef = false;
    std::string Description;
    bool hasDescription = false;
    std::string Encoding;
    bool hasEncoding = false;
    bool Expert = false;
    bool hasExpert = false;
    std::string Filterid;  // never filled or shown
    bool hasFilterID = false;
    std::string GUIparam;
    bool hasGUIparam = false;
    std::string Host;  // never filled or shown
    bool hasHost = false;
    std::string HostSpec;
    bool hasHostSpec = false;
    std::string Language;
    bool hasLanguage = false;
    std::string Link;
    bool hasLink = false;
    std::string Mnemonic;
    bool hasMnemonic = false;
    tyModeType Mode = 0;
    bool hasMode = false;
    std::string MSID;
    bool hasMSID = false;
    std::string Name;
    bool hasName = false;
    std::string Parameters;
    bool hasParameters = false;
    std::int32_t Port = 0;  // never filled or shown
    bool hasPort = false;
    std::string Protocol;
    bool hasProtocol = false;
    bool Reuse = false;
    bool hasReuse = false;
    std::string RFCID;
    bool hasRFCID = false;
    std::string RouterID;
    bool hasRouterID = false;
    std::int32_t SAPcpg = 0;
    bool hasSAPcpg = false;
    std::string SAPGuiID;
    bool hasSAPGuiID = false;
    std::string Scheme;  // never filled or shown
    bool hasScheme = false;
    tyServerTypeAO ServerType = 0;  // never filled or shown
    bool hasServerType = false;
    bool Shortcut = false;
    bool hasShortcut = false;
    std::string Server;
    bool hasServer = false;
    bool SLC = false;
    bool hasSLC = false;
    std::string SNCname;
    bool hasSNCname = false;
    bool SNCnoSSO = false;
    bool hasSNCnoSSO = false;
    tySNCOp SNCop = 0;
    bool hasSNCop = false;
    std::string SSO2;
    bool hasSSO2 = false;
    std::string SystemID;
    bool hasSystemID = false;
    std::int32_t Trace = 0;
    bool hasTrace = false;
    std::string Transaction;
    bool hasTransaction = false;
    tyServiceType ServiceType = stNWBC;
    bool hasServiceType = false;
    bool UNCoff = false;
    bool hasUNCoff = false;
    std::string URL;
    bool hasURL = false;
    std::string User;
    bool hasUser = false;
    std::string UUID;
    bool hasUUID = false;
    bool Wan = false;
    bool hasWan = false;
    std::string WinMax;
    bool hasWinMax = false;
    std::string WorkDir;
    bool hasWorkDir = false;
    bool WP = false;
    bool hasWP = false;
    std::int32_t Origin = -1; // see the note at the top
};

// A leaf of a workspace tree: a reference to a service.
struct tyItem {
    bool Hidden = false;
    bool hasHidden = false;
    std::string ServiceID;
    bool hasServiceID = false;
    double TimeStamp = 0.0;
    bool hasTimeStamp = false;
    std::string UUID;
    bool hasUUID = false;
    std::int32_t Origin = -1; // see the note at the top
};

// A folder of a workspace tree; folders nest to any depth.
struct tyNode {
    std::vector<tyNode> Node;
    std::vector<tyItem> Item;
    std::string Description;
    bool hasDescription = false;
    bool Expanded = false;
    bool hasExpanded = false;
    bool Hidden = false;
    bool hasHidden = false;
    std::string Name;
    bool hasName = false;
    double TimeStamp = 0.0;
    bool hasTimeStamp = false;
    std::string UUID;
    bool hasUUID = false;
    std::int32_t Origin = -1; // see the note at the top
};

// The root of one workspace tree: the fields of a node.
struct tyWorkspace {
    std::vector<tyNode> Node;
    std::vector<tyItem> Item;
    std::string Description;
    bool hasDescription = false;
    bool Expanded = false;
    bool hasExpanded = false;
    bool Hidden = false;
    bool hasHidden = false;
    std::string Name;
    bool hasName = false;
    double TimeStamp = 0.0;
    bool hasTimeStamp = false;
    std::string UUID;
    bool hasUUID = false;
    std::int32_t Origin = -1; // see the note at the top
};

// One entry of a services-window column layout.
struct tyColOrder {
    std::string ViewName;
    std::string Column;
    std::int32_t Position = 0;
};

using tyServices = std::vector<tyService>;
using tyWorkspaces = std::vector<tyWorkspace>;
using tyMessageServers = std::vector<tyMessageServer>;
using tyRouters = std::vector<tyRouter>;
using tyLDAPS = std::vector<tyLDAP>;
using tyIncludes = std::vector<tyInclude>;
using tyConfiguration = std::vector<tyParameter>;
using tyColOrders = std::vector<tyColOrder>;

struct tyLandscape {
    tyServices Services;
    tyWorkspaces Workspaces;
    tyMessageServers MessageServers;
    tyRouters Routers;
    tyLDAPS LDAPS;
    tyIncludes Includes;
    tyConfiguration Configuration;
    std::string Generator;
    bool hasGenerator = false;
    std::string Localization;
    bool hasLocalization = false;
    std::string Origin;
    bool hasOrigin = false;
    std::string Updated;
    bool hasUpdated = false;
    std::int32_t Version = 0;
    bool hasVersion = false;
    // Not a field of the file: the line after which the file was cut short
    // or not well formed when it was read (it ended inside a tag, comment,
    // CDATA section or memo, or its root element was never closed); 0 when
    // it was not.
    std::int32_t CutShortAfterLine = 0;
};
