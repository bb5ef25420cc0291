// Text rules shared by the record editors: the blank test of the OK rules,
// the integer reading of numeric fields, and the record <-> field text forms.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

// Removes every character with code 32 or below (blanks and control
// characters) from both ends; lengths stay in UTF-16 code units.
QString TrimText(const QString& pText);

// True when the text holds nothing but characters with code 32 or below.
bool IsBlank(const QString& pText);

// The text as a 32-bit signed integer, or -1 when it does not convert (empty,
// not a number, out of range). The OK rules read numeric fields this way.
std::int32_t IntOrMinusOne(const QString& pText);

// True when the text converts to a 32-bit signed integer.
bool ConvertsToInt(const QString& pText);

// The integer of a text that the OK rule has already accepted.
std::int32_t FieldToInt(const QString& pText);

// Record texts are UTF-8; fields hold QStrings.
inline QString ToField(const std::string& pText) { return QString::fromStdString(pText); }
inline QString ToField(std::int32_t pValue) { return QString::number(pValue); }
inline std::string FromField(const QString& pText) { return pText.toStdString(); }

// Writes a field's text back into a record field and marks the field present,
// except that a field that was absent and is left empty stays absent: only a
// value the user set or cleared changes the file.
inline void StoreField(std::string& pField, bool& pFlag, const QString& pText)
{
    if (!pFlag && pText.isEmpty()) {
        pField.clear();
        return;
    }
    pField = FromField(pText);
    pFlag = true;
}
inline void StoreField(std::int32_t& pField, bool& pFlag, const QString& pText)
{
    pField = FieldToInt(pText);
    pFlag = true;
}
