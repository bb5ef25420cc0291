// Editing the "SAP UI Landscape" page: each field typed into is stored in the
// landscape's header as one step of the history (typing into one field
// makes one step), with its presence flag as the reader would set it.
#include "app/uMain.h"

#include "widgets/Guarded.h"
#include "widgets/LabeledEdit.h"
#include "widgets/LandscapeUndo.h"

#include <QLineEdit>

namespace {

enum tyHeaderField { hfGenerator, hfLocalization, hfOrigin, hfUpdated, hfVersion };

// A text field: one that was absent and is left empty stays absent; any
// other text is stored, an emptied field as an empty attribute.
void StoreText(std::string& pField, bool& pHas, const QString& pText)
{
    if (!pHas && pText.isEmpty())
        return;
    pField = pText.toStdString();
    pHas = true;
}

// The version is a number: an empty box means no version attribute, since
// an empty one would not read back as a number.
void StoreVersion(tyHeader& pHeader, const QString& pText)
{
    bool lOk = false;
    const int lVersion = pText.toInt(&lOk);
    pHeader.Version = lOk ? lVersion : 0;
    pHeader.hasVersion = lOk;
}

} // namespace

void TfrmMain::connectHeaderEdits()
{
    // Nine digits always fit a 32-bit number.
    ledtVersion->setMaxLength(9);
    const std::pair<TLabeledEdit*, int> lFields[] = {{ledtGenerator, hfGenerator},
                                                     {ledtLocalization, hfLocalization},
                                                     {ledtOrigin, hfOrigin},
                                                     {ledtUpdated, hfUpdated},
                                                     {ledtVersion, hfVersion}};
    for (const auto& [lEdit, lField] : lFields)
        connectGuarded(lEdit->edit(), &QLineEdit::textEdited, this,
                       [this, lField = lField] { ledtHeaderEdited(lField); });
}

void TfrmMain::ledtHeaderEdited(int pField)
{
    tyHeader lHeader = HeaderOf(FLandscape);
    QString lCaption;
    switch (pField) {
    case hfGenerator:
        StoreText(lHeader.Generator, lHeader.hasGenerator, ledtGenerator->text());
        lCaption = tr("Edit Generator");
        break;
    case hfLocalization:
        StoreText(lHeader.Localization, lHeader.hasLocalization, ledtLocalization->text());
        lCaption = tr("Edit Localization");
        break;
    case hfOrigin:
        StoreText(lHeader.Origin, lHeader.hasOrigin, ledtOrigin->text());
        lCaption = tr("Edit Origin");
        break;
    case hfUpdated:
        StoreText(lHeader.Updated, lHeader.hasUpdated, ledtUpdated->text());
        lCaption = tr("Edit Updated");
        break;
    default:
        StoreVersion(lHeader, ledtVersion->text());
        lCaption = tr("Edit Version");
        break;
    }
    FUndo->pushHeaderChange(lCaption, pField, lHeader);
}
