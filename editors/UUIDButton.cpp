/*
 * Writes a freshly generated UUID into a field, asking first only when the field already holds
 * text.
 */
#include "editors/UUIDButton.h"

#include "widgets/LabeledEdit.h"
#include "editors/EditorText.h"
#include "model/uTools.h"

#include <QMessageBox>

namespace {

bool ConfirmChange(QWidget* pParent)
{
    // Yes is the default button, so Enter confirms.
    return QMessageBox::question(pParent, QObject::tr("Confirm"), QObject::tr("Change the UUID ?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

} // namespace

void ReplaceUUID(QWidget* pParent, TLabeledEdit* pField)
{
    if (!pField->text().isEmpty() && !ConfirmChange(pParent))
        return;
    pField->setText(ToField(GenerateUUID()));
}
