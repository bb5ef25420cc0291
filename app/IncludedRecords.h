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
const tyService* FindIncludedService(const TIncludedRecords& pRecords, const std::string& pUUID,
                                     QString* pFile);

// The message servers, routers and services of the included files as the
// service editor's lists show them: each description followed by
// "(from <file>)".
tyLandscape IncludedPickerLandscape(const TIncludedRecords& pRecords);

// pPickers, or nullptr when it holds no record.
inline const tyLandscape* IncludedOrNone(const tyLandscape& pPickers)
{
    const bool lEmpty =
        pPickers.MessageServers.empty() && pPickers.Routers.empty() && pPickers.Services.empty();
    return lEmpty ? nullptr : &pPickers;
}

// pDescription with "(from <file>)" after it.
std::string PickerDescription(const std::string& pDescription, const QString& pFile);

// The records a picker offers: pOwn, then pIncluded with "(from <file>)"
// after each description, so the list tells where a record lives.
template <class Record>
std::vector<Record> PickerChoices(const std::vector<Record>& pOwn, const std::vector<Record>& pIncluded,
                                  const std::vector<QString>& pFiles)
{
    std::vector<Record> lChoices = pOwn;
    lChoices.reserve(pOwn.size() + pIncluded.size());
    for (std::size_t i = 0; i < pIncluded.size(); ++i) {
        Record lRecord = pIncluded[i];
        lRecord.Description = PickerDescription(lRecord.Description, pFiles[i]);
        lRecord.hasDescription = true;
        lChoices.push_back(std::move(lRecord));
    }
    return lChoices;
}
