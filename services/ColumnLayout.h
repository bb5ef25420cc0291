// How the services grid arranges its 48 columns for one view (a service type
// or "*ALL*"): the order they are shown in, which are hidden, and the widths
// the user gave. The column layouts file gives the starting point; what the
// user changes is kept in the user's settings (services/ColumnSettings.h).
#pragma once

#include "model/uTypes.h"

#include <map>
#include <string_view>
#include <vector>

struct TColumnArrangement {
    std::vector<int> Order;    // every column once, first shown first, hidden ones included
    std::vector<char> Hidden;  // by column
    std::map<int, int> Widths; // columns the user resized: column, width
};

// The grid column of a column key, or -1 for a key no column has.
int ServiceColumnOfKey(std::string_view pKey);

// The view's layout in pList: its shown columns by position (equal
// positions in list order), then its others. Entries for keys no column has
// are skipped, and a key listed twice counts once, at its first entry.
// False when pList has no entry for a known column of the view.
bool LayoutOfView(const tyColOrders& pList, std::string_view pView, TColumnArrangement& pArrangement);

// The layout of pView from pList; when pList has none (a file written before
// the view had one), the built-in default of the view, or that of "*ALL*".
TColumnArrangement LayoutFor(const tyColOrders& pList, std::string_view pView);
