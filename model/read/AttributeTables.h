// The attributes of each element the reader records: name as the files
// write it (lower case), field, presence flag. The decoders look names up in
// these lists; the writer writes a new element's attributes in list order, so
// each list starts the way the file's owner writes that element.
#pragma once

#include "model/FieldTable.h"

#include <array>

template <class Rec> const auto& AttributesOf();

template <> inline const auto& AttributesOf<tyParameter>()
{
    using F = FieldOf<tyParameter>;
    static const std::array kAttributes{
        F{"key", &tyParameter::Key, &tyParameter::hasKey},
        F{"value", &tyParameter::Value, &tyParameter::hasValue},
    };
    return kAttributes;
}

template <> inline const auto& AttributesOf<tyLandscape>()
{
    using F = FieldOf<tyLandscape>;
    static const std::array kAttributes{
        F{"generator", &tyLandscape::Generator, &tyLandscape::hasGenerator},
        F{"localization", &tyLandscape::Localization, &tyLandscape::hasLocalization},
        F{"origin", &tyLandscape::Origin, &tyLandscape::hasOrigin},
        F{"updated", &tyLandscape::Updated, &tyLandscape::hasUpdated},
        F{"version", &tyLandscape::Version, &tyLandscape::hasVersion},
    };
    return kAttributes;
}

template <> inline const auto& AttributesOf<tyMessageServer>()
{
    using F = FieldOf<tyMessageServer>;
    static const std::array kAttributes{
        F{"uuid", &tyMessageServer::UUID, &tyMessageServer::hasUUID},
        F{"name", &tyMessageServer::Name, &tyMessageServer::hasName},
        F{"description", &tyMessageServer::Description, &tyMessageServer::hasDescription},
        F{"host", &tyMessageServer::Host, &tyMessageServer::hasHost},
        F{"port", &tyMessageServer::Port, &tyMessageServer::hasPort},
        F{"routerid", &tyMessageServer::RouterID, &tyMessageServer::hasRouterID},
        F{"ldapid", &tyMessageServer::LdapID, &tyMessageServer::hasLdapID},
        F{"http_port", &tyMessageServer::HttpPort, &tyMessageServer::hasHttpPort},
    };
    return kAttributes;
}

template <> inline const auto& AttributesOf<tyRouter>()
{
    using F = FieldOf<tyRouter>;
    static const std::array kAttributes{
        F{"uuid", &tyRouter::UUID, &tyRouter::hasUUID},
        F{"name", &tyRouter::Name, &tyRouter::hasName},
        F{"router", &tyRouter::Router, &tyRouter::hasRouter},
        F{"description", &tyRouter::Description, &tyRouter::hasDescription},
    };
    return kAttributes;
}

template <> inline const auto& AttributesOf<tyInclude>()
{
    using F = FieldOf<tyInclude>;
    static const std::array kAttributes{
        F{"url", &tyInclude::URL, &tyInclude::hasURL},
        F{"index", &tyInclude::Index, &tyInclude::hasIndex},
        F{"name", &tyInclude::Name, &tyInclude::hasName},
        F{"description", &tyInclude::Description, &tyInclude::hasDescription},
    };
    return kAttributes;
}

template <> inline const auto& AttributesOf<tyLDAP>()
{
    using F = FieldOf<tyLDAP>;
    static const std::array kAttributes{
        F{"uuid", &tyLDAP::UUID, &tyLDAP::hasUUID},
        F{"name", &tyLDAP::Name, &tyLDAP::hasName},
        F{"description", &tyLDAP::Description, &tyLDAP::hasDescription},
        F{"server", &tyLDAP::Server, &tyLDAP::hasServer},
        F{"mode", &tyLDAP::Mode, &tyLDAP::hasMode},
        F{"node", &tyLDAP::Node, &tyLDAP::hasNode},
        F{"options", &tyLDAP::Options, &tyLDAP::hasOptions},
    };
    return kAttributes;
}

