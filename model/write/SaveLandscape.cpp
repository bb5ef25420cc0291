/*
 * Writes the landscape's text, proves by reading it back that it holds exactly pLandscape, and
 * only then replaces the file, so a failed check writes nothing; the read-back trees go out only
 * after the replacement.
 */
#include "model/write/SaveLandscape.h"

std::string SaveLandscapeFile(const std::string& pFile, std::string_view pSource, const tyLandscape& pLandscape,
                              tyBackup pBackup, const tyLandscapeFingerprint* pRead, tyWorkspaces* pSavedTrees,
                              const tyFileAsRead* pAsRead, tySaveNotes* pNotes)
{
    std::string lBytes = WriteLandscapeText(pSource, pLandscape, pRead);
    tyWorkspaces lTrees;
    ProveRoundTrip(lBytes, pLandscape, &lTrees);
    ReplaceFileContents(pFile, lBytes, pBackup, pAsRead, pNotes);
    if (pSavedTrees)
        *pSavedTrees = std::move(lTrees);
    return lBytes;
}
