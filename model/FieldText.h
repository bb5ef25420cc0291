// Field values as text and back, in the forms landscape-dump prints: texts as
// they are, integers in decimal, Booleans "true"/"false", the enumerations by
// their names ("stSAPGUI"). landscape-diff, the differences window and the
// CSV files use these forms.
#pragma once

#include "model/uTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

std::string FieldText(const std::string& pValue);
std::string FieldText(std::int32_t pValue);
std::string FieldText(bool pValue);
std::string FieldText(std::uint8_t pValue);
std::string FieldText(std::int8_t pValue);
std::string FieldText(double pValue);
std::string FieldText(tyServiceType pValue);
std::string FieldText(tyCanvasAppType pValue);

// The reverse of FieldText; false, with pValue untouched, for a text that is
// not a value of the field's kind. Integers take the forms of the file's
// integer conversion and must fit the field; Booleans also take "1"/"0";
// names of Booleans and enumerations ignore ASCII letter case.
bool FieldFromText(std::string_view pText, std::string& pValue);
bool FieldFromText(std::string_view pText, std::int32_t& pValue);
bool FieldFromText(std::string_view pText, bool& pValue);
bool FieldFromText(std::string_view pText, std::uint8_t& pValue);
bool FieldFromText(std::string_view pText, std::int8_t& pValue);
bool FieldFromText(std::string_view pText, double& pValue);
bool FieldFromText(std::string_view pText, tyServiceType& pValue);
bool FieldFromText(std::string_view pText, tyCanvasAppType& pValue);
