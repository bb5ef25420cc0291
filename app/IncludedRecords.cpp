/*
 * Collects the records of every included file that was read into one TIncludedRecords, with each
 * record's file name beside it. It also provides lookups and picker texts built from that
 * collection. Message servers, routers and LDAP entries are copied, each with a parallel vector of
 * file names. Services and workspaces are kept as pointers into the included landscapes, so the
 * result is valid only while pIncluded's landscapes live.
 */
#include "app/IncludedRecords.h"

#include "model/AsciiCase.h"

#include <QObject>

TIncludedRecords GatherIncludedRecords(const tyIncludedFiles& pIncluded)
{
    TIncludedRecords lRecords;
    for (const tyIncludedFile& f : pIncluded) {
        // Files without a read landscape add nothing.
        if (!f.Landscape)
            continue;
        const tyLandscape& l = *f.Landscape;
        const QString lName = QString::fromStdString(f.Name);
        lRecords.MessageServers.insert(lRecords.MessageServers.end(), l.MessageServers.begin(),
                                       l.MessageServers.end());
        // Kept the same length as MessageServers, so entry i names the file of message server i;
        // routers and LDAP entries follow the same pattern.
        lRecords.MessageServerFiles.insert(lRecords.MessageServerFiles.end(), l.MessageServers.size(), lName);
        lRecords.Routers.insert(lRecords.Routers.end(), l.Routers.begin(), l.Routers.end());
        lRecords.RouterFiles.insert(lRecords.RouterFiles.end(), l.Routers.size(), lName);
        lRecords.LDAPS.insert(lRecords.LDAPS.end(), l.LDAPS.begin(), l.LDAPS.end());
        lRecords.LdapFiles.insert(lRecords.LdapFiles.end(), l.LDAPS.size(), lName);
        for (const tyService& s : l.Services)
            lRecords.Services.emplace_back(&s, lName);
        for (const tyWorkspace& w : l.Workspaces)
            lRecords.Workspaces.emplace_back(&w, lName);
    }
    return lRecords;
}

QString FromFileTip(const QString& pFile)
{
    return QObject::tr("from %1").arg(pFile);
}

// Returns the first service that has a UUID matching pUUID regardless of ASCII case, and its file
// if pFile is given; otherwise returns nullptr.
const tyService* FindIncludedService(const TIncludedRecords& pRecords, const std::string& pUUID,
                                     QString* pFile)
{
    for (const auto& [lService, lFile] : pRecords.Services)
        if (lService->hasUUID && EqualsIgnoringAsciiCase(lService->UUID, pUUID)) {
            if (pFile)
                *pFile = lFile;
            return lService;
        }
    return nullptr;
}

// "Prod" from file a.xml gives "Prod (from a.xml)"; an empty description gives "(from a.xml)".
std::string PickerDescription(const std::string& pDescription, const QString& pFile)
{
    QString lText = QString::fromStdString(pDescription);
    if (!lText.isEmpty())
        lText += QLatin1Char(' ');
    lText += QLatin1Char('(') + FromFileTip(pFile) + QLatin1Char(')');
    return lText.toStdString();
}

tyLandscape IncludedPickerLandscape(const TIncludedRecords& pRecords)
{
    tyLandscape lPickers;
    lPickers.MessageServers = PickerChoices({}, pRecords.MessageServers, pRecords.MessageServerFiles);
    lPickers.Routers = PickerChoices({}, pRecords.Routers, pRecords.RouterFiles);
    lPickers.Services.reserve(pRecords.Services.size());
    for (const auto& [lService, lFile] : pRecords.Services) {
        tyService lCopy = *lService;
        lCopy.Description = PickerDescription(lCopy.Description, lFile);
        // Set because the description now always holds at least the file note.
        lCopy.hasDescription = true;
        lPickers.Services.push_back(std::move(lCopy));
    }
    return lPickers;
}
