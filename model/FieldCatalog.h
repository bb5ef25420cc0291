// Every field of every record, in model order, with the name landscape-dump
// gives it and its presence flag. Comparing records, fingerprinting them and
// reading them back from JSON all walk these lists, so a field added to a
// record needs one line here.
#pragma once

#include "model/uTypes.h"

#include <string_view>

// One visit per field: pVisit(name, flagName, member, flagMember). flagMember is
// nullptr for the one field without a flag (tyService::Auth).
template <class V> void VisitFields(const tyParameter*, V&& pVisit)
{
    using R = tyParameter;
    pVisit("Key", "Key", &R::Key, &R::hasKey);
    pVisit("Value", "Value", &R::Value, &R::hasValue);
}

template <class V> void VisitFields(const tyMessageServer*, V&& pVisit)
{
    using R = tyMessageServer;
    pVisit("Description", "Description", &R::Description, &R::hasDescription);
    pVisit("Host", "Host", &R::Host, &R::hasHost);
    pVisit("Name", "Name", &R::Name, &R::hasName);
    pVisit("Port", "Port", &R::Port, &R::hasPort);
    pVisit("RouterID", "RouterID", &R::RouterID, &R::hasRouterID);
    pVisit("LdapID", "LdapID", &R::LdapID, &R::hasLdapID);
    pVisit("HttpPort", "HttpPort", &R::HttpPort, &R::hasHttpPort);
    pVisit("UUID", "UUID", &R::UUID, &R::hasUUID);
}

template <class V> void VisitFields(const tyRouter*, V&& pVisit)
{
    using R = tyRouter;
    pVisit("Description", "Description", &R::Description, &R::hasDescription);
    pVisit("Name", "Name", &R::Name, &R::hasName);
    pVisit("Router", "Router", &R::Router, &R::hasRouter);
    pVisit("UUID", "UUID", &R::UUID, &R::hasUUID);
}

template <class V> void VisitFields(const tyInclude*, V&& pVisit)
{
    using R = tyInclude;
    pVisit("URL", "URL", &R::URL, &R::hasURL);
    pVisit("Index", "Index", &R::Index, &R::hasIndex);
    pVisit("Name", "Name", &R::Name, &R::hasName);
    pVisit("Description", "Description", &R::Description, &R::hasDescription);
}

template <class V> void VisitFields(const tyLDAP*, V&& pVisit)
{
    using R = tyLDAP;
    pVisit("Description", "Description", &R::Description, &R::hasDescription);
    pVisit("Name", "Name", &R::Name, &R::hasName);
    pVisit("Server", "Server", &R::Server, &R::hasServer);
    pVisit("Mode", "Mode", &R::Mode, &R::hasMode);
    pVisit("Node", "Node", &R::Node, &R::hasNode);
    pVisit("Options", "Options", &R::Options, &R::hasOptions);
    pVisit("UUID", "UUID", &R::UUID, &R::hasUUID);
}

template <class V> void VisitFields(const tyItem*, V&& pVisit)
{
    using R = tyItem;
    pVisit("Hidden", "Hidden", &R::Hidden, &R::hasHidden);
    pVisit("ServiceID", "ServiceID", &R::ServiceID, &R::hasServiceID);
    pVisit("TimeStamp", "TimeStamp", &R::TimeStamp, &R::hasTimeStamp);
    pVisit("UUID", "UUID", &R::UUID, &R::hasUUID);
}

// Workspaces and nodes share their fields; their Node and Item arrays are
// walked by the callers.
template <class R, class V> void VisitNodeFields(V&& pVisit)
{
    pVisit("Description", "Description", &R::Description, &R::hasDescription);
    pVisit("Expanded", "Expanded", &R::Expanded, &R::hasExpanded);
    pVisit("Hidden", "Hidden", &R::Hidden, &R::hasHidden);
    pVisit("Name", "Name", &R::Name, &R::hasName);
    pVisit("TimeStamp", "TimeStamp", &R::TimeStamp, &R::hasTimeStamp);
    pVisit("UUID", "UUID", &R::UUID, &R::hasUUID);
}
template <class V> void VisitFields(const tyNode*, V&& pVisit)
{
    VisitNodeFields<tyNode>(pVisit);
}
template <class V> void VisitFields(const tyWorkspace*, V&& pVisit)
{
    VisitNodeFields<tyWorkspace>(pVisit);
}

