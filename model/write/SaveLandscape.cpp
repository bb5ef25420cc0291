#include "model/write/SaveLandscape.h"

#include "model/write/SafeFile.h"

std::string SaveLandscapeFile(const std::string& pFile, std::string_view pSource, const tyLandscape& pLandscape,
                              bool pKeepBackup, const tyLandscapeFingerprint* pRead, tyWorkspaces* pSavedTrees)
{
    std::string lBytes = WriteLandscapeText(pSource, pLandscape, pRead);
    tyWorkspaces lTrees;
    ProveRoundTrip(lBytes, pLandscape, &lTrees);
    // Nothing is written, not even the backup, for a file that cannot take
    // the new bytes.
    CheckReplaceable(pFile);
    if (pKeepBackup)
        KeepBackup(pFile);
    ReplaceFileContents(pFile, lBytes);
    if (pSavedTrees)
        *pSavedTrees = std::move(lTrees);
    return lBytes;
}
