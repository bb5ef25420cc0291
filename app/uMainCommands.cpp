// The repository commands of the main window: insert, edit, remove and copy
// of message servers, routers, LDAP entries, includes and configuration
// parameters through the record editors. Row R of a grid (the header being
// row 0) stands for the record at index R - 1; a command on a row that
// stands for no record (row 0, or any row before the first load) does
// nothing, so that no command reads or changes a record that does not exist.
#include "app/uMain.h"

#include "app/StringGrid.h"
#include "editors/uInclude.h"
#include "editors/uLDAP.h"
#include "editors/uMessageServer.h"
#include "editors/uParameter.h"
#include "editors/uRouter.h"
#include "model/uTools.h"

#include <QMessageBox>

#include <string>
#include <vector>

namespace {

// The record that grid row pRow stands for, or nullptr when it stands for none.
template <class T>
T* RecordAt(std::vector<T>& pRecords, int pRow)
{
    if (pRow < 1 || static_cast<std::size_t>(pRow) > pRecords.size())
        return nullptr;
    return &pRecords[static_cast<std::size_t>(pRow - 1)];
}

// Asks <start> "<field>" ? with Yes as the default answer.
bool ConfirmRemove(QWidget* pParent, const QString& pStart, const std::string& pField)
{
    const QString lQuestion = pStart + QStringLiteral(" \"") + QString::fromStdString(pField) + QStringLiteral("\" ?");
    return QMessageBox::question(pParent, QObject::tr("Confirm"), lQuestion, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes)
           == QMessageBox::Yes;
}

// Makes the grid's last row, the record just appended, the current row.
void SelectLastRow(TStringGrid* pGrid) { pGrid->setRow(pGrid->rowCount() - 1); }

} // namespace

// --- Message servers ---------------------------------------------------------------------

void TfrmMain::bbtMessageServersInsertClick()
{
    tyMessageServer lServer;
    lServer.UUID = GenerateUUID(); // its flag is set only when the editor stores it
    if (!EditMessageServer(lServer, FLandscape.Routers, FLandscape.LDAPS))
        return;
    FLandscape.MessageServers.push_back(lServer);
    UpdateMessageServerRepository();
    LandscapeChanged();
    SelectLastRow(sgMessageServers);
    EnableButtonsMessageServersRepository();
}

void TfrmMain::bbtMessageServersEditClick()
{
    const int lRow = sgMessageServers->row();
    tyMessageServer* lServer = RecordAt(FLandscape.MessageServers, lRow);
    if (!lServer || !EditMessageServer(*lServer, FLandscape.Routers, FLandscape.LDAPS))
        return;
    UpdateMessageServerRepository();
    LandscapeChanged();
    sgMessageServers->setRow(lRow);
}

void TfrmMain::bbtMessageServersRemoveClick()
{
    const int lRow = sgMessageServers->row();
    const tyMessageServer* lServer = RecordAt(FLandscape.MessageServers, lRow);
    if (!lServer || !ConfirmRemove(this, tr("Remove message server"), lServer->Name))
        return;
    DeleteMessageServersIndex(FLandscape.MessageServers, lRow - 1);
    UpdateMessageServerRepository();
    LandscapeChanged();
    EnableButtonsMessageServersRepository();
}

void TfrmMain::bbtMessageServersCopyClick()
{
    const tyMessageServer* lSource = RecordAt(FLandscape.MessageServers, sgMessageServers->row());
    if (!lSource)
        return;
    tyMessageServer lServer = *lSource;
    lServer.UUID = GenerateUUID(); // the flag keeps the source's value
    if (!EditMessageServer(lServer, FLandscape.Routers, FLandscape.LDAPS))
        return;
    FLandscape.MessageServers.push_back(lServer);
    UpdateMessageServerRepository();
    LandscapeChanged();
    SelectLastRow(sgMessageServers);
    EnableButtonsMessageServersRepository();
}

// --- Routers -----------------------------------------------------------------------------

void TfrmMain::bbtRoutersInsertClick()
{
    tyRouter lRouter;
    lRouter.UUID = GenerateUUID();
    if (!EditRouter(lRouter))
        return;
    FLandscape.Routers.push_back(lRouter);
    UpdateRouterRepository();
    LandscapeChanged();
    SelectLastRow(sgRouters);
    EnableButtonsRouterRepository();
}

void TfrmMain::bbtRoutersEditClick()
{
    const int lRow = sgRouters->row();
    tyRouter* lRouter = RecordAt(FLandscape.Routers, lRow);
    if (!lRouter || !EditRouter(*lRouter))
        return;
    UpdateRouterRepository();
    LandscapeChanged();
    sgRouters->setRow(lRow);
}

void TfrmMain::bbtRoutersRemoveClick()
{
    const int lRow = sgRouters->row();
    const tyRouter* lRouter = RecordAt(FLandscape.Routers, lRow);
    if (!lRouter || !ConfirmRemove(this, tr("Remove router"), lRouter->Name))
        return;
    DeleteRoutersIndex(FLandscape.Routers, lRow - 1);
    UpdateRouterRepository();
    LandscapeChanged();
    EnableButtonsRouterRepository();
}

