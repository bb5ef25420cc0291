/*
 * Reads landscape-dump's JSON back through an nlohmann document of the whole text.
 * LandscapeFromJson parses the text, ReadFields checks a record's keys against KnownKeys and reads
 * every catalog field and flag through the Read overloads, and ReadArray and ReadRecord recurse
 * into the child arrays, where workspaces and folders carry their own Node and Item arrays. Each
 * step builds a path such as Workspaces[0].Node[2] and throws EJsonError at the first fault, so
 * the order of these calls decides which fault is named.
 */
#include "tools/LandscapeFromJson.h"

#include "model/FieldCatalog.h"
#include "model/read/WorkspaceTreeReader.h"
#include "model/EnumNames.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& pWhere, const std::string& pWhat)
{
    throw EJsonError(pWhere + ": " + pWhat);
}

// A member whose value is null still counts as present here; its type is rejected later by the
// Read overload that receives it.
const Json& Member(const Json& pObject, std::string_view pName, const std::string& pWhere)
{
    const auto it = pObject.find(pName);
    if (it == pObject.end())
        Fail(pWhere, "missing \"" + std::string(pName) + "\"");
    return *it;
}

// The value is read as long long and range-checked against Int. For a std::uint8_t field, both 300
// and -1 fail as out of range, while 127 is kept for a std::int8_t field.
template <class Int> Int IntegerOf(const Json& pValue, const std::string& pWhere)
{
    if (!pValue.is_number_integer())
        Fail(pWhere, "not an integer");
    const auto lValue = pValue.get<long long>();
    if (lValue < std::numeric_limits<Int>::min() || lValue > std::numeric_limits<Int>::max())
        Fail(pWhere, "out of range");
    return static_cast<Int>(lValue);
}

// The enumerator is the matching name's index in pNames, so a value reads back correctly only if
// the table lists names in enumerator order. A value that is not a string, or a name with no
// match, fails.
template <class Enum, std::size_t N>
Enum EnumOf(const Json& pValue, const std::array<std::string_view, N>& pNames, const std::string& pWhere)
{
    if (pValue.is_string())
        for (std::size_t i = 0; i < N; ++i)
            if (pNames[i] == pValue.get_ref<const std::string&>())
                return static_cast<Enum>(i);
    Fail(pWhere, "not one of the names landscape-dump prints");
}

void Read(const Json& pValue, std::string& pField, const std::string& pWhere)
{
    if (!pValue.is_string())
        Fail(pWhere, "not a string");
    pField = pValue.get<std::string>();
}
void Read(const Json& pValue, bool& pField, const std::string& pWhere)
{
    if (!pValue.is_boolean())
        Fail(pWhere, "not true or false");
    pField = pValue.get<bool>();
}
// Any JSON number is accepted for a double field, whether written as an integer or not.
void Read(const Json& pValue, double& pField, const std::string& pWhere)
{
    if (!pValue.is_number())
        Fail(pWhere, "not a number");
    pField = pValue.get<double>();
}
void Read(const Json& pValue, std::int32_t& pField, const std::string& pWhere)
{
    pField = IntegerOf<std::int32_t>(pValue, pWhere);
}
void Read(const Json& pValue, std::uint8_t& pField, const std::string& pWhere)
{
    pField = IntegerOf<std::uint8_t>(pValue, pWhere);
}
void Read(const Json& pValue, std::int8_t& pField, const std::string& pWhere)
{
    pField = IntegerOf<std::int8_t>(pValue, pWhere);
}
void Read(const Json& pValue, tyServiceType& pField, const std::string& pWhere)
{
    pField = EnumOf<tyServiceType>(pValue, kServiceTypeNames, pWhere);
}
void Read(const Json& pValue, tyCanvasAppType& pField, const std::string& pWhere)
{
    pField = EnumOf<tyCanvasAppType>(pValue, kCanvasAppTypeNames, pWhere);
}

// The keys landscape-dump prints for a Rec, sorted: its fields and their
// flags, the Node and Item arrays of workspaces and folders, and the arrays
// of the landscape itself.
template <class Rec> const std::vector<std::string>& KnownKeys()
{
    // The list is built once per Rec on first use and sorted so that RejectUnknownKeys can use
    // binary_search. A field with a flag adds "_" plus the flag name, the same form
    // JsonOut::FlagKey writes.
    static const std::vector<std::string> kKeys = [] {
        std::vector<std::string> lKeys;
        VisitFieldsOf<Rec>([&](std::string_view pName, std::string_view pFlagName, auto, bool Rec::*pFlag) {
            lKeys.emplace_back(pName);
            if (pFlag != nullptr)
                lKeys.push_back("_" + std::string(pFlagName));
        });
        if constexpr (std::is_same_v<Rec, tyNode> || std::is_same_v<Rec, tyWorkspace>)
            lKeys.insert(lKeys.end(), {"Node", "Item"});
        if constexpr (std::is_same_v<Rec, tyLandscape>)
            lKeys.insert(lKeys.end(), {"Services", "Workspaces", "MessageServers", "Routers", "LDAPS",
                                       "Includes", "Configuration"});
        std::sort(lKeys.begin(), lKeys.end());
        return lKeys;
    }();
    return kKeys;
}

