// landscape-dump --check: the findings of VerifyLandscape for scripts.
#pragma once

#include "model/uTypes.h"
#include "model/verify/Verify.h"

#include <cstdio>
#include <vector>

// Prints one finding a line (severity, kind, where and sentence, separated by
// tabs), then "errors N, warnings N". Control characters inside a field
// (a tab or line feed in a name, say) are written as \t, \n, \r or \xHH, so
// every finding stays one line of four fields. A file that was cut short
// when it was read comes first, as an error of kind "malformed" with its
// line (pCutShortAfterLine, 0 when it was not). Returns false when the
// output could not be written.
bool PrintCheck(const std::vector<tyFinding>& pFindings, int pCutShortAfterLine, std::FILE* pOut, int& pErrors);

// The findings of pLandscape alone.
bool PrintCheck(const tyLandscape& pLandscape, std::FILE* pOut, int& pErrors);
