// Refresh of the five repository grids from their arrays: the headers in
// row 0, one row per record (a field whose presence flag is false shows as an
// empty cell), every column as wide as its widest text plus 8 pixels in
// `font`. With hideUUID, column 0 (UUID) gets width 0. An empty array leaves
// the header texts as one ordinary row and the column widths as they were.
// The buttons rule is the caller's.
#pragma once

#include "model/uTypes.h"

class QFont;
class TStringGrid;

void FillMessageServerGrid(TStringGrid* grid, const tyMessageServers& records, bool hideUUID, const QFont& font);
void FillRouterGrid(TStringGrid* grid, const tyRouters& records, bool hideUUID, const QFont& font);
void FillLDAPGrid(TStringGrid* grid, const tyLDAPS& records, bool hideUUID, const QFont& font);
void FillIncludeGrid(TStringGrid* grid, const tyIncludes& records, const QFont& font);
void FillConfigurationGrid(TStringGrid* grid, const tyConfiguration& records, const QFont& font);