// A key landscape-dump never prints is a typing error whose edit would be
// dropped without a word; it is refused instead.
template <class Rec> void RejectUnknownKeys(const Json& pObject, const std::string& pWhere)
{
    const std::vector<std::string>& lKnown = KnownKeys<Rec>();
    // Keys are checked before any field is read, so an unknown key is reported ahead of a missing
    // or mistyped field in the same object.
    for (const auto& lMember : pObject.items())
        if (!std::binary_search(lKnown.begin(), lKnown.end(), lMember.key()))
            throw EJsonError("Unknown field \"" + lMember.key() + "\" in " + pWhere);
}

template <class Rec> void ReadFields(const Json& pObject, Rec& pRecord, const std::string& pWhere)
{
    if (!pObject.is_object())
        Fail(pWhere, "not an object");
    RejectUnknownKeys<Rec>(pObject, pWhere);
    // Fields are read in catalog order, each followed at once by its flag, so the first missing or
    // mistyped member in that order is the one named.
    VisitFieldsOf<Rec>([&](std::string_view pName, std::string_view pFlagName, auto pMember, bool Rec::*pFlag) {
        Read(Member(pObject, pName, pWhere), pRecord.*pMember, pWhere + "." + std::string(pName));
        if (pFlag != nullptr) {
            const std::string lFlag = "_" + std::string(pFlagName);
            Read(Member(pObject, lFlag, pWhere), pRecord.*pFlag, pWhere + "." + lFlag);
        }
    });
}

template <class Rec> void ReadRecord(const Json& pObject, Rec& pRecord, const std::string& pWhere);

template <class Rec>
void ReadArray(const Json& pObject, std::string_view pName, std::vector<Rec>& pArray, const std::string& pWhere)
{
    const Json& lArray = Member(pObject, pName, pWhere);
    // Top-level arrays are passed an empty pWhere, so their paths start with the array name, as in
    // Services[3], rather than landscape.Services[3].
    const std::string lWhere = pWhere.empty() ? std::string(pName) : pWhere + "." + std::string(pName);
    if (!lArray.is_array())
        Fail(lWhere, "not an array");
    // The vector takes the JSON array's length before any element is read. On a throw, the partly
    // filled landscape leaves with the exception's unwinding.
    pArray.resize(lArray.size());
    for (std::size_t i = 0; i < lArray.size(); ++i)
        ReadRecord(lArray[i], pArray[i], lWhere + "[" + std::to_string(i) + "]");
}

template <class Rec> void ReadRecord(const Json& pObject, Rec& pRecord, const std::string& pWhere)
{
    ReadFields(pObject, pRecord, pWhere);
    // Only nodes and workspaces carry Node and Item arrays. The number of '[' in pWhere counts the
    // arrays around the record: Workspaces[0] has 1 and Workspaces[0].Node[2] has 2. A record
    // fails once that count exceeds kMaxFolderDepth + 1, before its own arrays are read.
    if constexpr (std::is_same_v<Rec, tyNode> || std::is_same_v<Rec, tyWorkspace>) {
        // The reader takes folders at most this deep; deeper ones could not
        // be saved as they are.
        if (static_cast<std::size_t>(std::count(pWhere.begin(), pWhere.end(), '[')) >
            WorkspaceTreeReader::kMaxFolderDepth + 1)
            Fail(pWhere, "folders nested too deep");
        ReadArray(pObject, "Node", pRecord.Node, pWhere);
        ReadArray(pObject, "Item", pRecord.Item, pWhere);
    }
}

} // namespace

tyLandscape LandscapeFromJson(const std::string& pText)
{
    Json lRoot;
    try {
        // Parse errors are rethrown as EJsonError, so callers need to catch only that one type.
        lRoot = Json::parse(pText);
    } catch (const Json::exception& lError) {
        throw EJsonError(std::string("not valid JSON: ") + lError.what());
    }
    tyLandscape lLandscape;
    // The landscape's own fields are checked first under the name "landscape", then its arrays in
    // a fixed order; this order sets which fault is reported when there are several.
    ReadFields(lRoot, lLandscape, "landscape");
    ReadArray(lRoot, "Services", lLandscape.Services, "");
    ReadArray(lRoot, "Workspaces", lLandscape.Workspaces, "");
    ReadArray(lRoot, "MessageServers", lLandscape.MessageServers, "");
    ReadArray(lRoot, "Routers", lLandscape.Routers, "");
    ReadArray(lRoot, "LDAPS", lLandscape.LDAPS, "");
    ReadArray(lRoot, "Includes", lLandscape.Includes, "");
    ReadArray(lRoot, "Configuration", lLandscape.Configuration, "");
    return lLandscape;
}
