// Moving the entries of saplogon.ini (with sapmsg.ini and saproute.ini) into
// a landscape: first a plan of what would be added and why some entries are
// not taken, then one step that adds the planned records.
#pragma once

#include "model/ini/SapLogonIni.h"
#include "model/uTypes.h"

#include <string>
#include <vector>

struct tyIniSources {
    std::string SapLogonName; // the file's name, e.g. "saplogon.ini"
    tySapLogonIni SapLogon;
    std::vector<tyIniPair> MessageServers; // sapmsg.ini: SID = host
    std::vector<tyIniPair> Routes;         // saproute.ini: name = route string
};

struct tyIniSkipped {
    std::string Entry; // "Item3 PRD - Production"
    std::string Reason;
};

// Everything an import adds, with every UUID already made, so adding it
// again (after an undo) gives the same records.
struct tyIniImport {
    std::vector<tyService> Services;
    std::vector<tyMessageServer> MessageServers;
    std::vector<tyRouter> Routers;
    // A folder named after the ini file with one entry per service, in the
    // ini's order; it goes into the first workspace, or into a new workspace
    // "Local" with WorkspaceUUID when the landscape has none.
    tyNode Folder;
    std::string WorkspaceUUID;
    std::vector<tyIniSkipped> Refused;      // entries that cannot be taken
    std::vector<tyIniSkipped> AlreadyThere; // entries the landscape holds
    std::vector<std::string> Notes;         // what was changed or left out
    bool Empty() const { return Services.empty() && MessageServers.empty() && Routers.empty(); }
};

// What importing pSources into pLandscape adds. Raises EIniError when no
// UUID can be made.
tyIniImport PlanIniImport(const tyLandscape& pLandscape, const tyIniSources& pSources);

// Adds the planned records to pLandscape: message servers, routers and
// services at the end of their lists, the entries into the folder of the
// plan's name at the top of the first workspace (the folder is made when
// there is none).
void ApplyIniImport(tyLandscape& pLandscape, const tyIniImport& pImport);

// The sources of an import read from the files' bytes; pSapMsg and pSapRoute
// may be empty. Raises EIniError naming the file that cannot be read, and
// for a saplogon.ini that holds no entry.
tyIniSources ReadIniSources(const std::string& pSapLogonName, std::string_view pSapLogon,
                            const std::string& pSapMsgName, std::string_view pSapMsg,
                            const std::string& pSapRouteName, std::string_view pSapRoute);