template <class V> void VisitFields(const tyService*, V&& pVisit)
{
    using R = tyService;
    pVisit("Memo", "Memo", &R::Memo, &R::hasMemo);
    pVisit("Auth", "Auth", &R::Auth, static_cast<bool R::*>(nullptr));
    pVisit("CanvasAppType", "CanvasAppType", &R::CanvasAppType, &R::hasCanvasAppType);
    pVisit("CEncoding", "CEncoding", &R::CEncoding, &R::hasCEncoding);
    pVisit("Client", "Client", &R::Client, &R::hasClient);
    pVisit("ClientType", "ClientType", &R::ClientType, &R::hasClientType);
    pVisit("CLocale", "CLocale", &R::CLocale, &R::hasCLocale);
    pVisit("Cmd", "Cmd", &R::Cmd, &R::hasCmd);
    pVisit("CmdType", "CmdType", &R::CmdType, &R::hasCmdType);
    pVisit("ConID", "ConID", &R::ConID, &R::hasConID);
    pVisit("DCpg", "DCpg", &R::DCpg, &R::hasDCpg);
    pVisit("Def", "Def", &R::Def, &R::hasDef);
    pVisit("Description", "Description", &R::Description, &R::hasDescription);
    pVisit("Encoding", "Encoding", &R::Encoding, &R::hasEncoding);
    pVisit("Expert", "Expert", &R::Expert, &R::hasExpert);
    pVisit("Filterid", "FilterID", &R::Filterid, &R::hasFilterID);
    pVisit("GUIparam", "GUIparam", &R::GUIparam, &R::hasGUIparam);
    pVisit("Host", "Host", &R::Host, &R::hasHost);
    pVisit("HostSpec", "HostSpec", &R::HostSpec, &R::hasHostSpec);
    pVisit("Language", "Language", &R::Language, &R::hasLanguage);
    pVisit("Link", "Link", &R::Link, &R::hasLink);
    pVisit("Mnemonic", "Mnemonic", &R::Mnemonic, &R::hasMnemonic);
    pVisit("Mode", "Mode", &R::Mode, &R::hasMode);
    pVisit("MSID", "MSID", &R::MSID, &R::hasMSID);
    pVisit("Name", "Name", &R::Name, &R::hasName);
    pVisit("Parameters", "Parameters", &R::Parameters, &R::hasParameters);
    pVisit("Port", "Port", &R::Port, &R::hasPort);
    pVisit("Protocol", "Protocol", &R::Protocol, &R::hasProtocol);
    pVisit("Reuse", "Reuse", &R::Reuse, &R::hasReuse);
    pVisit("RFCID", "RFCID", &R::RFCID, &R::hasRFCID);
    pVisit("RouterID", "RouterID", &R::RouterID, &R::hasRouterID);
    pVisit("SAPcpg", "SAPcpg", &R::SAPcpg, &R::hasSAPcpg);
    pVisit("SAPGuiID", "SAPGuiID", &R::SAPGuiID, &R::hasSAPGuiID);
    pVisit("Scheme", "Scheme", &R::Scheme, &R::hasScheme);
    pVisit("ServerType", "ServerType", &R::ServerType, &R::hasServerType);
    pVisit("Shortcut", "Shortcut", &R::Shortcut, &R::hasShortcut);
    pVisit("Server", "Server", &R::Server, &R::hasServer);
    pVisit("SLC", "SLC", &R::SLC, &R::hasSLC);
    pVisit("SNCname", "SNCname", &R::SNCname, &R::hasSNCname);
    pVisit("SNCnoSSO", "SNCnoSSO", &R::SNCnoSSO, &R::hasSNCnoSSO);
    pVisit("SNCop", "SNCop", &R::SNCop, &R::hasSNCop);
    pVisit("SSO2", "SSO2", &R::SSO2, &R::hasSSO2);
    pVisit("SystemID", "SystemID", &R::SystemID, &R::hasSystemID);
    pVisit("Trace", "Trace", &R::Trace, &R::hasTrace);
    pVisit("Transaction", "Transaction", &R::Transaction, &R::hasTransaction);
    pVisit("ServiceType", "ServiceType", &R::ServiceType, &R::hasServiceType);
    pVisit("UNCoff", "UNCoff", &R::UNCoff, &R::hasUNCoff);
    pVisit("URL", "URL", &R::URL, &R::hasURL);
    pVisit("User", "User", &R::User, &R::hasUser);
    pVisit("UUID", "UUID", &R::UUID, &R::hasUUID);
    pVisit("Wan", "Wan", &R::Wan, &R::hasWan);
    pVisit("WinMax", "WinMax", &R::WinMax, &R::hasWinMax);
    pVisit("WorkDir", "WorkDir", &R::WorkDir, &R::hasWorkDir);
    pVisit("WP", "WP", &R::WP, &R::hasWP);
}

template <class V> void VisitFields(const tyLandscape*, V&& pVisit)
{
    using R = tyLandscape;
    pVisit("Generator", "Generator", &R::Generator, &R::hasGenerator);
    pVisit("Localization", "Localization", &R::Localization, &R::hasLocalization);
    pVisit("Origin", "Origin", &R::Origin, &R::hasOrigin);
    pVisit("Updated", "Updated", &R::Updated, &R::hasUpdated);
    pVisit("Version", "Version", &R::Version, &R::hasVersion);
}

template <class Rec, class V> void VisitFieldsOf(V&& pVisit)
{
    VisitFields(static_cast<const Rec*>(nullptr), pVisit);
}
