/*
 * Builds the OK rule's checks. Each check works out whether its field's text passes and hands that
 * result, with a message, to that, which records only the first failing reason; chained in field
 * order, the checks therefore report the earliest failing field. Messages name the field by its
 * label text with mnemonic marks removed.
 */
#include "editors/OkCheck.h"

#include "editors/EditorText.h"
#include "widgets/LabeledEdit.h"

#include <QLabel>
#include <QRegularExpression>

QString FieldCaption(const TLabeledEdit* pField)
{
    QString lCaption = pField->label()->text();
    // Removes each & that is not followed by another: "&Host" becomes "Host", "A&&B" becomes
    // "A&B".
    lCaption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return lCaption;
}

TOkCheck& TOkCheck::uuid(const TLabeledEdit* pField)
{
    return that(TrimText(pField->text()).size() == 36,
                QObject::tr("%1 must have 36 characters").arg(FieldCaption(pField)));
}

TOkCheck& TOkCheck::filled(const TLabeledEdit* pField)
{
    return that(!IsBlank(pField->text()), QObject::tr("%1 is missing").arg(FieldCaption(pField)));
}

TOkCheck& TOkCheck::number(const TLabeledEdit* pField, std::int32_t pLow, std::int32_t pHigh, bool pEmptyAllowed)
{
    const QString lText = pField->text();
    // An empty text passes only when allowed; any other text must convert and lie in pLow..pHigh
    // inclusive.
    bool lHolds = pEmptyAllowed && lText.isEmpty();
    if (!lHolds && ConvertsToInt(lText)) {
        const std::int32_t lValue = FieldToInt(lText);
        lHolds = lValue >= pLow && lValue <= pHigh;
    }
    return that(lHolds, QObject::tr("%1 must be a number from %2 to %3").arg(FieldCaption(pField)).arg(pLow).arg(pHigh));
}

TOkCheck& TOkCheck::that(bool pHolds, const QString& pWhy)
{
    if (ok() && !pHolds)
        FWhy = pWhy;
    return *this;
}
