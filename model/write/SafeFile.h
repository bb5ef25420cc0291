// Replacing a file so that it is never seen half written: the new bytes go to
// a temporary file in the same folder, which is flushed to the disk and then
// renamed over the target. A crash, a full disk or a killed process leaves the
// old file or the new one, never a mix.
#pragma once

#include <string>
#include <string_view>

// Raises EInOutError("Cannot save <file>: <reason>") and leaves pFile as it
// was on any failure. A new file gets the permissions the process's umask
// gives; an existing one keeps its own, and its owner and group where the
// process may set them. A symbolic link is followed, so the
// file it names is replaced and the link stays.
void ReplaceFileContents(const std::string& pFile, std::string_view pBytes);

// Copies pFile, when it exists, to "<pFile>.bak" the same safe way, with
// pFile's permissions and, where the process may set them, its owner and
// group. A symbolic link named "<pFile>.bak" is replaced by the copy, never
// followed. Raises EInOutError naming the backup on failure.
void KeepBackup(const std::string& pFile);

// Raises what ReplaceFileContents would for a file that cannot be replaced
// (not a regular file, no permission on it or its folder), writing nothing.
void CheckReplaceable(const std::string& pFile);

// The whole file, or EInOutError("<reason>: <file>").
std::string ReadWholeFile(const std::string& pFile);

// The file's size and modification time, to notice a change on disk. False
// when the file does not exist.
struct tyFileStamp {
    bool exists = false;
    long long size = 0;
    long long modifiedNs = 0;
    bool operator==(const tyFileStamp&) const = default;
};
tyFileStamp StampOf(const std::string& pFile);
