// Attribute name -> record field tables of the decoders, and the conversion
// of a raw attribute value into the field's kind.
#pragma once

#include "model/TextDecoding.h"
#include "model/uTools.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <variant>
#include <vector>

template <class Rec> struct FieldOf {
    using Target = std::variant<std::string Rec::*, std::int32_t Rec::*, bool Rec::*, std::uint8_t Rec::*,
                                std::int8_t Rec::*, tyServiceType Rec::*, tyCanvasAppType Rec::*>;
    std::string_view name; // lower case
    Target target;
    bool Rec::*flag;
};

// Stores a raw attribute value into a field, converted by the field's kind.
inline void StoreValue(std::string& pField, std::string_view pRaw)
{
    AssignDecodedText(pField, pRaw);
}
inline void StoreValue(std::int32_t& pField, std::string_view pRaw)
{
    pField = StrToInt(DecodeText(pRaw));
}
// Only the text "1" is true.
inline void StoreValue(bool& pField, std::string_view pRaw)
{
    pField = DecodeText(pRaw) == "1";
}
// Bytes keep the low eight bits of the integer, with no range check.
inline void StoreValue(std::uint8_t& pField, std::string_view pRaw)
{
    pField = static_cast<std::uint8_t>(StrToInt(DecodeText(pRaw)));
}
inline void StoreValue(std::int8_t& pField, std::string_view pRaw)
{
    pField = static_cast<std::int8_t>(static_cast<std::uint8_t>(StrToInt(DecodeText(pRaw))));
}
inline void StoreValue(tyServiceType& pField, std::string_view pRaw)
{
    pField = StrToServiceType(DecodeText(pRaw));
}
inline void StoreValue(tyCanvasAppType& pField, std::string_view pRaw)
{
    pField = StrToCanvasAppType(DecodeText(pRaw));
}

// Looks attribute names up without regard to ASCII letter case and without
// allocating: names are at most 15 bytes, so each is held as two 64-bit words
// (lower case, zero padded) and compared as such, among the names of the
// same length.
template <class Rec> class FieldTable {
  public:
    explicit FieldTable(const std::vector<FieldOf<Rec>>& pFields)
    {
        for (const FieldOf<Rec>& lField : pFields)
            FByLength[lField.name.size()].push_back(Entry{Key(lField.name), lField});
    }

    const FieldOf<Rec>* Find(std::string_view pName) const
    {
        if (pName.size() >= kMaxName)
            return nullptr;
        const NameKey lKey = Key(pName);
        for (const Entry& lEntry : FByLength[pName.size()])
            if (lEntry.key.low == lKey.low && lEntry.key.high == lKey.high)
                return &lEntry.field;
        return nullptr;
    }

    void Store(Rec& pRecord, const FieldOf<Rec>& pField, std::string_view pRaw) const
    {
        std::visit([&](auto pMember) { StoreValue(pRecord.*pMember, pRaw); }, pField.target);
        pRecord.*pField.flag = true;
    }

  private:
    static constexpr std::size_t kMaxName = 16;

    struct NameKey {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
    };
    struct Entry {
        NameKey key;
        FieldOf<Rec> field;
    };

    // pName must be shorter than kMaxName.
    static NameKey Key(std::string_view pName)
    {
        char lLower[kMaxName] = {};
        for (std::size_t i = 0; i < pName.size(); ++i) {
            const char c = pName[i];
            lLower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        NameKey lKey;
        std::memcpy(&lKey.low, lLower, 8);
        std::memcpy(&lKey.high, lLower + 8, 8);
        return lKey;
    }

    std::array<std::vector<Entry>, kMaxName> FByLength;
};
