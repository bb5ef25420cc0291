// Every field of every record, described once: its name (also the key
// landscape-dump prints it under), its member, whose type is its kind, its
// presence flag and the flag's name ("_" + that name in the JSON), and the
// attribute the file holds it in, with the attribute's place in a new
// element. Records that hold child records list their arrays here too, in the
// place landscape-dump prints them.
//
// The reader's attribute tables, the writer, the JSON printer and parser,
// record comparison and fingerprints all walk these lists, so a field added
// to a record is one line here.
#pragma once

#include "model/uTypes.h"

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Where a field lives in the file: its attribute name as the files write it
// (lower case) and its place, from 1, among the attributes of an element the
// writer makes. A field with no attribute is never read from the file.
struct tyAttribute {
    int place = 0;
    std::string_view name;
};
inline constexpr tyAttribute kNoAttribute{};

template <class Rec, class T> struct tyFieldInfo {
    using Record = Rec;
    using Value = T;
    std::string_view name;
    std::string_view flagName;
    T Rec::*member;
    bool Rec::*flag; // nullptr: the field has no presence flag
    tyAttribute attribute;
};

// An array of child records (the landscape's repositories, the folders and
// entries of a workspace tree).
template <class Rec, class Child> struct tyArrayInfo {
    using Record = Rec;
    using Element = Child;
    std::string_view name;
    std::vector<Child> Rec::*member;
};

template <class T> inline constexpr bool kIsArrayInfo = false;
template <class Rec, class Child> inline constexpr bool kIsArrayInfo<tyArrayInfo<Rec, Child>> = true;

// A field whose flag has the field's name.
template <class Rec, class T>
constexpr tyFieldInfo<Rec, T> Field(std::string_view pName, T Rec::*pMember, bool Rec::*pFlag, tyAttribute pAttribute)
{
    return {pName, pName, pMember, pFlag, pAttribute};
}

template <class Rec, class Child>
constexpr tyArrayInfo<Rec, Child> Array(std::string_view pName, std::vector<Child> Rec::*pMember)
{
    return {pName, pMember};
}

// The members of each record, in model order, which is landscape-dump's order.
constexpr auto MembersOf(const tyParameter*)
{
    using R = tyParameter;
    return std::tuple{
        Field("Key", &R::Key, &R::hasKey, {1, "key"}),
        Field("Value", &R::Value, &R::hasValue, {2, "value"}),
    };
}

constexpr auto MembersOf(const tyMessageServer*)
{
    using R = tyMessageServer;
    return std::tuple{
        Field("Description", &R::Description, &R::hasDescription, {3, "description"}),
        Field("Host", &R::Host, &R::hasHost, {4, "host"}),
        Field("Name", &R::Name, &R::hasName, {2, "name"}),
        Field("Port", &R::Port, &R::hasPort, {5, "port"}),
        Field("RouterID", &R::RouterID, &R::hasRouterID, {6, "routerid"}),
        Field("LdapID", &R::LdapID, &R::hasLdapID, {7, "ldapid"}),
        Field("HttpPort", &R::HttpPort, &R::hasHttpPort, {8, "http_port"}),
        Field("UUID", &R::UUID, &R::hasUUID, {1, "uuid"}),
    };
}

constexpr auto MembersOf(const tyRouter*)
{
    using R = tyRouter;
    return std::tuple{
        Field("Description", &R::Description, &R::hasDescription, {4, "description"}),
        Field("Name", &R::Name, &R::hasName, {2, "name"}),
        Field("Router", &R::Router, &R::hasRouter, {3, "router"}),
        Field("UUID", &R::UUID, &R::hasUUID, {1, "uuid"}),
    };
}

constexpr auto MembersOf(const tyInclude*)
{
    using R = tyInclude;
    return std::tuple{
        Field("URL", &R::URL, &R::hasURL, {1, "url"}),
        Field("Index", &R::Index, &R::hasIndex, {2, "index"}),
        Field("Name", &R::Name, &R::hasName, {3, "name"}),
        Field("Description", &R::Description, &R::hasDescription, {4, "description"}),
    };
}

