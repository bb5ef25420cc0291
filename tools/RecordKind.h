// What the JSON reader knows of one kind of record, made from the field
// catalog: the keys landscape-dump prints for it (each field, its flag as
// "_" + flag name, its child arrays), how to store a JSON value into each
// field, and how to add an element to each child array.
#pragma once

#include "model/FieldCatalog.h"
#include "tools/EnumNames.h"
#include "tools/LandscapeBuilder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Stores pValue into pField; nullptr, or what is wrong with pValue.
template <class T> const char* ReadJsonValue(T& pField, const JsonScalar& pValue)
{
    using K = JsonScalar::Kind;
    // The conversion is chosen by the field's type at compile time. bool must be tested before the
    // final integral branch, since bool is integral.
    if constexpr (std::is_same_v<T, std::string>) {
        if (pValue.kind != K::String)
            return "not a string";
        pField.assign(pValue.text);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (pValue.kind != K::Boolean)
            return "not true or false";
        pField = pValue.boolean;
    } else if constexpr (std::is_same_v<T, double>) {
        if (pValue.kind == K::Integer)
            pField = static_cast<double>(pValue.integer);
        else if (pValue.kind == K::Unsigned)
            pField = static_cast<double>(pValue.unsignedValue);
        else if (pValue.kind == K::Float)
            pField = pValue.number;
        else
            return "not a number";
    } else if constexpr (std::is_same_v<T, tyServiceType> || std::is_same_v<T, tyCanvasAppType>) {
        // The names array is picked by type at compile time. A name's position in it becomes the
        // stored enumerator, so the name at index 2 stores static_cast<T>(2).
        const auto& lNames = [] {
            if constexpr (std::is_same_v<T, tyServiceType>)
                return kServiceTypeNames;
            else
                return kCanvasAppTypeNames;
        }();
        const auto lFound = std::find(lNames.begin(), lNames.end(), pValue.text);
        if (pValue.kind != K::String || lFound == lNames.end())
            return "not one of the names landscape-dump prints";
        pField = static_cast<T>(lFound - lNames.begin());
    } else {
        static_assert(std::is_integral_v<T>);
        // Integer and Unsigned values pass through int64 first. An Unsigned above INT64_MAX is
        // refused, then T's limits apply, so 300 into a uint8_t field is out of range and 1.5 is
        // not an integer.
        std::int64_t lNumber = 0;
        if (pValue.kind == K::Integer)
            lNumber = pValue.integer;
        else if (pValue.kind == K::Unsigned && pValue.unsignedValue <= std::uint64_t{INT64_MAX})
            lNumber = static_cast<std::int64_t>(pValue.unsignedValue);
        else if (pValue.kind == K::Unsigned)
            return "out of range";
        else
            return "not an integer";
        if (lNumber < std::numeric_limits<T>::min() || lNumber > std::numeric_limits<T>::max())
            return "out of range";
        pField = static_cast<T>(lNumber);
    }
    return nullptr;
}

// Describes one record type without naming it. Slots map JSON keys to member indexes, and the
// virtual hooks act on a record passed as void*, which must be of the type this kind was built
// for.
class RecordKind {
  public:
    enum class SlotType { Value, Flag, Array };
    struct Slot {
        std::string key;
        SlotType type;
        // Arrays count too, so this index matches the per-member tables in RecordKindOf.
        int member; // index in the record's catalog entry
    };

    virtual ~RecordKind() = default;

    // Fields (each value, then its flag) in catalog order, then the arrays:
    // the order in which a reader of the whole document checks them.
    const std::vector<Slot>& Slots() const { return FSlots; }
    // Workspaces and folders: their depth is limited.
    bool IsTree() const { return FTree; }

    // The slot of pKey, or -1. pExpected is the place in landscape-dump's
    // order of the key most likely next; it is moved past the key found.
    int Find(std::string_view pKey, int& pExpected) const
    {
        // The dump prints keys in FPrintOrder, so each key of a dumped record matches the expected
        // place at the cost of one comparison. A pExpected past the last place skips straight to
        // the search.
        if (static_cast<std::size_t>(pExpected) < FPrintOrder.size()) {
            const int lSlot = FPrintOrder[static_cast<std::size_t>(pExpected)];
            const std::string& lKey = FSlots[static_cast<std::size_t>(lSlot)].key;
            if (lKey.size() == pKey.size() && std::memcmp(lKey.data(), pKey.data(), pKey.size()) == 0) {
                ++pExpected;
                return lSlot;
            }
        }
        // Otherwise a binary search runs over FSorted. A hit moves pExpected to the place after
        // the key, so one key out of order costs one search. An unknown key returns -1 and leaves
        // pExpected as it was. For print order [0,1,3,2], finding slot 2 this way sets pExpected
        // to 4.
        const auto lAt = std::lower_bound(FSorted.begin(), FSorted.end(), pKey,
                                          [](const auto& pEntry, std::string_view pName) { return pEntry.first < pName; });
        if (lAt == FSorted.end() || lAt->first != pKey)
            return -1;
        pExpected = FPrintPlace[static_cast<std::size_t>(lAt->second)] + 1;
        return lAt->second;
    }