// "host", "port", "filterid", "scheme" and "servertype" are deliberately not
// here: those fields are never read from the file.
template <> inline const auto& AttributesOf<tyService>()
{
    using F = FieldOf<tyService>;
    static const std::array kAttributes{
        F{"type", &tyService::ServiceType, &tyService::hasServiceType},
        F{"uuid", &tyService::UUID, &tyService::hasUUID},
        F{"name", &tyService::Name, &tyService::hasName},
        F{"description", &tyService::Description, &tyService::hasDescription},
        F{"canvasapptype", &tyService::CanvasAppType, &tyService::hasCanvasAppType},
        F{"cencoding", &tyService::CEncoding, &tyService::hasCEncoding},
        F{"client", &tyService::Client, &tyService::hasClient},
        F{"client_type", &tyService::ClientType, &tyService::hasClientType},
        F{"clocale", &tyService::CLocale, &tyService::hasCLocale},
        F{"cmd", &tyService::Cmd, &tyService::hasCmd},
        F{"cmd_type", &tyService::CmdType, &tyService::hasCmdType},
        F{"conid", &tyService::ConID, &tyService::hasConID},
        F{"dcpg", &tyService::DCpg, &tyService::hasDCpg},
        F{"def", &tyService::Def, &tyService::hasDef},
        F{"encoding", &tyService::Encoding, &tyService::hasEncoding},
        F{"expert", &tyService::Expert, &tyService::hasExpert},
        F{"guiparam", &tyService::GUIparam, &tyService::hasGUIparam},
        F{"hostspec", &tyService::HostSpec, &tyService::hasHostSpec},
        F{"language", &tyService::Language, &tyService::hasLanguage},
        F{"link", &tyService::Link, &tyService::hasLink},
        F{"mnemonic", &tyService::Mnemonic, &tyService::hasMnemonic},
        F{"mode", &tyService::Mode, &tyService::hasMode},
        F{"msid", &tyService::MSID, &tyService::hasMSID},
        F{"parameters", &tyService::Parameters, &tyService::hasParameters},
        F{"protocol", &tyService::Protocol, &tyService::hasProtocol},
        F{"reuse", &tyService::Reuse, &tyService::hasReuse},
        F{"rfcid", &tyService::RFCID, &tyService::hasRFCID},
        F{"routerid", &tyService::RouterID, &tyService::hasRouterID},
        F{"sapcpg", &tyService::SAPcpg, &tyService::hasSAPcpg},
        F{"sapguiid", &tyService::SAPGuiID, &tyService::hasSAPGuiID},
        F{"shortcut", &tyService::Shortcut, &tyService::hasShortcut},
        F{"server", &tyService::Server, &tyService::hasServer},
        F{"slc", &tyService::SLC, &tyService::hasSLC},
        F{"sncname", &tyService::SNCname, &tyService::hasSNCname},
        F{"sncnosso", &tyService::SNCnoSSO, &tyService::hasSNCnoSSO},
        F{"sncop", &tyService::SNCop, &tyService::hasSNCop},
        F{"sso2", &tyService::SSO2, &tyService::hasSSO2},
        F{"systemid", &tyService::SystemID, &tyService::hasSystemID},
        F{"trace", &tyService::Trace, &tyService::hasTrace},
        F{"transaction", &tyService::Transaction, &tyService::hasTransaction},
        F{"uncoff", &tyService::UNCoff, &tyService::hasUNCoff},
        F{"url", &tyService::URL, &tyService::hasURL},
        F{"user", &tyService::User, &tyService::hasUser},
        F{"wan", &tyService::Wan, &tyService::hasWan},
        F{"winmax", &tyService::WinMax, &tyService::hasWinMax},
        F{"work_dir", &tyService::WorkDir, &tyService::hasWorkDir},
        F{"wp", &tyService::WP, &tyService::hasWP},
    };
    return kAttributes;
}

// Workspaces and their folders share the attribute names, each in the order
// the file's owner writes it. "timestamp" is not read: the field stays
// unfilled.
template <> inline const auto& AttributesOf<tyWorkspace>()
{
    using F = FieldOf<tyWorkspace>;
    static const std::array kAttributes{
        F{"uuid", &tyWorkspace::UUID, &tyWorkspace::hasUUID},
        F{"name", &tyWorkspace::Name, &tyWorkspace::hasName},
        F{"expanded", &tyWorkspace::Expanded, &tyWorkspace::hasExpanded},
        F{"hidden", &tyWorkspace::Hidden, &tyWorkspace::hasHidden},
        F{"description", &tyWorkspace::Description, &tyWorkspace::hasDescription},
    };
    return kAttributes;
}

template <> inline const auto& AttributesOf<tyNode>()
{
    using F = FieldOf<tyNode>;
    static const std::array kAttributes{
        F{"uuid", &tyNode::UUID, &tyNode::hasUUID},
        F{"name", &tyNode::Name, &tyNode::hasName},
        F{"description", &tyNode::Description, &tyNode::hasDescription},
        F{"expanded", &tyNode::Expanded, &tyNode::hasExpanded},
        F{"hidden", &tyNode::Hidden, &tyNode::hasHidden},
    };
    return kAttributes;
}

template <> inline const auto& AttributesOf<tyItem>()
{
    using F = FieldOf<tyItem>;
    static const std::array kAttributes{
        F{"uuid", &tyItem::UUID, &tyItem::hasUUID},
        F{"serviceid", &tyItem::ServiceID, &tyItem::hasServiceID},
        F{"hidden", &tyItem::Hidden, &tyItem::hasHidden},
    };
    return kAttributes;
}
