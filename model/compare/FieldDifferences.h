// The fields in which two records of the same kind differ, with both values
// as text (see model/FieldText.h); an absent field has no value.
#pragma once

#include "model/FieldCatalog.h"
#include "model/FieldText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct tyFieldDifference {
    std::string Field;              // the name landscape-dump prints
    std::optional<std::string> Old; // absent when the field is not set
    std::optional<std::string> New;
    bool operator==(const tyFieldDifference&) const = default;
};

// Every field whose presence flag or (where set) value differs between pOld
// and pNew, in model order. Agrees with SameRecord: empty exactly when the
// records are equal.
template <class Rec> std::vector<tyFieldDifference> FieldDifferences(const Rec& pOld, const Rec& pNew)
{
    std::vector<tyFieldDifference> lFields;
    VisitFieldsOf<Rec>([&](std::string_view pName, std::string_view, auto pMember, bool Rec::*pFlag) {
        const bool lOldSet = pFlag == nullptr || pOld.*pFlag;
        const bool lNewSet = pFlag == nullptr || pNew.*pFlag;
        if (lOldSet == lNewSet && (!lOldSet || pOld.*pMember == pNew.*pMember))
            return;
        tyFieldDifference lField{std::string(pName), std::nullopt, std::nullopt};
        if (lOldSet)
            lField.Old = FieldText(pOld.*pMember);
        if (lNewSet)
            lField.New = FieldText(pNew.*pMember);
        lFields.push_back(std::move(lField));
    });
    return lFields;
}