constexpr auto MembersOf(const tyLDAP*)
{
    using R = tyLDAP;
    return std::tuple{
        Field("Description", &R::Description, &R::hasDescription, {3, "description"}),
        Field("Name", &R::Name, &R::hasName, {2, "name"}),
        Field("Server", &R::Server, &R::hasServer, {4, "server"}),
        Field("Mode", &R::Mode, &R::hasMode, {5, "mode"}),
        Field("Node", &R::Node, &R::hasNode, {6, "node"}),
        Field("Options", &R::Options, &R::hasOptions, {7, "options"}),
        Field("UUID", &R::UUID, &R::hasUUID, {1, "uuid"}),
    };
}

// TimeStamp is not read from the file: the field stays unfilled.
constexpr auto MembersOf(const tyItem*)
{
    using R = tyItem;
    return std::tuple{
        Field("Hidden", &R::Hidden, &R::hasHidden, {3, "hidden"}),
        Field("ServiceID", &R::ServiceID, &R::hasServiceID, {2, "serviceid"}),
        Field("TimeStamp", &R::TimeStamp, &R::hasTimeStamp, kNoAttribute),
        Field("UUID", &R::UUID, &R::hasUUID, {1, "uuid"}),
    };
}

// Workspaces and their folders share their fields, but the file's owner
// writes their attributes in different orders.
constexpr auto MembersOf(const tyNode*)
{
    using R = tyNode;
    return std::tuple{
        Array("Node", &R::Node),
        Array("Item", &R::Item),
        Field("Description", &R::Description, &R::hasDescription, {3, "description"}),
        Field("Expanded", &R::Expanded, &R::hasExpanded, {4, "expanded"}),
        Field("Hidden", &R::Hidden, &R::hasHidden, {5, "hidden"}),
        Field("Name", &R::Name, &R::hasName, {2, "name"}),
        Field("TimeStamp", &R::TimeStamp, &R::hasTimeStamp, kNoAttribute),
        Field("UUID", &R::UUID, &R::hasUUID, {1, "uuid"}),
    };
}

constexpr auto MembersOf(const tyWorkspace*)
{
    using R = tyWorkspace;
    return std::tuple{
        Array("Node", &R::Node),
        Array("Item", &R::Item),
        Field("Description", &R::Description, &R::hasDescription, {5, "description"}),
        Field("Expanded", &R::Expanded, &R::hasExpanded, {3, "expanded"}),
        Field("Hidden", &R::Hidden, &R::hasHidden, {4, "hidden"}),
        Field("Name", &R::Name, &R::hasName, {2, "name"}),
        Field("TimeStamp", &R::TimeStamp, &R::hasTimeStamp, kNoAttribute),
        Field("UUID", &R::UUID, &R::hasUUID, {1, "uuid"}),
    };
}

