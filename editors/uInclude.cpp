/*
 * The include dialog copies the record into the URL, Index, Name and Description fields with Fill.
 * CheckOk gates OK on a non-blank URL and an index from 0 to the largest 32-bit integer, and
 * WriteBack stores each field with its presence flag. EditInclude runs these on a dialog that
 * lives only for the call.
 */
#include "editors/uInclude.h"

#include "widgets/Icons.h"
#include "widgets/Guarded.h"
#include "widgets/LabeledEdit.h"
#include "widgets/Named.h"
#include "editors/EditorDialog.h"
#include "editors/EditorText.h"

#include <QFileDialog>

#include <QPushButton>

#include <limits>

class TfrmInclude : public TEditorDialog {
    Q_OBJECT
public:
    explicit TfrmInclude(QWidget* pParent);
    void Fill(const tyInclude& pInclude);
    void WriteBack(tyInclude& pInclude) const;

private:
    TOkCheck CheckOk() const override;
    void bbtURLClick();

    // This is declared before ledtURL, so its default initializer runs before ledtURL's
    // initializer passes the pointer to addFieldWithButton.
    QPushButton* bbtURL = nullptr;
    TLabeledEdit* ledtURL;
    TLabeledEdit* ledtIndex;
    TLabeledEdit* ledtName;
    TLabeledEdit* ledtDescription;
    QFileDialog* OpenDialog;
};

TfrmInclude::TfrmInclude(QWidget* pParent)
    : TEditorDialog(pParent, tr("Include"), Qt::WindowMaximizeButtonHint),
      ledtURL(addFieldWithButton("ledtURL", tr("URL"), tr("URL string to a landscape source"), "bbtURL",
                                 Icons::chooseFile(), tr("Choose file"), bbtURL)),
      ledtIndex(addField("ledtIndex", tr("Index"), true, tr("Index to import, from lowest to highest"))),
      ledtName(addField("ledtName", tr("Name"), false, tr("Name of the include"))),
      ledtDescription(addField("ledtDescription", tr("Description"), false, tr("Description of the include"))),
      OpenDialog(makeNamed<QFileDialog>(this, "OpenDialog"))
{
    ledtIndex->setDigitsOnly(true);
    connectGuarded(bbtURL, &QPushButton::clicked, this, &TfrmInclude::bbtURLClick);
    ledtURL->setFocus();
}

void TfrmInclude::Fill(const tyInclude& pInclude)
{
    ledtURL->setText(ToField(pInclude.URL));
    ledtIndex->setText(ToField(pInclude.Index));
    ledtName->setText(ToField(pInclude.Name));
    ledtDescription->setText(ToField(pInclude.Description));
}

void TfrmInclude::WriteBack(tyInclude& pInclude) const
{
    StoreField(pInclude.URL, pInclude.hasURL, ledtURL->text());
    StoreField(pInclude.Index, pInclude.hasIndex, ledtIndex->text());
    StoreField(pInclude.Name, pInclude.hasName, ledtName->text());
    StoreField(pInclude.Description, pInclude.hasDescription, ledtDescription->text());
}

TOkCheck TfrmInclude::CheckOk() const
{
    // The URL is tested first, so with both fields wrong its sentence is the one shown. An empty
    // index fails because empty is not allowed by default.
    return TOkCheck().filled(ledtURL).number(ledtIndex, 0, std::numeric_limits<std::int32_t>::max());
}

void TfrmInclude::bbtURLClick()
{
    // The chooser opens on the name in the field, as it stands.
    OpenDialog->selectFile(ledtURL->text());
    // Cancel or an empty selection leaves the field as it was.
    if (OpenDialog->exec() != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty())
        return;
    ledtURL->setText(OpenDialog->selectedFiles().constFirst());
}

bool EditInclude(tyInclude& pInclude, QWidget* pParent)
{
    TfrmInclude lForm(pParent);
    // Fill must come before RunEditor so the dialog opens on the record's values.
    lForm.Fill(pInclude);
    return RunEditor(lForm, pInclude);
}

#include "uInclude.moc"
