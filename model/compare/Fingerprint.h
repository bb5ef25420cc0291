// A 64-bit fingerprint of a record's fields (those RecordCompare looks at), to
// tell cheaply whether a landscape still equals the one last read or saved.
#pragma once

#include "model/FieldCatalog.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

class Fnv1a {
  public:
    void Add(const void* pData, std::size_t pSize)
    {
        const auto* lBytes = static_cast<const unsigned char*>(pData);
        for (std::size_t i = 0; i < pSize; ++i)
            FHash = (FHash ^ lBytes[i]) * 0x100000001b3ULL;
    }
    void Add(const std::string& pText)
    {
        Add(pText.data(), pText.size());
        const std::uint64_t lSize = pText.size(); // so "ab","c" differs from "a","bc"
        Add(&lSize, sizeof lSize);
    }
    template <class T> void Add(const T& pValue) requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    {
        Add(&pValue, sizeof pValue);
    }
    std::uint64_t Value() const { return FHash; }

  private:
    std::uint64_t FHash = 0xcbf29ce484222325ULL;
};

template <class Rec> std::uint64_t Fingerprint(const Rec& pRecord)
{
    Fnv1a lHash;
    VisitFieldsOf<Rec>([&](std::string_view, std::string_view, auto pMember, bool Rec::*pFlag) {
        const bool lFlagged = pFlag == nullptr || pRecord.*pFlag;
        lHash.Add(lFlagged);
        if (lFlagged)
            lHash.Add(pRecord.*pMember);
    });
    return lHash.Value();
}
