#include "model/include/VerifyIncludes.h"

#include "model/uTools.h"

std::vector<tyFinding> VerifyWithIncludes(const tyLandscape& pLandscape, const tyIncludedFiles& pIncluded)
{
    tyVerifyIncludes lIncludes;
    lIncludes.Files.reserve(pIncluded.size());
    for (const tyIncludedFile& f : pIncluded) {
        const bool lRead = f.Status == tyIncludeStatus::Read && f.Landscape;
        // An include without URL is reported as such; it was never to be read.
        const bool lNothingToRead = Trim(f.URL).empty();
        lIncludes.Files.push_back({f.Name, lRead ? f.Landscape.get() : nullptr, f.Parent, f.Include,
                                   f.Status == tyIncludeStatus::Loop,
                                   lRead || lNothingToRead ? std::string() : f.Message});
    }
    return VerifyLandscape(pLandscape, lIncludes);
}
