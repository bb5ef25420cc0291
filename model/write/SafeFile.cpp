#include "model/write/SafeFile.h"

#include "model/read/FileBytes.h"
#include "model/uTools.h"
#include "model/write/FileAttributes.h"
#include "model/write/SaveNames.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files up to this size are compared byte for byte before they are replaced;
// larger ones by identity, size and modification time alone.
constexpr long long kCompareBytesUpTo = 64LL << 20;

[[noreturn]] void Fail(const std::string& pFile, const std::string& pReason)
{
    throw EInOutError("Cannot save " + pFile + ": " + pReason);
}

[[noreturn]] void Fail(const std::string& pFile, int pErrno)
{
    Fail(pFile, std::strerror(pErrno));
}

std::string FolderOf(const std::string& pFile)
{
    const std::size_t lSlash = pFile.rfind('/');
    if (lSlash == std::string::npos)
        return ".";
    return lSlash == 0 ? "/" : pFile.substr(0, lSlash);
}

// A descriptor closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int pFd = -1) : FFd(pFd) {}
    ~Descriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return FFd; }
    int Close()
    {
        const int lResult = ::close(FFd);
        FFd = -1;
        return lResult;
    }

  private:
    int FFd;
};

// The temporary file ".<name>.saving-<process id>": removed unless it was
// renamed into place. A file of that name can only be left from this process
// or from a dead one with the same id, so it is replaced.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& pFile) : FPath(TemporaryName(pFile))
    {
        FFd = Create();
        if (FFd < 0 && errno == EEXIST && ::unlink(FPath.c_str()) == 0)
            FFd = Create();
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
    int Create() const { return ::open(FPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); }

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

// Where a link points, its relative target taken from the link's folder.
std::string LinkTarget(const std::string& pLink)
{
    char lTarget[PATH_MAX];
    const ssize_t lLength = ::readlink(pLink.c_str(), lTarget, sizeof lTarget - 1);
    if (lLength < 0)
        return {};
    const std::string lText(lTarget, static_cast<std::size_t>(lLength));
    if (!lText.empty() && lText[0] == '/')
        return lText;
    const std::size_t lSlash = pLink.rfind('/');
    return lSlash == std::string::npos ? lText : pLink.substr(0, lSlash + 1) + lText;
}

// A link whose file does not exist: the name it leads to, after any further
// links, where that file is created; refused when its folder is missing.
std::string DanglingLinkTarget(const std::string& pFile)
{
    std::string lAt = pFile;
    for (int lHops = 0; lHops < 40; ++lHops) {
        struct stat lStat {};
        if (::lstat(lAt.c_str(), &lStat) != 0) {
            struct stat lFolder {};
            if (errno != ENOENT)
                Fail(pFile, errno);
            if (::stat(FolderOf(lAt).c_str(), &lFolder) != 0 || !S_ISDIR(lFolder.st_mode))
                Fail(pFile, "it is a symbolic link to " + lAt + ", whose folder does not exist");
            return lAt;
        }
        if (!S_ISLNK(lStat.st_mode))
            return lAt;
        lAt = LinkTarget(lAt);
        if (lAt.empty())
            Fail(pFile, errno);
    }
    Fail(pFile, ELOOP);
}

// A symbolic link is followed: the file it names is the one replaced, and
// the link stays.
std::string ResolvedTarget(const std::string& pFile)
{
    struct stat lLink {};
    if (::lstat(pFile.c_str(), &lLink) != 0 || !S_ISLNK(lLink.st_mode))
        return pFile;
    char* lReal = ::realpath(pFile.c_str(), nullptr);
    if (!lReal)
        return errno == ENOENT ? DanglingLinkTarget(pFile) : pFile;
    std::string lTarget(lReal);
    std::free(lReal);
    return lTarget;
}

void CheckTarget(const std::string& pFile, const std::string& pTarget)
{
    struct stat lOld {};
    const bool lExists = ::stat(pTarget.c_str(), &lOld) == 0;
    if (lExists && S_ISDIR(lOld.st_mode))
        Fail(pFile, EISDIR);
    if (lExists && !S_ISREG(lOld.st_mode))
        Fail(pFile, "it is not a regular file, and a landscape is saved only to a regular file");
    if (lExists && ::access(pTarget.c_str(), W_OK) != 0)
        Fail(pFile, errno);
    if (::access(FolderOf(pTarget).c_str(), W_OK | X_OK) != 0)
        Fail(pFile, errno);
}

// What the replaced file keeps of the one it replaces, or of the file it is a
// copy of.
struct tyKeptAttributes {
    mode_t mode;
    bool hasOwner;
    uid_t owner;
    gid_t group;
    int from; // the old file, open, for its access list and attributes; -1 for none
};

tyKeptAttributes AttributesOf(const struct stat* pOld, int pFrom)
{
    if (!pOld)
        return {NewFileMode(), false, 0, 0, -1};
    return {static_cast<mode_t>(pOld->st_mode & 07777), true, pOld->st_uid, pOld->st_gid, pFrom};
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

void NoteNotKept(tySaveNotes* pNotes, std::vector<std::string> pNotKept)
{
    if (pNotes)
        pNotes->notKept.insert(pNotes->notKept.end(), pNotKept.begin(), pNotKept.end());
}

// Whether pFile holds pBytes, read a piece at a time so that the check
// costs no second copy of the file in memory.
bool HoldsBytes(const std::string& pFile, std::string_view pBytes)
{
    const int lFd = ::open(pFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (lFd < 0)
        return false;
    std::string lPiece(std::size_t{1} << 20, '\0');
    std::size_t lDone = 0;
    bool lSame = true;
    for (;;) {
        const ssize_t lGot = ::read(lFd, lPiece.data(), lPiece.size());
        if (lGot < 0 && errno == EINTR)
            continue;
        if (lGot <= 0) {
            lSame = lGot == 0 && lDone == pBytes.size();
            break;
        }
        const std::size_t lCount = static_cast<std::size_t>(lGot);
        if (lDone + lCount > pBytes.size() || std::string_view(lPiece.data(), lCount) != pBytes.substr(lDone, lCount)) {
            lSame = false;
            break;
        }
        lDone += lCount;
    }
    ::close(lFd);
    return lSame;
}

// The file on disk is still the one the caller read, or the save stops.
void RequireAsRead(const std::string& pFile, const std::string& pTarget, const tyFileAsRead* pAsRead)
{
    if (!pAsRead)
        return;
    bool lSame = StampOf(pTarget) == pAsRead->stamp;
    if (lSame && pAsRead->stamp.exists && pAsRead->stamp.size <= kCompareBytesUpTo)
        lSame = HoldsBytes(pTarget, pAsRead->bytes);
    if (!lSame)
        throw EInOutError(pFile + " was changed by another program while saving; nothing was written");
}

void SyncFolder(const std::string& pFile)
{
    const int lFolder = ::open(FolderOf(pFile).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lFolder >= 0) {
        ::fsync(lFolder);
        ::close(lFolder);
    }
}

// Writes what pWrite writes (false with errno set on a failure) to a
// temporary file beside pTarget and renames it over pTarget (a symbolic link
// at pTarget itself is replaced, not followed), after checking that pTarget
// is still as read. Errors name pShown.
void WriteAndRename(const std::string& pShown, const std::string& pTarget, const std::function<bool(int)>& pWrite,
                    const tyKeptAttributes& pKeep, const tyFileAsRead* pAsRead, tySaveNotes* pNotes)
{
    TemporaryFile lTemporary(pTarget);
    if (lTemporary.Fd() < 0)
        Fail(pShown, errno);
    if (!pWrite(lTemporary.Fd()))
        Fail(pShown, errno);
    if (pKeep.hasOwner)
        KeepOwner(lTemporary.Fd(), pKeep);
    if (::fchmod(lTemporary.Fd(), pKeep.mode) != 0)
        Fail(pShown, errno);
    // After the mode: an access list sets the group bits from its mask.
    if (pKeep.from >= 0)
        NoteNotKept(pNotes, CopyFileAttributes(pKeep.from, lTemporary.Fd()));
    if (::fsync(lTemporary.Fd()) != 0)
        Fail(pShown, errno);
    if (lTemporary.Close() != 0)
        Fail(pShown, errno);
    RequireAsRead(pShown, pTarget, pAsRead);
    if (::rename(lTemporary.Path().c_str(), pTarget.c_str()) != 0)
        Fail(pShown, errno);
    lTemporary.Renamed();
    // The rename itself reaches the disk with the folder.
    SyncFolder(pTarget);
}

// A file with more than one name: every name must see the new content, so
// the bytes go into the file itself; its backup was made first.
void WriteInPlace(const std::string& pShown, const std::string& pTarget, std::string_view pBytes,
                  const tyFileAsRead* pAsRead)
{
    RequireAsRead(pShown, pTarget, pAsRead);
    Descriptor lFile(::open(pTarget.c_str(), O_WRONLY | O_CLOEXEC));
    if (lFile.Get() < 0)
        Fail(pShown, errno);
    // A full disk is found before the first byte changes, where the file
    // system can tell.
    if (::fallocate(lFile.Get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(pBytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        Fail(pShown, errno);
    if (!WriteAll(lFile.Get(), pBytes) || ::ftruncate(lFile.Get(), static_cast<off_t>(pBytes.size())) != 0 ||
        ::fsync(lFile.Get()) != 0 || lFile.Close() != 0)
        Fail(pShown, errno);
}

// Copies the file to its backup the safe way, with its permissions, access
// list and attributes, and where the process may set them its owner and
// group. Whatever stands at the backup's name, a symbolic link included, is
// replaced rather than written through: a landscape can hold passwords in
// its memos and routes.
void MakeBackup(const std::string& pFile, const std::string& pTarget, const struct stat& pOld, int pFrom,
                const tyFileAsRead* pAsRead, tySaveNotes* pNotes)
{
    const std::string lBackup = BackupName(pFile);
    struct stat lExisting {};
    if (::lstat(lBackup.c_str(), &lExisting) == 0 && S_ISDIR(lExisting.st_mode))
        Fail(lBackup, EISDIR);
    // Copied a piece at a time, so the backup costs no copy of the file in
    // memory; what was copied must be what the caller read.
    const auto lCopy = [&](int pTo) {
        std::string lPiece(std::size_t{1} << 20, '\0');
        std::size_t lDone = 0;
        for (;;) {
            const ssize_t lGot = ::pread(pFrom, lPiece.data(), lPiece.size(), static_cast<off_t>(lDone));
            if (lGot < 0 && errno == EINTR)
                continue;
            if (lGot < 0)
                return false;
            const std::string_view lRead(lPiece.data(), static_cast<std::size_t>(lGot));
            if (pAsRead && (lDone + lRead.size() > pAsRead->bytes.size() ||
                            lRead != pAsRead->bytes.substr(lDone, lRead.size()) ||
                            (lGot == 0 && lDone != pAsRead->bytes.size())))
                throw EInOutError(pFile + " was changed by another program while saving; nothing was written");
            if (lGot == 0)
                return true;
            if (!WriteAll(pTo, lRead))
                return false;
            lDone += lRead.size();
        }
    };
    if (pFrom >= 0) {
        WriteAndRename(lBackup, lBackup, lCopy, AttributesOf(&pOld, pFrom), nullptr, pNotes);
    } else {
        const std::string lOld = ReadWholeFile(pTarget);
        if (pAsRead && lOld != pAsRead->bytes)
            throw EInOutError(pFile + " was changed by another program while saving; nothing was written");
        WriteAndRename(lBackup, lBackup, [&](int pTo) { return WriteAll(pTo, lOld); }, AttributesOf(&pOld, pFrom),
                       nullptr, pNotes);
    }
    if (pNotes)
        pNotes->backup = lBackup;
}

} // namespace

void CheckReplaceable(const std::string& pFile)
{
    CheckTarget(pFile, ResolvedTarget(pFile));
}

void ReplaceFileContents(const std::string& pFile, std::string_view pBytes, tyBackup pBackup,
                         const tyFileAsRead* pAsRead, tySaveNotes* pNotes)
{
    const std::string lTarget = ResolvedTarget(pFile);
    CheckTarget(pFile, lTarget);
    RemoveStaleTemporaries(lTarget);
    if (lTarget != pFile)
        RemoveStaleTemporaries(pFile);
    struct stat lOld {};
    const bool lExists = ::stat(lTarget.c_str(), &lOld) == 0;
    Descriptor lOldFile(lExists ? ::open(lTarget.c_str(), O_RDONLY | O_CLOEXEC) : -1);
    const bool lInPlace = lExists && lOld.st_nlink > 1;
    RequireAsRead(pFile, lTarget, pAsRead);
    if (lExists && (pBackup == tyBackup::Keep || (pBackup == tyBackup::ForInPlace && lInPlace)))
        MakeBackup(pFile, lTarget, lOld, lOldFile.Get(), pAsRead, pNotes);
    if (lInPlace)
        WriteInPlace(pFile, lTarget, pBytes, pAsRead);
    else
        WriteAndRename(pFile, lTarget, [&](int pTo) { return WriteAll(pTo, pBytes); },
                       AttributesOf(lExists ? &lOld : nullptr, lOldFile.Get()),
                       pAsRead, pNotes);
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
                       static_cast<long long>(lStat.st_mtim.tv_sec) * 1000000000LL + lStat.st_mtim.tv_nsec,
                       static_cast<unsigned long long>(lStat.st_dev),
                       static_cast<unsigned long long>(lStat.st_ino)};
}
