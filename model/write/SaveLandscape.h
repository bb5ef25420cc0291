// A whole save: write, prove by reading back, keep a backup, replace safely.
#pragma once

#include "model/write/Writer.h"

#include <string>
#include <string_view>

// Saves pLandscape to pFile as pSource (the bytes pLandscape was read from;
// empty for a new file) with the landscape's changes applied. With
// pKeepBackup, an existing pFile is first copied to "<pFile>.bak". Returns the
// bytes written. pRead: see WriteLandscapeText. pSavedTrees, when given,
// receives the workspace trees as read back from the new bytes (see
// ProveRoundTrip), whose Origins the saved landscape takes over. On any failure raises ESaveError or EInOutError and leaves
// pFile as it was.
std::string SaveLandscapeFile(const std::string& pFile, std::string_view pSource, const tyLandscape& pLandscape,
                              bool pKeepBackup, const tyLandscapeFingerprint* pRead = nullptr,
                              tyWorkspaces* pSavedTrees = nullptr);
