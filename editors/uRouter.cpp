/*
 * The router dialog has a UUID with a generate button, name, router string and description. Fill
 * loads the fields, CheckOk requires a UUID of 36 trimmed characters, a name and a router string,
 * and WriteBack stores each with its presence flag. EditRouter runs these on a dialog that lives
 * only for the call.
 */
#include "editors/uRouter.h"

#include "widgets/Icons.h"
#include "widgets/Guarded.h"
#include "widgets/LabeledEdit.h"
#include "editors/EditorDialog.h"
#include "editors/EditorText.h"
#include "editors/UUIDButton.h"

#include <QLineEdit>
#include <QPushButton>

class TfrmRouter : public TEditorDialog {
    Q_OBJECT
public:
    explicit TfrmRouter(QWidget* pParent);
    void Fill(const tyRouter& pRouter);
    void WriteBack(tyRouter& pRouter) const;

private:
    TOkCheck CheckOk() const override;
    void bbtUUIDClick();

    // This is declared before ledtUUID, so it is null-initialized before addFieldWithButton gets
    // it.
    QPushButton* bbtUUID = nullptr;
    TLabeledEdit* ledtUUID;
    TLabeledEdit* ledtName;
    TLabeledEdit* ledtRouter;
    TLabeledEdit* ledtDescription;
};

TfrmRouter::TfrmRouter(QWidget* pParent)
    : TEditorDialog(pParent, tr("Router"), Qt::WindowMinimizeButtonHint),
      ledtUUID(addFieldWithButton("ledtUUID", tr("UUID"), tr("Obligatory ID of the router"), "bbtUUID",
                                  Icons::uuid(), tr("New UUID"), bbtUUID)),
      ledtName(addField("ledtName", tr("Name"), true, tr("Name of the router"))),
      ledtRouter(addField("ledtRouter", tr("Router"), true, tr("Complete router string"))),
      ledtDescription(addField("ledtDescription", tr("Description"), false, tr("Description of the router")))
{
    ledtUUID->setMaxLength(36);
    connectGuarded(bbtUUID, &QPushButton::clicked, this, &TfrmRouter::bbtUUIDClick);
    // Tab goes from OK and Cancel to the UUID and its button, then name, router and description.
    // bbtOk and bbtCancel come from TEditorDialog.
    setTabChain({bbtOk, bbtCancel, ledtUUID->edit(), bbtUUID, ledtName->edit(), ledtRouter->edit(),
                 ledtDescription->edit()});
    // Initial focus is on the name, independent of where the tab chain starts.
    ledtName->setFocus();
}

void TfrmRouter::Fill(const tyRouter& pRouter)
{
    ledtUUID->setText(ToField(pRouter.UUID));
    ledtName->setText(ToField(pRouter.Name));
    ledtRouter->setText(ToField(pRouter.Router));
    ledtDescription->setText(ToField(pRouter.Description));
}

void TfrmRouter::WriteBack(tyRouter& pRouter) const
{
    StoreField(pRouter.UUID, pRouter.hasUUID, ledtUUID->text());
    StoreField(pRouter.Name, pRouter.hasName, ledtName->text());
    StoreField(pRouter.Router, pRouter.hasRouter, ledtRouter->text());
    StoreField(pRouter.Description, pRouter.hasDescription, ledtDescription->text());
}

// The checks run UUID, then name, then router string, and the first to fail keeps OK disabled.
TOkCheck TfrmRouter::CheckOk() const { return TOkCheck().uuid(ledtUUID).filled(ledtName).filled(ledtRouter); }

void TfrmRouter::bbtUUIDClick() { ReplaceUUID(this, ledtUUID); }

bool EditRouter(tyRouter& pRouter, QWidget* pParent)
{
    TfrmRouter lForm(pParent);
    lForm.Fill(pRouter);
    return RunEditor(lForm, pRouter);
}

#include "uRouter.moc"