// Memo is the element's text, not an attribute. Auth, Filterid, Host, Port,
// Scheme and ServerType are never read from the file.
constexpr auto MembersOf(const tyService*)
{
    using R = tyService;
    return std::tuple{
        Field("Memo", &R::Memo, &R::hasMemo, kNoAttribute),
        Field("Auth", &R::Auth, static_cast<bool R::*>(nullptr), kNoAttribute),
        Field("CanvasAppType", &R::CanvasAppType, &R::hasCanvasAppType, {5, "canvasapptype"}),
        Field("CEncoding", &R::CEncoding, &R::hasCEncoding, {6, "cencoding"}),
        Field("Client", &R::Client, &R::hasClient, {7, "client"}),
        Field("ClientType", &R::ClientType, &R::hasClientType, {8, "client_type"}),
        Field("CLocale", &R::CLocale, &R::hasCLocale, {9, "clocale"}),
        Field("Cmd", &R::Cmd, &R::hasCmd, {10, "cmd"}),
        Field("CmdType", &R::CmdType, &R::hasCmdType, {11, "cmd_type"}),
        Field("ConID", &R::ConID, &R::hasConID, {12, "conid"}),
        Field("DCpg", &R::DCpg, &R::hasDCpg, {13, "dcpg"}),
        Field("Def", &R::Def, &R::hasDef, {14, "def"}),
        Field("Description", &R::Description, &R::hasDescription, {4, "description"}),
        Field("Encoding", &R::Encoding, &R::hasEncoding, {15, "encoding"}),
        Field("Expert", &R::Expert, &R::hasExpert, {16, "expert"}),
        tyFieldInfo<R, std::string>{"Filterid", "FilterID", &R::Filterid, &R::hasFilterID, kNoAttribute},
        Field("GUIparam", &R::GUIparam, &R::hasGUIparam, {17, "guiparam"}),
        Field("Host", &R::Host, &R::hasHost, kNoAttribute),
        Field("HostSpec", &R::HostSpec, &R::hasHostSpec, {18, "hostspec"}),
        Field("Language", &R::Language, &R::hasLanguage, {19, "language"}),
        Field("Link", &R::Link, &R::hasLink, {20, "link"}),
        Field("Mnemonic", &R::Mnemonic, &R::hasMnemonic, {21, "mnemonic"}),
        Field("Mode", &R::Mode, &R::hasMode, {22, "mode"}),
        Field("MSID", &R::MSID, &R::hasMSID, {23, "msid"}),
        Field("Name", &R::Name, &R::hasName, {3, "name"}),
        Field("Parameters", &R::Parameters, &R::hasParameters, {24, "parameters"}),
        Field("Port", &R::Port, &R::hasPort, kNoAttribute),
        Field("Protocol", &R::Protocol, &R::hasProtocol, {25, "protocol"}),
        Field("Reuse", &R::Reuse, &R::hasReuse, {26, "reuse"}),
        Field("RFCID", &R::RFCID, &R::hasRFCID, {27, "rfcid"}),
        Field("RouterID", &R::RouterID, &R::hasRouterID, {28, "routerid"}),
        Field("SAPcpg", &R::SAPcpg, &R::hasSAPcpg, {29, "sapcpg"}),
        Field("SAPGuiID", &R::SAPGuiID, &R::hasSAPGuiID, {30, "sapguiid"}),
        Field("Scheme", &R::Scheme, &R::hasScheme, kNoAttribute),
        Field("ServerType", &R::ServerType, &R::hasServerType, kNoAttribute),
        Field("Shortcut", &R::Shortcut, &R::hasShortcut, {31, "shortcut"}),
        Field("Server", &R::Server, &R::hasServer, {32, "server"}),
        Field("SLC", &R::SLC, &R::hasSLC, {33, "slc"}),
        Field("SNCname", &R::SNCname, &R::hasSNCname, {34, "sncname"}),
        Field("SNCnoSSO", &R::SNCnoSSO, &R::hasSNCnoSSO, {35, "sncnosso"}),
        Field("SNCop", &R::SNCop, &R::hasSNCop, {36, "sncop"}),
        Field("SSO2", &R::SSO2, &R::hasSSO2, {37, "sso2"}),
        Field("SystemID", &R::SystemID, &R::hasSystemID, {38, "systemid"}),
        Field("Trace", &R::Trace, &R::hasTrace, {39, "trace"}),
        Field("Transaction", &R::Transaction, &R::hasTransaction, {40, "transaction"}),
        Field("ServiceType", &R::ServiceType, &R::hasServiceType, {1, "type"}),
        Field("UNCoff", &R::UNCoff, &R::hasUNCoff, {41, "uncoff"}),
        Field("URL", &R::URL, &R::hasURL, {42, "url"}),
        Field("User", &R::User, &R::hasUser, {43, "user"}),
        Field("UUID", &R::UUID, &R::hasUUID, {2, "uuid"}),
        Field("Wan", &R::Wan, &R::hasWan, {44, "wan"}),
        Field("WinMax", &R::WinMax, &R::hasWinMax, {45, "winmax"}),
        Field("WorkDir", &R::WorkDir, &R::hasWorkDir, {46, "work_dir"}),
        Field("WP", &R::WP, &R::hasWP, {47, "wp"}),
    };
}

constexpr auto MembersOf(const tyLandscape*)
{
    using R = tyLandscape;
    return std::tuple{
        Field("Generator", &R::Generator, &R::hasGenerator, {1, "generator"}),
        Field("Localization", &R::Localization, &R::hasLocalization, {2, "localization"}),
        Field("Origin", &R::Origin, &R::hasOrigin, {3, "origin"}),
        Field("Updated", &R::Updated, &R::hasUpdated, {4, "updated"}),
        Field("Version", &R::Version, &R::hasVersion, {5, "version"}),
        Array("Services", &R::Services),
        Array("Workspaces", &R::Workspaces),
        Array("MessageServers", &R::MessageServers),
        Array("Routers", &R::Routers),
        Array("LDAPS", &R::LDAPS),
        Array("Includes", &R::Includes),
        Array("Configuration", &R::Configuration),
    };
}

