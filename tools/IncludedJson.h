// landscape-dump --with-includes: the landscape's JSON with a top-level
// array "Included", one object per include in reading order: "URL",
// "Location", "Status", "Message" and, when read, "Landscape" (the object
// landscape-dump prints for that file).
#pragma once

#include "model/include/Includes.h"

#include <cstdio>

// False when writing failed.
bool WriteLandscapeWithIncludesJson(const tyLandscape& pLandscape, const tyIncludedFiles& pIncluded,
                                    std::FILE* pOut);
