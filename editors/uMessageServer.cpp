/*
 * The message server dialog has a UUID with a generate button, name, host, port, description,
 * router and LDAP pickers, and an optional HTTP port. Fill loads the text fields and FillPickers
 * loads the pickers from the router and LDAP lists. CheckOk gates OK, and WriteBack stores every
 * field with its presence flag except an empty HTTP port. EditMessageServer calls Fill,
 * FillPickers, then RunEditor on a dialog that lives only for the call.
 */
#include "editors/uMessageServer.h"

#include "widgets/Icons.h"
#include "widgets/Guarded.h"
#include "widgets/LabeledEdit.h"
#include "editors/EditorDialog.h"
#include "editors/EditorText.h"
#include "editors/Picker.h"
#include "editors/UUIDButton.h"

#include <QPushButton>

class TfrmMessageServer : public TEditorDialog {
    Q_OBJECT
public:
    explicit TfrmMessageServer(QWidget* pParent);
    void Fill(const tyMessageServer& pMessageServer);
    void FillPickers(const tyMessageServer& pMessageServer, const tyRouters& pRouters, const tyLDAPS& pLDAPs);
    void WriteBack(tyMessageServer& pMessageServer) const;

private:
    TOkCheck CheckOk() const override;
    void bbtUUIDClick();

    // This is declared before ledtUUID, so it is null-initialized before addFieldWithButton
    // receives it.
    QPushButton* bbtUUID = nullptr;
    TLabeledEdit* ledtUUID;
    TLabeledEdit* ledtName;
    TLabeledEdit* ledtHost;
    TLabeledEdit* ledtPort;
    TLabeledEdit* ledtDescription;
    // The pickers show each record's name and description and hand back its exact UUID.
    TPicker* cbxRouter;
    TPicker* cbxLDAP;
    TLabeledEdit* ledtHttpPort;
};

TfrmMessageServer::TfrmMessageServer(QWidget* pParent)
    : TEditorDialog(pParent, tr("Message Server"), Qt::WindowMinimizeButtonHint),
      ledtUUID(addFieldWithButton("ledtUUID", tr("UUID"), tr("Obligatory ID of the message server"), "bbtUUID",
                                  Icons::uuid(), tr("New UUID"), bbtUUID)),
      ledtName(addField("ledtName", tr("Name"), true,
                        tr("Name of the message server, usually the system ID of the server."))),
      ledtHost(addField("ledtHost", tr("Host"), true, tr("Host of the server"))),
      ledtPort(addField("ledtPort", tr("Port"), true, tr("Port number to message server service, 0 to 65535"))),
      ledtDescription(addField("ledtDescription", tr("Description"), false, tr("Description of the message server"))),
      cbxRouter(addPicker("lblRouterID", tr("Router"), "cbxRouter")),
      cbxLDAP(addPicker("Label1", tr("LDAP"), "cbxLDAP")),
      // The OK rule tests the HTTP port only for a number out of range, so
      // its caption stays italic although its changes re-run the rule.
      ledtHttpPort(addField("ledtHttpPort", tr("HTTP Port"), true, tr("HTTP port of the message server, 0 to 65535; empty: none")))
{
    ledtUUID->setMaxLength(36);
    ledtPort->setDigitsOnly(true);
    ledtHttpPort->setDigitsOnly(true);
    ledtHttpPort->setCaptionItalic(true);
    connectGuarded(bbtUUID, &QPushButton::clicked, this, &TfrmMessageServer::bbtUUIDClick);
    ledtName->setFocus();
}

void TfrmMessageServer::Fill(const tyMessageServer& pMessageServer)
{
    ledtUUID->setText(ToField(pMessageServer.UUID));
    // Port is required and digits only, and unlike the HTTP port it is filled whatever its flag.
    ledtPort->setText(ToField(pMessageServer.Port));
    ledtName->setText(ToField(pMessageServer.Name));
    ledtHost->setText(ToField(pMessageServer.Host));
    ledtDescription->setText(ToField(pMessageServer.Description));
    // The HTTP port is shown only when its flag is set. An absent port therefore opens empty,
    // passes the empty-allowed check and, because WriteBack skips an empty field, stays absent.
    ledtHttpPort->setText(pMessageServer.hasHttpPort ? ToField(pMessageServer.HttpPort) : QString());
}

void TfrmMessageServer::FillPickers(const tyMessageServer& pMessageServer, const tyRouters& pRouters,
                                   const tyLDAPS& pLDAPs)
{
    // An ID matching no router gets its own unknown line, which is selected, so saving unchanged
    // keeps that reference.
    FillPicker(cbxRouter, PickerRecordsOf(pRouters), ToField(pMessageServer.RouterID));
    FillPicker(cbxLDAP, PickerRecordsOf(pLDAPs), ToField(pMessageServer.LdapID));
}

void TfrmMessageServer::WriteBack(tyMessageServer& pMessageServer) const
{
    StoreField(pMessageServer.UUID, pMessageServer.hasUUID, ledtUUID->text());
    StoreField(pMessageServer.Port, pMessageServer.hasPort, ledtPort->text());
    StoreField(pMessageServer.Name, pMessageServer.hasName, ledtName->text());
    StoreField(pMessageServer.Host, pMessageServer.hasHost, ledtHost->text());
    StoreField(pMessageServer.Description, pMessageServer.hasDescription, ledtDescription->text());
    // The empty line reads back as an empty string.
    StoreField(pMessageServer.RouterID, pMessageServer.hasRouterID, ReadPicker(cbxRouter));
    StoreField(pMessageServer.LdapID, pMessageServer.hasLdapID, ReadPicker(cbxLDAP));
    // An empty HTTP port leaves the record's value and flag as they were.
    if (!ledtHttpPort->text().isEmpty())
        StoreField(pMessageServer.HttpPort, pMessageServer.hasHttpPort, ledtHttpPort->text());
}

// Ports are TCP ports: 0 to 65535.
TOkCheck TfrmMessageServer::CheckOk() const
{
    // The first failure wins, so with a blank host and port 70000 the host's sentence shows. The
    // HTTP port alone may be empty.
    return TOkCheck()
        .uuid(ledtUUID)
        .filled(ledtName)
        .filled(ledtHost)
        .number(ledtPort, 0, 65535)
        .number(ledtHttpPort, 0, 65535, true);
}

void TfrmMessageServer::bbtUUIDClick() { ReplaceUUID(this, ledtUUID); }

bool EditMessageServer(tyMessageServer& pMessageServer, const tyRouters& pRouters, const tyLDAPS& pLDAPs, QWidget* pParent)
{
    TfrmMessageServer lForm(pParent);
    lForm.Fill(pMessageServer);
    // Both fills run before RunEditor, so the dialog opens on the record and its current
    // references.
    lForm.FillPickers(pMessageServer, pRouters, pLDAPs);
    return RunEditor(lForm, pMessageServer);
}

#include "uMessageServer.moc"