template <class Rec> inline constexpr auto kMembersOf = MembersOf(static_cast<const Rec*>(nullptr));

template <class Rec>
inline constexpr std::size_t kMemberCount = std::tuple_size_v<std::remove_cvref_t<decltype(kMembersOf<Rec>)>>;

// The walks below make one direct call of the visitor per member, with the
// member's description a constant, as if the calls were written out by hand;
// the compiler then treats each call as it would a hand-written one.
template <class Rec, class V, std::size_t... I>
[[gnu::always_inline]] constexpr void VisitMembersAt(V& pVisit, std::index_sequence<I...>)
{
    (pVisit(std::get<I>(kMembersOf<Rec>)), ...);
}

template <class V, class M> [[gnu::always_inline]] constexpr void VisitIfField(V& pVisit, const M& pMember)
{
    if constexpr (!kIsArrayInfo<M>)
        pVisit(pMember);
}
template <class Rec, class V, std::size_t... I>
[[gnu::always_inline]] constexpr void VisitFieldsAt(V& pVisit, std::index_sequence<I...>)
{
    (VisitIfField(pVisit, std::get<I>(kMembersOf<Rec>)), ...);
}

template <class V, class M> [[gnu::always_inline]] constexpr void VisitFieldParts(V& pVisit, const M& pMember)
{
    if constexpr (!kIsArrayInfo<M>)
        pVisit(pMember.name, pMember.flagName, pMember.member, pMember.flag);
}
template <class Rec, class V, std::size_t... I>
[[gnu::always_inline]] constexpr void VisitFieldPartsAt(V& pVisit, std::index_sequence<I...>)
{
    (VisitFieldParts(pVisit, std::get<I>(kMembersOf<Rec>)), ...);
}

// Calls pVisit with each member description of Rec (fields and arrays), in order.
template <class Rec, class V> constexpr void ForEachMember(V&& pVisit)
{
    VisitMembersAt<Rec>(pVisit, std::make_index_sequence<kMemberCount<Rec>>{});
}

// Calls pVisit with each field description of Rec, in order.
template <class Rec, class V> constexpr void ForEachField(V&& pVisit)
{
    VisitFieldsAt<Rec>(pVisit, std::make_index_sequence<kMemberCount<Rec>>{});
}

// One visit per field: pVisit(name, flagName, member, flagMember). flagMember is
// nullptr for a field without a flag (tyService::Auth).
template <class Rec, class V> void VisitFieldsOf(V&& pVisit)
{
    VisitFieldPartsAt<Rec>(pVisit, std::make_index_sequence<kMemberCount<Rec>>{});
}

template <class Rec> constexpr std::size_t CountFields()
{
    std::size_t lCount = 0;
    ForEachField<Rec>([&](const auto&) { ++lCount; });
    return lCount;
}

// The places of a record's attributes run 1, 2, ... with no gap or repeat.
template <class Rec> constexpr bool AttributePlacesAreDense()
{
    int lCount = 0;
    ForEachField<Rec>([&](const auto& pField) { lCount += pField.attribute.place > 0 ? 1 : 0; });
    bool lDense = true;
    for (int lPlace = 1; lPlace <= lCount; ++lPlace) {
        int lSeen = 0;
        ForEachField<Rec>([&](const auto& pField) { lSeen += pField.attribute.place == lPlace ? 1 : 0; });
        lDense = lDense && lSeen == 1;
    }
    return lDense;
}
static_assert(AttributePlacesAreDense<tyParameter>() && AttributePlacesAreDense<tyMessageServer>() &&
              AttributePlacesAreDense<tyRouter>() && AttributePlacesAreDense<tyInclude>() &&
              AttributePlacesAreDense<tyLDAP>() && AttributePlacesAreDense<tyItem>() &&
              AttributePlacesAreDense<tyNode>() && AttributePlacesAreDense<tyWorkspace>() &&
              AttributePlacesAreDense<tyService>() && AttributePlacesAreDense<tyLandscape>());
