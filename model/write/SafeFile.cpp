#include "model/write/SafeFile.h"

#include "model/read/FileBytes.h"
#include "model/uTools.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const std::string& pFile, int pErrno)
{
    throw EInOutError("Cannot save " + pFile + ": " + std::strerror(pErrno));
}

std::string FolderOf(const std::string& pFile)
{
    const std::size_t lSlash = pFile.rfind('/');
    if (lSlash == std::string::npos)
        return ".";
    return lSlash == 0 ? "/" : pFile.substr(0, lSlash);
}

// A temporary file that is removed unless it was renamed into place.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& pFile)
    {
        const std::size_t lSlash = pFile.rfind('/');
        // A name near the system's limit of 255 bytes leaves no room for
        // the temporary file's additions: its start is enough to tell.
        constexpr std::size_t kMaxBase = 200;
        std::string lBase = lSlash == std::string::npos ? pFile : pFile.substr(lSlash + 1);
        if (lBase.size() > kMaxBase)
            lBase.resize(kMaxBase);
        FPath = (lSlash == std::string::npos ? std::string() : pFile.substr(0, lSlash + 1)) + "." + lBase +
                ".saving-XXXXXX";
        FFd = ::mkostemp(FPath.data(), O_CLOEXEC);
    }
    ~TemporaryFile()
    {
        if (FFd >= 0)
            ::close(FFd);
        if (!FRenamed && FFd != -1)
            ::unlink(FPath.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Fd() const { return FFd; }
    const std::string& Path() const { return FPath; }
    // The descriptor is closed; the file stays unless it is renamed.
    int Close()
    {
        const int lResult = ::close(FFd);
        FFd = -2;
        return lResult;
    }
    void Renamed() { FRenamed = true; }

  private:
    std::string FPath;
    int FFd = -1;
    bool FRenamed = false;
};

bool WriteAll(int pFd, std::string_view pBytes)
{
    while (!pBytes.empty()) {
        const ssize_t lDone = ::write(pFd, pBytes.data(), pBytes.size());
        if (lDone < 0 && errno == EINTR)
            continue;
        if (lDone <= 0)
            return false;
        pBytes.remove_prefix(static_cast<std::size_t>(lDone));
    }
    return true;
}

mode_t NewFileMode()
{
    const mode_t lMask = ::umask(0);
    ::umask(lMask);
    return 0666 & ~lMask;
}

} // namespace

// A symbolic link is followed: the file it names is the one replaced, and
// the link stays.
std::string ResolvedTarget(const std::string& pFile)
{
    struct stat lLink {};
    if (::lstat(pFile.c_str(), &lLink) != 0 || !S_ISLNK(lLink.st_mode))
        return pFile;
    char* lReal = ::realpath(pFile.c_str(), nullptr);
    if (!lReal)
        return pFile;
    std::string lTarget(lReal);
    std::free(lReal);
    return lTarget;
}

void CheckReplaceable(const std::string& pFile)
{
    const std::string lTarget = ResolvedTarget(pFile);
    struct stat lOld {};
    const bool lExists = ::stat(lTarget.c_str(), &lOld) == 0;
    if (lExists && !S_ISREG(lOld.st_mode))
        Fail(pFile, S_ISDIR(lOld.st_mode) ? EISDIR : EINVAL);
    if (lExists && ::access(lTarget.c_str(), W_OK) != 0)
        Fail(pFile, errno);
    if (::access(FolderOf(lTarget).c_str(), W_OK | X_OK) != 0)
        Fail(pFile, errno);
}

namespace {

// What the replaced file keeps of the one it replaces, or of the file it is a
// copy of.
struct tyKeptAttributes {
    mode_t mode;
    bool hasOwner;
    uid_t owner;
    gid_t group;
};

tyKeptAttributes AttributesOf(const struct stat* pOld)
{
    if (!pOld)
        return {NewFileMode(), false, 0, 0};
    return {static_cast<mode_t>(pOld->st_mode & 07777), true, pOld->st_uid, pOld->st_gid};
}

// The owner goes before the mode: changing it may clear the set-user-ID bits
// the mode then restores. Only a privileged process may give a file to
// another user; otherwise the group alone may still be kept, and failing
// that the file stays the saving user's, which is no reason to stop a save.
void KeepOwner(int pFd, const tyKeptAttributes& pKeep)
{
    if (::fchown(pFd, pKeep.owner, pKeep.group) == 0)
        return;
    [[maybe_unused]] const int lGroupOnly = ::fchown(pFd, static_cast<uid_t>(-1), pKeep.group);
}

// Writes pBytes to a temporary file beside pTarget and renames it over
// pTarget (a symbolic link at pTarget itself is replaced, not followed).
// Errors name pShown.
void WriteAndRename(const std::string& pShown, const std::string& pTarget, std::string_view pBytes,
                    const tyKeptAttributes& pKeep)
{
    TemporaryFile lTemporary(pTarget);
    if (lTemporary.Fd() < 0)
        Fail(pShown, errno);
    if (!WriteAll(lTemporary.Fd(), pBytes))
        Fail(pShown, errno);
    if (pKeep.hasOwner)
        KeepOwner(lTemporary.Fd(), pKeep);
    if (::fchmod(lTemporary.Fd(), pKeep.mode) != 0 || ::fsync(lTemporary.Fd()) != 0)
        Fail(pShown, errno);
    if (lTemporary.Close() != 0)
        Fail(pShown, errno);
    if (::rename(lTemporary.Path().c_str(), pTarget.c_str()) != 0)
        Fail(pShown, errno);
    lTemporary.Renamed();
    // The rename itself reaches the disk with the folder.
    const int lFolder = ::open(FolderOf(pTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lFolder >= 0) {
        ::fsync(lFolder);
        ::close(lFolder);
    }
}

} // namespace

void ReplaceFileContents(const std::string& pFile, std::string_view pBytes)
{
    CheckReplaceable(pFile);
    const std::string lTarget = ResolvedTarget(pFile);
    struct stat lOld {};
    const bool lExists = ::stat(lTarget.c_str(), &lOld) == 0;
    WriteAndRename(pFile, lTarget, pBytes, AttributesOf(lExists ? &lOld : nullptr));
}

void KeepBackup(const std::string& pFile)
{
    const std::string lTarget = ResolvedTarget(pFile);
    struct stat lOld {};
    if (::stat(lTarget.c_str(), &lOld) != 0)
        return;
    // The copy is as private as the file: a landscape can hold passwords in
    // its memos and routes. Whatever stands at the backup's name, a
    // symbolic link included, is replaced rather than written through.
    const std::string lBackup = pFile + ".bak";
    struct stat lExisting {};
    if (::lstat(lBackup.c_str(), &lExisting) == 0 && S_ISDIR(lExisting.st_mode))
        Fail(lBackup, EISDIR);
    WriteAndRename(lBackup, lBackup, ReadWholeFile(pFile), AttributesOf(&lOld));
}

std::string ReadWholeFile(const std::string& pFile)
{
    FileBytes lBytes(pFile);
    return std::string(lBytes.View());
}

tyFileStamp StampOf(const std::string& pFile)
{
    struct stat lStat {};
    if (::stat(pFile.c_str(), &lStat) != 0)
        return {};
    return tyFileStamp{true, static_cast<long long>(lStat.st_size),
                       static_cast<long long>(lStat.st_mtim.tv_sec) * 1000000000LL + lStat.st_mtim.tv_nsec};
}
