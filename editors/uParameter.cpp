/*
 * The parameter dialog edits a key and a value, both required before OK. Fill loads them,
 * WriteBack stores each with its presence flag, and EditParameter runs this on a dialog that lives
 * only for the call.
 */
#include "editors/uParameter.h"

#include "widgets/LabeledEdit.h"
#include "editors/EditorDialog.h"
#include "editors/EditorText.h"

class TfrmParameter : public TEditorDialog {
    Q_OBJECT
public:
    explicit TfrmParameter(QWidget* pParent);
    void Fill(const tyParameter& pParameter);
    void WriteBack(tyParameter& pParameter) const;

private:
    TOkCheck CheckOk() const override;

    TLabeledEdit* ledtKey;
    TLabeledEdit* ledtValue;
};

TfrmParameter::TfrmParameter(QWidget* pParent)
    : TEditorDialog(pParent, tr("Parameter"), Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
      ledtKey(addField("ledtKey", tr("Key"), true, tr("Key for the parameter"))),
      ledtValue(addField("ledtValue", tr("Value"), true, tr("Value of the parameter")))
{
    ledtKey->setFocus();
}

void TfrmParameter::Fill(const tyParameter& pParameter)
{
    ledtKey->setText(ToField(pParameter.Key));
    ledtValue->setText(ToField(pParameter.Value));
}

void TfrmParameter::WriteBack(tyParameter& pParameter) const
{
    StoreField(pParameter.Key, pParameter.hasKey, ledtKey->text());
    StoreField(pParameter.Value, pParameter.hasValue, ledtValue->text());
}

// The key is tested first, so with both empty the key's sentence is shown.
TOkCheck TfrmParameter::CheckOk() const { return TOkCheck().filled(ledtKey).filled(ledtValue); }

bool EditParameter(tyParameter& pParameter, QWidget* pParent)
{
    TfrmParameter lForm(pParent);
    lForm.Fill(pParameter);
    return RunEditor(lForm, pParameter);
}

#include "uParameter.moc"