    virtual const char* Store(void* pRecord, int pMember, const JsonScalar& pValue) const = 0;
    virtual const char* StoreFlag(void* pRecord, int pMember, const JsonScalar& pValue) const = 0;
    virtual void ClearArray(void* pRecord, int pMember) const = 0;
    // Adds a default element to the array; returns it and its kind.
    virtual void* Append(void* pRecord, int pMember, const RecordKind*& pKind) const = 0;

  protected:
    // AddSlot must be called only before Finish, because FSorted holds views into the slot keys
    // that growing FSlots would leave dangling.
    void AddSlot(std::string pKey, SlotType pType, int pMember)
    {
        FSlots.push_back(Slot{std::move(pKey), pType, pMember});
    }
    // Sorts the checking order and indexes the keys; pPrintOrder lists the
    // slots in landscape-dump's order.
    void Finish(std::vector<int> pPrintOrder)
    {
        // pPrintOrder must name each slot exactly once. FPrintPlace inverts it: for [0,1,3,2],
        // slot 3 gets place 2 and slot 2 gets place 3.
        FPrintOrder = std::move(pPrintOrder);
        FPrintPlace.assign(FSlots.size(), 0);
        for (std::size_t i = 0; i < FPrintOrder.size(); ++i)
            FPrintPlace[static_cast<std::size_t>(FPrintOrder[i])] = static_cast<int>(i);
        for (std::size_t i = 0; i < FSlots.size(); ++i)
            FSorted.emplace_back(FSlots[i].key, static_cast<int>(i));
        // Entries are sorted by key, with ties broken by slot, for lower_bound in Find; with
        // duplicate keys only the lowest slot would be found.
        std::sort(FSorted.begin(), FSorted.end());
    }

    std::vector<Slot> FSlots;
    // Slot numbers in landscape-dump's printing order.
    std::vector<int> FPrintOrder;
    // For each slot, its position in FPrintOrder.
    std::vector<int> FPrintPlace;
    // Views of the keys in FSlots, sorted, each paired with its slot number.
    std::vector<std::pair<std::string_view, int>> FSorted;
    bool FTree = false;
};

// KindOf is declared here so AppendAt can name the kind of an array's element type; a nested
// record's kind is built on first use, not while its parent's kind is constructed.
template <class Rec> const RecordKind& KindOf();

