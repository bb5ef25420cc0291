// Writing a landscape's SAP GUI connections as saplogon.ini, and its
// message servers as sapmsg.ini.
#pragma once

#include "model/ini/IniText.h"
#include "model/ini/SapLogonIni.h"
#include "model/uTypes.h"

#include <string>
#include <vector>

struct tyIniExport {
    std::vector<tySapLogonEntry> Entries; // as saplogon.ini holds them
    std::string SapLogon;                 // the file's bytes
    std::string SapMsg;                   // sapmsg.ini's bytes
    std::vector<std::string> NotExported; // "name (type)" of the other services
};

// The SAPGUI and Shortcut services of pLandscape, numbered from 1 in their
// order, with CR LF line ends in pEncoding; sapmsg.ini lists every message
// server with a name and a host. Raises EIniError naming the service whose
// value pEncoding cannot hold or that holds a line break, and when the bytes
// do not read back as the entries.
tyIniExport ExportSapLogonIni(const tyLandscape& pLandscape, tyIniEncoding pEncoding);
