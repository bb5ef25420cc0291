/*
 * Builds the names of the backup and temporary files beside a file, and clears temporary files
 * left by saves whose process has ended. Both names are cut to fit the 255-byte limit for one name
 * without splitting a UTF-8 character. Clearing looks for the same prefix TemporaryName builds,
 * for the file and for its backup, and removes only regular files whose trailing process id names
 * no running process and is not this process's own.
 */
#include "model/write/SaveNames.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxName = 255;
// Room for ".", ".saving-" and the longest process id.
constexpr std::size_t kMaxTemporaryBase = 200;
constexpr std::string_view kSaving = ".saving-";

std::string FolderPart(const std::string& pFile)
{
    const std::size_t lSlash = pFile.rfind('/');
    return lSlash == std::string::npos ? std::string() : pFile.substr(0, lSlash + 1);
}

std::string NamePart(const std::string& pFile)
{
    const std::size_t lSlash = pFile.rfind('/');
    return lSlash == std::string::npos ? pFile : pFile.substr(lSlash + 1);
}

// The first pBytes bytes of pName, never ending inside a UTF-8 sequence.
std::string Shortened(const std::string& pName, std::size_t pBytes)
{
    if (pName.size() <= pBytes)
        return pName;
    // Steps back while the byte at lEnd is a UTF-8 continuation byte (10xxxxxx), so a cut at 200
    // inside a two-byte character keeps 199 bytes and ends before the lead byte.
    std::size_t lEnd = pBytes;
    while (lEnd > 0 && (static_cast<unsigned char>(pName[lEnd]) & 0xC0) == 0x80)
        --lEnd;
    return pName.substr(0, lEnd);
}

// The start of the temporary names of the file named pName.
std::string TemporaryPrefix(const std::string& pName)
{
    std::string lPrefix(1, '.');
    lPrefix.append(Shortened(pName, kMaxTemporaryBase)).append(kSaving);
    return lPrefix;
}

// A process id written by TemporaryName: digits only, no leading zero.
bool ParseProcessId(std::string_view pText, pid_t& pId)
{
    // Refusing a leading zero, "0" included, accepts only text that std::to_string could have
    // produced for a positive id; ten digits still fit a long long, and the range is checked after
    // the loop.
    if (pText.empty() || pText.size() > 10 || pText[0] == '0')
        return false;
    long long lValue = 0;
    for (const char c : pText) {
        if (c < '0' || c > '9')
            return false;
        lValue = lValue * 10 + (c - '0');
    }
    pId = static_cast<pid_t>(lValue);
    return lValue <= 0x7FFFFFFF;
}

bool ProcessIsGone(pid_t pId)
{
    // Signal 0 sends nothing; only ESRCH counts as gone, so a live process of another user (EPERM)
    // keeps its file.
    return ::kill(pId, 0) != 0 && errno == ESRCH;
}

void RemoveStaleIn(const std::string& pFolder, const std::string& pPrefix)
{
    DIR* lFolder = ::opendir(pFolder.empty() ? "." : pFolder.c_str());
    if (!lFolder)
        return;
    while (const dirent* lEntry = ::readdir(lFolder)) {
        const std::string_view lName = lEntry->d_name;
        pid_t lId = 0;
        // This process's own id is skipped, since a save running here may be writing that file.
        if (lName.substr(0, pPrefix.size()) != pPrefix ||
            !ParseProcessId(lName.substr(pPrefix.size()), lId) || lId == ::getpid() || !ProcessIsGone(lId))
            continue;
        const std::string lPath = pFolder + std::string(lName);
        struct stat lStat {};
        // lstat, so a link or folder that happens to match the name is never removed.
        if (::lstat(lPath.c_str(), &lStat) == 0 && S_ISREG(lStat.st_mode))
            ::unlink(lPath.c_str());
    }
    ::closedir(lFolder);
}

} // namespace

std::string BackupName(const std::string& pFile)
{
    static constexpr std::string_view kSuffix = ".bak";
    std::string lName = FolderPart(pFile);
    lName.append(Shortened(NamePart(pFile), kMaxName - kSuffix.size())).append(kSuffix);
    return lName;
}

std::string TemporaryName(const std::string& pFile)
{
    std::string lName = FolderPart(pFile);
    lName.append(TemporaryPrefix(NamePart(pFile))).append(std::to_string(::getpid()));
    return lName;
}

void RemoveStaleTemporaries(const std::string& pFile)
{
    const std::string lFolder = FolderPart(pFile);
    RemoveStaleIn(lFolder, TemporaryPrefix(NamePart(pFile)));
    // The backup is written through a temporary named from BackupName, so its leftovers are
    // cleared as well.
    RemoveStaleIn(lFolder, TemporaryPrefix(NamePart(BackupName(pFile))));
}
