// The JSON form of a landscape printed by landscape-dump: one object with the
// header fields, then one array per repository; every record lists its fields
// in model order, each followed by its presence flag under "_" + flag name.
#pragma once

#include "model/uTypes.h"

#include <cstdio>

// Writes pLandscape as JSON to pOut; false when writing failed.
bool WriteLandscapeJson(const tyLandscape& pLandscape, std::FILE* pOut);
