/*
 * Implements the editors' text helpers on top of the model's integer conversions: TrimText cuts
 * code units of 32 or below from both ends, and the integer readers pass the text as UTF-8 to
 * TryStrToInt or StrToInt.
 */
#include "editors/EditorText.h"

#include "model/uTools.h"

QString TrimText(const QString& pText)
{
    qsizetype lFirst = 0;
    qsizetype lEnd = pText.size();
    while (lFirst < lEnd && pText.at(lFirst).unicode() <= 32)
        ++lFirst;
    while (lEnd > lFirst && pText.at(lEnd - 1).unicode() <= 32)
        --lEnd;
    return pText.mid(lFirst, lEnd - lFirst);
}

bool IsBlank(const QString& pText) { return TrimText(pText).isEmpty(); }

bool ConvertsToInt(const QString& pText)
{
    std::int32_t lValue = 0;
    return TryStrToInt(pText.toStdString(), lValue);
}

std::int32_t IntOrMinusOne(const QString& pText)
{
    std::int32_t lValue = 0;
    return TryStrToInt(pText.toStdString(), lValue) ? lValue : -1;
}

std::int32_t FieldToInt(const QString& pText) { return StrToInt(pText.toStdString()); }
