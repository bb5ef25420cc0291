#include "model/include/VerifyIncludes.h"

std::vector<tyFinding> VerifyWithIncludes(const tyLandscape& pLandscape, const tyIncludedFiles& pIncluded)
{
    tyVerifyIncludes lIncludes;
    lIncludes.Files.reserve(pIncluded.size());
    for (const tyIncludedFile& f : pIncluded) {
        const bool lRead = f.Status == tyIncludeStatus::Read && f.Landscape;
        lIncludes.Files.push_back({f.Name, lRead ? f.Landscape.get() : nullptr, f.Parent, f.Include,
                                   f.Status == tyIncludeStatus::Loop, lRead ? std::string() : f.Message});
    }
    return VerifyLandscape(pLandscape, lIncludes);
}
