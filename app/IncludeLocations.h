// Where the includes of a landscape are looked for, kept in the user's
// settings: Windows prefixes mapped to local folders ("S:/Shared/" ->
// "/mnt/shared/") and whether web includes are read. The "Include
// locations" dialog edits them.
#pragma once

#include "model/include/IncludeLocation.h"

class QWidget;

struct TIncludeSettings {
    tyLocationMappings Mappings;
    bool ReadWeb = false; // off by default
};

TIncludeSettings LoadIncludeSettings();
void SaveIncludeSettings(const TIncludeSettings& pSettings);

// Shows the dialog over pParent; on OK stores its contents in pSettings and
// returns true.
bool EditIncludeLocations(TIncludeSettings& pSettings, QWidget* pParent);
