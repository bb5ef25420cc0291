// model/compare/: comparing records field by field and fingerprinting them;
// may use the model's top folder and the standard library only.
//
// Comparing records field by field, as the writer's read-back check and the
// main window's "unsaved changes" test see them: two records are equal when
// every presence flag is equal and every field whose flag is set holds the
// same value. A value behind a cleared flag is not part of the record.
// Origin is not a field and is never compared.
#pragma once

#include "model/FieldCatalog.h"

#include <string_view>

// The name of the first field in which pA and pB differ, or an empty view.
template <class Rec> std::string_view FirstDifferentField(const Rec& pA, const Rec& pB)
{
    std::string_view lField;
    VisitFieldsOf<Rec>([&](std::string_view pName, std::string_view, auto pMember, bool Rec::*pFlag) {
        if (!lField.empty())
            return;
        const bool lFlagged = pFlag == nullptr || pA.*pFlag;
        if ((pFlag != nullptr && pA.*pFlag != pB.*pFlag) || (lFlagged && !(pA.*pMember == pB.*pMember)))
            lField = pName;
    });
    return lField;
}

template <class Rec> bool SameRecord(const Rec& pA, const Rec& pB)
{
    return FirstDifferentField(pA, pB).empty();
}

// Workspaces and nodes also compare their children, in order.
bool SameTree(const tyNode& pA, const tyNode& pB);
bool SameTree(const tyWorkspace& pA, const tyWorkspace& pB);
