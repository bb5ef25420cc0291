// The attributes of each element the reader records, taken from the field
// catalog: name as the files write it (lower case), field, presence flag, in
// the order of their places. The decoders look names up in these lists; the
// writer writes a new element's attributes in list order, so each list starts
// the way the file's owner writes that element.
#pragma once

#include "model/FieldCatalog.h"
#include "model/FieldTable.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

template <class Member, class Rec>
inline constexpr bool kStorable = std::is_constructible_v<typename FieldOf<Rec>::Target, Member>;

// Every field held in an attribute has a kind the reader can store and a flag.
template <class Rec> constexpr bool AttributesAreStorable()
{
    bool lStorable = true;
    ForEachField<Rec>([&](const auto& pField) {
        if (pField.attribute.place > 0)
            lStorable = lStorable && kStorable<decltype(pField.member), Rec> && pField.flag != nullptr;
    });
    return lStorable;
}
static_assert(AttributesAreStorable<tyParameter>() && AttributesAreStorable<tyMessageServer>() &&
              AttributesAreStorable<tyRouter>() && AttributesAreStorable<tyInclude>() &&
              AttributesAreStorable<tyLDAP>() && AttributesAreStorable<tyItem>() &&
              AttributesAreStorable<tyNode>() && AttributesAreStorable<tyWorkspace>() &&
              AttributesAreStorable<tyService>() && AttributesAreStorable<tyLandscape>());

template <class Rec> const std::vector<FieldOf<Rec>>& AttributesOf()
{
    static const std::vector<FieldOf<Rec>> kAttributes = [] {
        std::vector<std::pair<int, FieldOf<Rec>>> lPlaced;
        ForEachField<Rec>([&](const auto& pField) {
            if constexpr (kStorable<decltype(pField.member), Rec>)
                if (pField.attribute.place > 0)
                    lPlaced.push_back(
                        {pField.attribute.place, FieldOf<Rec>{pField.attribute.name, pField.member, pField.flag}});
        });
        std::sort(lPlaced.begin(), lPlaced.end(), [](const auto& pA, const auto& pB) { return pA.first < pB.first; });
        std::vector<FieldOf<Rec>> lFields;
        for (const auto& lEntry : lPlaced)
            lFields.push_back(lEntry.second);
        return lFields;
    }();
    return kAttributes;
}
