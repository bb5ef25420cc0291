// The panel below the Include page's grid: every include read with the
// landscape (nested ones indented under the file that includes them), where
// it was looked for and its status, with "Reload includes" and "Include
// locations...".
#pragma once

#include "model/include/Includes.h"

class QFont;
class QPushButton;
class QWidget;
class TStringGrid;

struct TIncludePanel {
    TStringGrid* Status = nullptr;    // sgIncludeStatus: Include, Location, Status
    QPushButton* Reload = nullptr;    // bbtIncludesReload
    QPushButton* Locations = nullptr; // bbtIncludeLocations
};

// Adds the panel at the bottom of pPage, whose layout is a QVBoxLayout.
TIncludePanel makeIncludePanel(QWidget* pPage);

void FillIncludeStatusGrid(TStringGrid* pGrid, const tyIncludedFiles& pIncluded, const QFont& pFont);
