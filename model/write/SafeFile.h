// Replacing a file so that it is never seen half written: the new bytes go to
// a temporary file in the same folder, which is flushed to the disk and then
// renamed over the target. A crash, a full disk or a killed process leaves the
// old file or the new one, never a mix. A file with more than one name is
// written in place instead, after its backup, so that every name sees the new
// content.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The file's identity, size and modification time, to notice a change on
// disk. False when the file does not exist.
struct tyFileStamp {
    bool exists = false;
    long long size = 0;
    long long modifiedNs = 0;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const tyFileStamp&) const = default;
};
tyFileStamp StampOf(const std::string& pFile);

// The file as a save's caller read it: the save stops before it writes
// anything when the file is no longer so.
struct tyFileAsRead {
    tyFileStamp stamp;
    std::string_view bytes;
};

// When the backup is made.
enum class tyBackup {
    None,      // never
    Keep,      // always, of an existing file
    ForInPlace // only before a file with more than one name is written in place
};

// What a save did beyond writing the file, for its caller to tell.
struct tySaveNotes {
    std::string backup;               // the backup's name; empty when none was made
    std::vector<std::string> notKept; // of the old file's access list and attributes
};

// Raises EInOutError("Cannot save <file>: <reason>") and leaves pFile as it
// was on any failure; with pAsRead, EInOutError("<file> was changed by another
// program while saving; nothing was written") when the file on disk is not
// pAsRead any more right before it would be replaced. A new file gets the
// permissions the process's umask gives; an existing one keeps its own, its
// access control list and extended attributes, and its owner and group
// where the process may set them (pNotes, when given, learns what could not
// be kept). A symbolic link is followed, so the file it names is replaced and
// the link stays; a link whose file does not exist yet gets that file.
void ReplaceFileContents(const std::string& pFile, std::string_view pBytes, tyBackup pBackup = tyBackup::None,
                         const tyFileAsRead* pAsRead = nullptr, tySaveNotes* pNotes = nullptr);

// Raises what ReplaceFileContents would for a file that cannot be replaced
// (not a regular file, no permission on it or its folder, a link into a
// folder that does not exist), writing nothing.
void CheckReplaceable(const std::string& pFile);

// The whole file, or EInOutError("<reason>: <file>").
std::string ReadWholeFile(const std::string& pFile);
