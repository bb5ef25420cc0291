// Verification of a landscape together with the files read for its includes.
#pragma once

#include "model/include/Includes.h"
#include "model/verify/Verify.h"

#include <vector>

std::vector<tyFinding> VerifyWithIncludes(const tyLandscape& pLandscape, const tyIncludedFiles& pIncluded);
