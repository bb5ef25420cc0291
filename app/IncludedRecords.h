// The records of the included files that the window shows after the file's
// own, read-only, each with the name of the file it comes from.
#pragma once

#include "model/include/Includes.h"

#include <QString>

#include <vector>

struct TIncludedRecords {
    tyMessageServers MessageServers;
    tyRouters Routers;
    tyLDAPS LDAPS;
    std::vector<QString> MessageServerFiles;
    std::vector<QString> RouterFiles;
    std::vector<QString> LdapFiles;
    // Services and workspaces stay in their files' landscapes.
    std::vector<std::pair<const tyService*, QString>> Services;
    std::vector<std::pair<const tyWorkspace*, QString>> Workspaces;
};

// In reading order of the files, each file's records in file order.
TIncludedRecords GatherIncludedRecords(const tyIncludedFiles& pIncluded);

// The tooltip of an included record: "from <file>".
QString FromFileTip(const QString& pFile);

// The included service with pUUID (letter case ignored), or nullptr; pFile
// gets the name of its file.
const tyService* FindIncludedService(const TIncludedRecords& pRecords, const std::string& pUUID, QString* pFile);