void TfrmMain::bbtRoutersCopyClick()
{
    const tyRouter* lSource = RecordAt(FLandscape.Routers, sgRouters->row());
    if (!lSource)
        return;
    tyRouter lRouter = *lSource;
    lRouter.UUID = GenerateUUID();
    if (!EditRouter(lRouter))
        return;
    FLandscape.Routers.push_back(lRouter);
    UpdateRouterRepository();
    LandscapeChanged();
    SelectLastRow(sgRouters);
    EnableButtonsRouterRepository();
}

// --- LDAP entries ------------------------------------------------------------------------

void TfrmMain::bbtLdapsInsertClick()
{
    tyLDAP lLDAP;
    lLDAP.UUID = GenerateUUID();
    if (!EditLDAP(lLDAP))
        return;
    FLandscape.LDAPS.push_back(lLDAP);
    UpdateLDAPRepository();
    LandscapeChanged();
    SelectLastRow(sgLdaps);
    EnableButtonsLDAPRepository();
}

void TfrmMain::bbtLdapsEditClick()
{
    const int lRow = sgLdaps->row();
    tyLDAP* lLDAP = RecordAt(FLandscape.LDAPS, lRow);
    if (!lLDAP || !EditLDAP(*lLDAP))
        return;
    UpdateLDAPRepository();
    LandscapeChanged();
    sgLdaps->setRow(lRow);
}

void TfrmMain::bbtLdapsRemoveClick()
{
    const int lRow = sgLdaps->row();
    const tyLDAP* lLDAP = RecordAt(FLandscape.LDAPS, lRow);
    if (!lLDAP || !ConfirmRemove(this, tr("Remove LDAP"), lLDAP->Name))
        return;
    DeleteLDAPsIndex(FLandscape.LDAPS, lRow - 1);
    UpdateLDAPRepository();
    LandscapeChanged();
    EnableButtonsLDAPRepository();
}

void TfrmMain::bbtLdapsCopyClick()
{
    const tyLDAP* lSource = RecordAt(FLandscape.LDAPS, sgLdaps->row());
    if (!lSource)
        return;
    tyLDAP lLDAP = *lSource;
    lLDAP.UUID = GenerateUUID();
    if (!EditLDAP(lLDAP))
        return;
    FLandscape.LDAPS.push_back(lLDAP);
    UpdateLDAPRepository();
    LandscapeChanged();
    SelectLastRow(sgLdaps);
    EnableButtonsLDAPRepository();
}

// --- Includes ----------------------------------------------------------------------------

void TfrmMain::bbtIncludeInsertClick()
{
    tyInclude lInclude;
    if (!EditInclude(lInclude))
        return;
    FLandscape.Includes.push_back(lInclude);
    UpdateIncludeRepository();
    LandscapeChanged();
    SelectLastRow(sgIncludes);
    EnableButtonsIncludeRepository();
}

void TfrmMain::bbtIncludeEditClick()
{
    const int lRow = sgIncludes->row();
    tyInclude* lInclude = RecordAt(FLandscape.Includes, lRow);
    if (!lInclude || !EditInclude(*lInclude))
        return;
    UpdateIncludeRepository();
    LandscapeChanged();
    sgIncludes->setRow(lRow);
}

void TfrmMain::bbtIncludeRemoveClick()
{
    const int lRow = sgIncludes->row();
    const tyInclude* lInclude = RecordAt(FLandscape.Includes, lRow);
    if (!lInclude || !ConfirmRemove(this, tr("Remove include"), std::to_string(lInclude->Index)))
        return;
    DeleteIncludesIndex(FLandscape.Includes, lRow - 1);
    UpdateIncludeRepository();
    LandscapeChanged();
    EnableButtonsIncludeRepository();
}

void TfrmMain::bbtIncludeCopyClick()
{
    const tyInclude* lSource = RecordAt(FLandscape.Includes, sgIncludes->row());
    if (!lSource)
        return;
    tyInclude lInclude = *lSource;
    // The copy proposes the next index; its flag keeps the source's value.
    lInclude.Index = static_cast<std::int32_t>(FLandscape.Includes.size()) + 1;
    if (!EditInclude(lInclude))
        return;
    FLandscape.Includes.push_back(lInclude);
    UpdateIncludeRepository();
    LandscapeChanged();
    SelectLastRow(sgIncludes);
    EnableButtonsIncludeRepository();
}

// --- Configuration parameters --------------------------------------------------------------

void TfrmMain::bbtConfigurationInsertClick()
{
    tyParameter lParameter;
    if (!EditParameter(lParameter))
        return;
    FLandscape.Configuration.push_back(lParameter);
    UpdateConfigurationRepository();
    LandscapeChanged();
    SelectLastRow(sgConfiguration);
    EnableButtonsConfigurationRepository();
}

void TfrmMain::bbtConfigurationEditClick()
{
    const int lRow = sgConfiguration->row();
    tyParameter* lParameter = RecordAt(FLandscape.Configuration, lRow);
    if (!lParameter || !EditParameter(*lParameter))
        return;
    UpdateConfigurationRepository();
    LandscapeChanged();
    sgConfiguration->setRow(lRow);
}

void TfrmMain::bbtConfigurationRemoveClick()
{
    const int lRow = sgConfiguration->row();
    const tyParameter* lParameter = RecordAt(FLandscape.Configuration, lRow);
    if (!lParameter || !ConfirmRemove(this, tr("Remove parameter"), lParameter->Key))
        return;
    DeleteParametersIndex(FLandscape.Configuration, lRow - 1);
    UpdateConfigurationRepository();
    LandscapeChanged();
    EnableButtonsConfigurationRepository();
}
