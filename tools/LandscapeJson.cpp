/*
 * Writes a landscape as JSON through JsonOut by walking each record's catalog members with
 * ForEachMember. Plain fields are written followed by their presence flags, and child arrays are
 * written recursively through WriteArray and Write.
 */
#include "tools/LandscapeJson.h"

#include "model/FieldCatalog.h"
#include "model/EnumNames.h"
#include "tools/JsonOut.h"

#include <string_view>
#include <type_traits>

namespace {

// A value outside the name table prints as "?", so the output stays valid JSON.
std::string_view EnumName(tyServiceType pType)
{
    return pType < kServiceTypeNames.size() ? kServiceTypeNames[pType] : std::string_view("?");
}
std::string_view EnumName(tyCanvasAppType pType)
{
    return pType < kCanvasAppTypeNames.size() ? kCanvasAppTypeNames[pType] : std::string_view("?");
}

// A field's value as printed: enumerations by name, every integer kind as a
// number.
template <class T> void WriteValue(JsonOut& pJson, const T& pValue)
{
    // Enumerations print by name. Every other integer kind, including int8_t and uint8_t, is
    // widened to long long, the only integer overload of JsonOut::Value, so it prints as a number.
    if constexpr (std::is_same_v<T, tyServiceType> || std::is_same_v<T, tyCanvasAppType>)
        pJson.Value(EnumName(pValue));
    else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::string>)
        pJson.Value(pValue);
    else
        pJson.Value(static_cast<long long>(pValue));
}

template <class Rec> void Write(JsonOut& pJson, const Rec& pRecord);

template <class T> void WriteArray(JsonOut& pJson, std::string_view pName, const std::vector<T>& pRecords)
{
    pJson.Key(pName);
    pJson.BeginArray();
    for (const T& lRecord : pRecords)
        Write(pJson, lRecord);
    pJson.EndArray();
}

// Each member in catalog order: a field followed by its presence flag, or
// an array of child records.
template <class Rec> void Write(JsonOut& pJson, const Rec& pRecord)
{
    pJson.BeginObject();
    ForEachMember<Rec>([&](const auto& pMember) {
        if constexpr (kIsArrayInfo<std::remove_cvref_t<decltype(pMember)>>) {
            WriteArray(pJson, pMember.name, pRecord.*pMember.member);
        } else {
            pJson.Key(pMember.name);
            WriteValue(pJson, pRecord.*pMember.member);
            if (pMember.flag != nullptr) {
                pJson.FlagKey(pMember.flagName);
                pJson.Value(pRecord.*pMember.flag);
            }
        }
    });
    pJson.EndObject();
}

} // namespace

// Finish's result covers every buffered write and the final flush, so false means the output may
// be incomplete.
bool WriteLandscapeJson(const tyLandscape& pLandscape, std::FILE* pOut)
{
    JsonOut lJson(pOut);
    Write(lJson, pLandscape);
    return lJson.Finish();
}
