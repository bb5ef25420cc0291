// A whole save: write, prove by reading back, keep a backup, replace safely.
#pragma once

#include "model/write/SafeFile.h"
#include "model/write/Writer.h"

#include <string>
#include <string_view>

// Saves pLandscape to pFile as pSource (the bytes pLandscape was read from;
// empty for a new file) with the landscape's changes applied. pBackup says
// when an existing pFile is first copied to its backup (see BackupName).
// Returns the bytes written. pRead: see WriteLandscapeText. pSavedTrees, when
// given, receives the workspace trees as read back from the new bytes (see
// ProveRoundTrip), whose Origins the saved landscape takes over. pAsRead and
// pNotes: see ReplaceFileContents. On any failure raises ESaveError or
// EInOutError and leaves pFile as it was.
std::string SaveLandscapeFile(const std::string& pFile, std::string_view pSource, const tyLandscape& pLandscape,
                              tyBackup pBackup, const tyLandscapeFingerprint* pRead = nullptr,
                              tyWorkspaces* pSavedTrees = nullptr, const tyFileAsRead* pAsRead = nullptr,
                              tySaveNotes* pNotes = nullptr);
