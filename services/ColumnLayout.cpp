/*
 * Turns the flat list of layout entries into the arrangement of one view. The view's entries are
 * mapped to grid columns by key, those with a position of 0 or more become the shown columns in
 * position order, and the rest follow, together with every column the view does not mention, all
 * hidden. LayoutFor uses the loaded list first and the built-in defaults only when the list has
 * nothing for the view.
 */
#include "services/ColumnLayout.h"

#include "services/ColOrder.h"
#include "services/ServiceColumns.h"

#include <algorithm>

// Linear, case-sensitive search over the 48 keys; the first column with the key wins.
int ServiceColumnOfKey(std::string_view pKey)
{
    const auto& columns = ServiceColumns();
    for (int col = 0; col < kServiceColumnCount; ++col)
        if (pKey == columns[std::size_t(col)].Key)
            return col;
    return -1;
}

bool LayoutOfView(const tyColOrders& pList, std::string_view pView, TColumnArrangement& pArrangement)
{
    struct TShown {
        std::int32_t Position;
        int Column;
    };
    std::vector<TShown> shown;
    std::vector<int> others;
    // Marks the columns the view mentioned, so a repeated key keeps only its first entry and
    // unmentioned columns can be appended afterwards.
    std::vector<char> seen(kServiceColumnCount, 0);
    for (const tyColOrder& entry : pList) {
        if (entry.ViewName != pView)
            continue;
        const int col = ServiceColumnOfKey(entry.Column);
        if (col < 0 || seen[std::size_t(col)])
            continue;
        seen[std::size_t(col)] = 1;
        if (entry.Position >= 0)
            shown.push_back({entry.Position, col});
        else
            others.push_back(col);
    }
    if (shown.empty() && others.empty())
        return false;
    // Stable sort keeps list order among equal positions: keys a, b, c at positions 2, 0, 2 give
    // the order b, a, c.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const TShown& a, const TShown& b) { return a.Position < b.Position; });
    // Columns the view does not list are hidden, after those it lists.
    for (int col = 0; col < kServiceColumnCount; ++col)
        if (!seen[std::size_t(col)])
            others.push_back(col);

    pArrangement = {};
    pArrangement.Hidden.assign(kServiceColumnCount, 1);
    for (const TShown& column : shown) {
        pArrangement.Order.push_back(column.Column);
        pArrangement.Hidden[std::size_t(column.Column)] = 0;
    }
    pArrangement.Order.insert(pArrangement.Order.end(), others.begin(), others.end());
    return true;
}

TColumnArrangement LayoutFor(const tyColOrders& pList, std::string_view pView)
{
    TColumnArrangement arrangement;
    if (LayoutOfView(pList, pView, arrangement))
        return arrangement;
    // Built on the first call that needs it and kept for the rest of the program.
    static const tyColOrders defaults = DefaultColOrders();
    if (LayoutOfView(defaults, pView, arrangement) || LayoutOfView(defaults, "*ALL*", arrangement))
        return arrangement;
    return arrangement;
}
