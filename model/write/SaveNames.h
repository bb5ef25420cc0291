// The names a save gives the files beside the one it saves, and the removal
// of temporary files that a killed save left behind.
#pragma once

#include <string>

// "<file>.bak", with the file's own name shortened where the result would
// pass the system's limit of 255 bytes for one name.
std::string BackupName(const std::string& pFile);

// ".<name>.saving-<process id>" in pFile's folder, the name shortened to
// leave room for the additions.
std::string TemporaryName(const std::string& pFile);

// Removes the temporary files of pFile and of its backup whose process no
// longer runs: what a save killed before its end left behind. Whatever
// cannot be removed stays; it takes nothing from the save.
void RemoveStaleTemporaries(const std::string& pFile);
