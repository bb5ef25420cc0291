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
    std::vector<tyFinding> lFindings = VerifyLandscape(pLandscape, lIncludes);
    // An included file that ends too early was read as far as it goes: its
    // missing end is an error, as it is for the file itself.
    std::vector<tyFinding> lCutShort;
    for (const tyIncludedFile& f : pIncluded) {
        if (f.Status != tyIncludeStatus::Read || !f.Landscape || f.Landscape->CutShortAfterLine <= 0)
            continue;
        const std::string lAt = std::to_string(f.Landscape->CutShortAfterLine);
        tyFinding& lFinding = lCutShort.emplace_back();
        lFinding.Kind = "malformed";
        lFinding.Repository = tyRepository::Includes;
        lFinding.Index = f.Parent < 0 ? f.Include : 0;
        lFinding.File = f.Name;
        lFinding.Where = f.Name + ": line " + lAt;
        lFinding.Sentence =
            "the file is cut short or not well formed after line " + lAt + ": records after that point may be missing";
    }
    lFindings.insert(lFindings.begin(), lCutShort.begin(), lCutShort.end());
    return lFindings;
}
