// Field <-> record rules of the service editor. A service has dozens of
// optional attributes, most of them absent, so a field shows a value only
// when its presence flag is set, and an empty field stores nothing new: the
// record ends up with the values and flags that the reader would give it for
// the attributes a save writes, and a service read back from the file equals
// the one edited.
#pragma once

#include "editors/EditorText.h"
#include "model/uTools.h"

#include <QString>

#include <cstdint>
#include <string>
#include <type_traits>

inline QString OptionalText(const std::string& pValue, bool pPresent) { return pPresent ? ToField(pValue) : QString(); }

template <class T> QString OptionalNumber(T pValue, bool pPresent)
{
    return pPresent ? QString::number(static_cast<std::int32_t>(pValue)) : QString();
}

// A text keeps its flag when it was present (an attribute emptied stays, as
// an empty attribute); an absent one becomes present once it holds text.
inline void StoreOptionalText(std::string& pField, bool& pFlag, const QString& pText)
{
    pField = FromField(pText);
    pFlag = pFlag || !pText.isEmpty();
}

// An empty number is an absent attribute: the reader could not read an empty
// integer, and gives an absent one the value 0. Byte fields keep the low
// eight bits of the integer, as the reader does.
template <class T> void StoreOptionalNumber(T& pField, bool& pFlag, const QString& pText)
{
    static_assert(std::is_integral_v<T>);
    if (pText.isEmpty()) {
        pField = T{};
        pFlag = false;
        return;
    }
    pField = static_cast<T>(static_cast<std::make_unsigned_t<T>>(FieldToInt(pText)));
    pFlag = true;
}

// A ticked box is "1"; an unticked one is "0" only where the attribute was
// present, and otherwise stays absent.
inline void StoreOptionalBool(bool& pField, bool& pFlag, bool pChecked)
{
    pField = pChecked;
    pFlag = pFlag || pChecked;
}

// A memo of blanks and line breaks is no memo, as when it is read.
inline void StoreMemo(std::string& pMemo, bool& pFlag, const QString& pText)
{
    pFlag = !IsBlank(pText);
    pMemo = pFlag ? FromField(pText) : std::string();
}

// Empty (absent), or an integer from pLow to pHigh.
inline bool NumberInRange(const QString& pText, std::int32_t pLow, std::int32_t pHigh)
{
    if (pText.isEmpty())
        return true;
    std::int32_t lValue = 0;
    return TryStrToInt(pText.toStdString(), lValue) && lValue >= pLow && lValue <= pHigh;
}
