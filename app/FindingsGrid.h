// The findings grid of the Tools page: one row per finding of a landscape's
// verification (severity, kind, where, sentence) below the header row, and
// the line that sums the findings up.
#pragma once

#include "model/verify/Verify.h"

#include <QString>

#include <vector>

class QFont;
class TStringGrid;

// Rebuilds the grid: row R (the header being row 0) shows finding R - 1.
// Without findings only the header texts are left, as one ordinary row.
void FillFindingsGrid(TStringGrid* grid, const std::vector<tyFinding>& findings, const QFont& font);

// "No problems found", or the counts: "3 errors, 1 warning".
QString FindingsSummary(const std::vector<tyFinding>& findings);
