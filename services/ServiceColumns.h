// The 48 columns of the services grid, fixed by index: header text, the key
// that names the column in the column layouts, and the cell text of a service
// (empty when the field's presence flag is false).
#pragma once

#include "model/uTypes.h"

#include <array>
#include <string>
#include <string_view>

struct TServiceColumn {
    const char* Header;
    const char* Key;
    // A view of the service's field, or of pBuffer for texts formed from
    // other types; valid until the service or pBuffer changes.
    std::string_view (*Text)(const tyService& pService, std::string& pBuffer);
};

constexpr int kServiceColumnCount = 48;

const std::array<TServiceColumn, kServiceColumnCount>& ServiceColumns();