template <class Rec> class RecordKindOf final : public RecordKind {
    static constexpr auto& kMembers = kMembersOf<Rec>;
    static constexpr std::size_t kCount = std::tuple_size_v<std::remove_cvref_t<decltype(kMembers)>>;
    template <std::size_t I> using MemberAt = std::remove_cvref_t<decltype(std::get<I>(kMembers))>;

  public:
    RecordKindOf()
    {
        FTree = std::is_same_v<Rec, tyNode> || std::is_same_v<Rec, tyWorkspace>;
        // The fields' slots first, each value and then its flag, so that they
        // are checked before the arrays.
        int lMember = 0;
        // First pass: each non-array member gets its value slot, followed by a flag slot if it has
        // a flag. lMember counts arrays too, so it stays equal to the tuple index.
        ForEachMember<Rec>([&](const auto& pMember) {
            if constexpr (!kIsArrayInfo<std::remove_cvref_t<decltype(pMember)>>) {
                AddSlot(std::string(pMember.name), SlotType::Value, lMember);
                if (pMember.flag != nullptr)
                    AddSlot("_" + std::string(pMember.flagName), SlotType::Flag, lMember);
            }
            ++lMember;
        });
        // The arrays' slots after them; landscape-dump prints every slot in
        // its member's place.
        std::vector<int> lOrder;
        // The second pass numbers field slots in the same sequence as the first, and gives each
        // array a new slot now. For members x (flagged), arr, y, the slots are x 0, _flag 1, y 2,
        // arr 3, and lOrder is [0,1,3,2].
        int lFieldSlot = 0;
        lMember = 0;
        ForEachMember<Rec>([&](const auto& pMember) {
            if constexpr (kIsArrayInfo<std::remove_cvref_t<decltype(pMember)>>) {
                lOrder.push_back(static_cast<int>(FSlots.size()));
                AddSlot(std::string(pMember.name), SlotType::Array, lMember);
            } else {
                lOrder.push_back(lFieldSlot++);
                if (pMember.flag != nullptr)
                    lOrder.push_back(lFieldSlot++);
            }
            ++lMember;
        });
        Finish(std::move(lOrder));
    }

    // pMember must be the member index of a slot; the table entry for that member does the typed
    // work on *pRecord.
    const char* Store(void* pRecord, int pMember, const JsonScalar& pValue) const override
    {
        return kStore[static_cast<std::size_t>(pMember)](*static_cast<Rec*>(pRecord), pValue);
    }
    const char* StoreFlag(void* pRecord, int pMember, const JsonScalar& pValue) const override
    {
        return kStoreFlag[static_cast<std::size_t>(pMember)](*static_cast<Rec*>(pRecord), pValue);
    }
    void ClearArray(void* pRecord, int pMember) const override
    {
        kClear[static_cast<std::size_t>(pMember)](*static_cast<Rec*>(pRecord));
    }
    void* Append(void* pRecord, int pMember, const RecordKind*& pKind) const override
    {
        return kAppend[static_cast<std::size_t>(pMember)](*static_cast<Rec*>(pRecord), pKind);
    }

  private:
    // Each entry is instantiated per member. An entry that does not fit the member's kind does
    // nothing and returns nullptr, so a call for the wrong kind of member has no effect.
    template <std::size_t I> static const char* StoreAt(Rec& pRecord, const JsonScalar& pValue)
    {
        if constexpr (kIsArrayInfo<MemberAt<I>>)
            return nullptr;
        else
            return ReadJsonValue(pRecord.*std::get<I>(kMembers).member, pValue);
    }
    template <std::size_t I> static const char* StoreFlagAt(Rec& pRecord, const JsonScalar& pValue)
    {
        if constexpr (!kIsArrayInfo<MemberAt<I>>) {
            // Members without a flag get an entry that accepts any value and stores nothing.
            if constexpr (std::get<I>(kMembers).flag != nullptr)
                return ReadJsonValue(pRecord.*std::get<I>(kMembers).flag, pValue);
        }
        return nullptr;
    }
    template <std::size_t I> static void ClearAt(Rec& pRecord)
    {
        if constexpr (kIsArrayInfo<MemberAt<I>>)
            (pRecord.*std::get<I>(kMembers).member).clear();
    }
    template <std::size_t I> static void* AppendAt(Rec& pRecord, const RecordKind*& pKind)
    {
        // The new element is default-constructed in place, and its address is returned with the
        // element type's kind so the caller can fill it through the same interface.
        if constexpr (kIsArrayInfo<MemberAt<I>>) {
            auto& lArray = pRecord.*std::get<I>(kMembers).member;
            pKind = &KindOf<typename MemberAt<I>::Element>();
            return &lArray.emplace_back();
        } else {
            return nullptr;
        }
    }

    // Expands to one entry for each index 0..kCount-1, so member I's handler sits at position I.
    template <class Fn, std::size_t... I, class Make> static constexpr auto Table(std::index_sequence<I...>, Make pMake)
    {
        return std::array<Fn, sizeof...(I)>{pMake(std::integral_constant<std::size_t, I>{})...};
    }
    using StoreFn = const char* (*)(Rec&, const JsonScalar&);
    using ClearFn = void (*)(Rec&);
    using AppendFn = void* (*)(Rec&, const RecordKind*&);
    static constexpr auto kIndexes = std::make_index_sequence<kCount>{};
    // These tables are built at compile time and indexed by Slot::member in the overrides above.
    static constexpr auto kStore =
        Table<StoreFn>(kIndexes, [](auto I) -> StoreFn { return &StoreAt<decltype(I)::value>; });
    static constexpr auto kStoreFlag =
        Table<StoreFn>(kIndexes, [](auto I) -> StoreFn { return &StoreFlagAt<decltype(I)::value>; });
    static constexpr auto kClear = Table<ClearFn>(kIndexes, [](auto I) -> ClearFn { return &ClearAt<decltype(I)::value>; });
    static constexpr auto kAppend =
        Table<AppendFn>(kIndexes, [](auto I) -> AppendFn { return &AppendAt<decltype(I)::value>; });
};

template <class Rec> const RecordKind& KindOf()
{
    // The kind is built once per record type on the first call, even when first calls run at the
    // same time, as the language requires for function-local statics, and it lives until the
    // program exits.
    static const RecordKindOf<Rec> kKind;
    return kKind;
}
