// The attribute scan shared by every decoder: cuts the attribute text of one
// tag into name and value pairs.
#pragma once

#include "model/read/ForwardFinder.h"
#include "model/TrimView.h"

#include <string_view>

// Calls pOnAttribute(name, value) for every pair, in text order, with both
// still raw file text. For each pair: the name is the text before the next
// "=", trimmed (empty when there is no "="); after the "=" and blanks one
// opening double quote is skipped; the value runs to the next double quote
// (empty when there is none). A lone "/" left at the end is the end of a
// self-closing tag. When a round consumes nothing (text with neither "=" nor a
// double quote) the scan ends there, keeping the pairs already passed on.
template <class OnAttribute> void ScanAttributes(std::string_view pXMLitem, OnAttribute&& pOnAttribute)
{
    constexpr std::size_t npos = std::string_view::npos;
    ForwardFinder lEquals(pXMLitem, "=");
    ForwardFinder lQuote(pXMLitem, "\"");
    std::size_t lStart = 0; // the remaining text is pXMLitem[lStart, lEnd)
    std::size_t lEnd = pXMLitem.size();
    const auto lTrimRest = [&] {
        const std::string_view lRest = TrimView(pXMLitem.substr(lStart, lEnd - lStart));
        lStart = lRest.empty() ? lEnd : static_cast<std::size_t>(lRest.data() - pXMLitem.data());
        lEnd = lStart + lRest.size();
    };
    while (lStart < lEnd) {
        const std::size_t lRestBefore = lEnd - lStart;
        std::string_view lName;
        if (const std::size_t lEq = lEquals.Find(lStart); lEq != npos && lEq < lEnd) {
            lName = TrimView(pXMLitem.substr(lStart, lEq - lStart));
            lStart = lEq + 1;
        }
        lTrimRest();
        if (lStart < lEnd && pXMLitem[lStart] == '"')
            ++lStart;
        std::string_view lValue;
        if (const std::size_t lQ = lQuote.Find(lStart); lQ != npos && lQ < lEnd) {
            lValue = pXMLitem.substr(lStart, lQ - lStart);
            lStart = lQ + 1;
        }
        lTrimRest();
        if (lEnd - lStart == 1 && pXMLitem[lStart] == '/')
            lStart = lEnd;
        if (!lName.empty())
            pOnAttribute(lName, lValue);
        if (lEnd - lStart == lRestBefore)
            break;
    }
}
