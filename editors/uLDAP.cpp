/*
 * The LDAP entry dialog has a UUID field with a button that generates a new one, plus name,
 * server, description, mode, node and options. Fill copies the record into the fields, CheckOk
 * gates OK, and WriteBack stores each field with its presence flag. EditLDAP builds the dialog on
 * the stack and runs them in that order.
 */
#include "editors/uLDAP.h"

#include "widgets/Icons.h"
#include "widgets/Guarded.h"
#include "widgets/LabeledEdit.h"
#include "editors/EditorDialog.h"
#include "editors/EditorText.h"
#include "editors/UUIDButton.h"

#include <QPushButton>

class TfrmLDAP : public TEditorDialog {
    Q_OBJECT
public:
    explicit TfrmLDAP(QWidget* pParent);
    void Fill(const tyLDAP& pLDAP);
    void WriteBack(tyLDAP& pLDAP) const;

private:
    TOkCheck CheckOk() const override;
    void bbtUUIDClick();

    // This is declared before ledtUUID, so it is null-initialized before ledtUUID's initializer
    // passes it to addFieldWithButton.
    QPushButton* bbtUUID = nullptr;
    TLabeledEdit* ledtUUID;
    TLabeledEdit* ledtName;
    TLabeledEdit* ledtServer;
    TLabeledEdit* ledtDescription;
    TLabeledEdit* ledtMode;
    TLabeledEdit* ledtNode;
    TLabeledEdit* ledtOptions;
};

TfrmLDAP::TfrmLDAP(QWidget* pParent)
    : TEditorDialog(pParent, tr("LDAP"), Qt::WindowMinimizeButtonHint),
      ledtUUID(addFieldWithButton("ledtUUID", tr("UUID"), tr("Obligatory ID of the LDAP entry"), "bbtUUID",
                                  Icons::uuid(), tr("New UUID"), bbtUUID)),
      ledtName(addField("ledtName", tr("Name"), true, tr("Name of the LDAP entry"))),
      ledtServer(addField("ledtServer", tr("Server"), true, tr("Complete LDAP string"))),
      ledtDescription(addField("ledtDescription", tr("Description"), false, tr("Description of the LDAP entry"))),
      ledtMode(addField("ledtMode", tr("Mode"), true, tr("Mode of the LDAP connection"))),
      ledtNode(addField("ledtNode", tr("Node"), true, tr("Node of the LDAP directory"))),
      ledtOptions(addField("ledtOptions", tr("Options"), true, tr("Options of the LDAP connection")))
{
    // Caps input at the 36 characters that the uuid check wants once trimmed.
    ledtUUID->setMaxLength(36);
    connectGuarded(bbtUUID, &QPushButton::clicked, this, &TfrmLDAP::bbtUUIDClick);
    // Focus starts on the name, not the UUID.
    ledtName->setFocus();
}

void TfrmLDAP::Fill(const tyLDAP& pLDAP)
{
    ledtUUID->setText(ToField(pLDAP.UUID));
    ledtName->setText(ToField(pLDAP.Name));
    ledtServer->setText(ToField(pLDAP.Server));
    ledtDescription->setText(ToField(pLDAP.Description));
    ledtMode->setText(ToField(pLDAP.Mode));
    ledtNode->setText(ToField(pLDAP.Node));
    ledtOptions->setText(ToField(pLDAP.Options));
}

void TfrmLDAP::WriteBack(tyLDAP& pLDAP) const
{
    StoreField(pLDAP.UUID, pLDAP.hasUUID, ledtUUID->text());
    StoreField(pLDAP.Name, pLDAP.hasName, ledtName->text());
    StoreField(pLDAP.Server, pLDAP.hasServer, ledtServer->text());
    StoreField(pLDAP.Description, pLDAP.hasDescription, ledtDescription->text());
    StoreField(pLDAP.Mode, pLDAP.hasMode, ledtMode->text());
    StoreField(pLDAP.Node, pLDAP.hasNode, ledtNode->text());
    StoreField(pLDAP.Options, pLDAP.hasOptions, ledtOptions->text());
}

TOkCheck TfrmLDAP::CheckOk() const
{
    // Checks run in this order and the first failure names its field, so a bad UUID is reported
    // before a missing name. Description is the only field left unchecked.
    return TOkCheck()
        .uuid(ledtUUID)
        .filled(ledtName)
        .filled(ledtServer)
        .filled(ledtMode)
        .filled(ledtNode)
        .filled(ledtOptions);
}

// Asks before replacing a UUID already in the field.
void TfrmLDAP::bbtUUIDClick() { ReplaceUUID(this, ledtUUID); }

bool EditLDAP(tyLDAP& pLDAP, QWidget* pParent)
{
    TfrmLDAP lForm(pParent);
    lForm.Fill(pLDAP);
    return RunEditor(lForm, pLDAP);
}

#include "uLDAP.moc"
