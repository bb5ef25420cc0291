/*
 * Saves a landscape by rendering its text and proving that reading it back gives the landscape.
 * Only then does it copy an existing file to ".bak" when asked, replace the file and return the
 * bytes written.
 */
#include "model/SaveLandscape.h"

#include "model/SafeFile.h"

std::string SaveLandscapeFile(const std::string& pFile, std::string_view pSource, const tyLandscape& pLandscape,
                              bool pKeepBackup, const tyLandscapeFingerprint* pRead)
{
    std::string lBytes = WriteLandscapeText(pSource, pLandscape, pRead);
    ProveRoundTrip(lBytes, pLandscape);
    if (pKeepBackup && StampOf(pFile).exists)
        ReplaceFileContents(pFile + ".bak", ReadWholeFile(pFile));
    ReplaceFileContents(pFile, lBytes);
    return lBytes;
}
