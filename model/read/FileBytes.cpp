#include "model/read/FileBytes.h"

#include "model/read/LargePages.h"
#include "model/uTools.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowFileError(int pErrno, const std::string& pFile)
{
    throw EInOutError(std::string(std::strerror(pErrno)) + ": " + pFile);
}

// Closes the descriptor on every way out, failures included.
class FileDescriptor {
  public:
    explicit FileDescriptor(int pFd) : FFd(pFd) {}
    ~FileDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return FFd; }

  private:
    int FFd;
};

// Reads up to pSize bytes; fewer when the file ends early.
std::size_t ReadUpTo(int pFd, char* pData, std::size_t pSize, const std::string& pFile)
{
    std::size_t lDone = 0;
    while (lDone < pSize) {
        const ssize_t lGot = ::read(pFd, pData + lDone, pSize - lDone);
        if (lGot < 0 && errno == EINTR)
            continue;
        if (lGot < 0)
            ThrowFileError(errno, pFile);
        if (lGot == 0)
            break;
        lDone += static_cast<std::size_t>(lGot);
    }
    return lDone;
}

std::size_t PageSize()
{
    static const std::size_t lPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return lPage;
}

} // namespace

FileBytes::FileBytes(const std::string& pFile)
{
    // Opened without waiting: a named pipe that no program writes to would
    // otherwise block the open for ever. Reads wait again once the kind of
    // file is known, so a pipe that is being written is read to its end, and
    // one without a writer reads as empty.
    const FileDescriptor lFd(::open(pFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (lFd.Get() < 0)
        ThrowFileError(errno, pFile);
    struct stat lStat {};
    if (::fstat(lFd.Get(), &lStat) != 0)
        ThrowFileError(errno, pFile);
    if (S_ISDIR(lStat.st_mode))
        ThrowFileError(EISDIR, pFile);
    const int lFlags = ::fcntl(lFd.Get(), F_GETFL);
    if (lFlags < 0 || ::fcntl(lFd.Get(), F_SETFL, lFlags & ~O_NONBLOCK) != 0)
        ThrowFileError(errno, pFile);
    // Pipes and special files report no useful size: read them to their end.
    if (S_ISREG(lStat.st_mode) && lStat.st_size > 0)
        ReadRegularFile(lFd.Get(), static_cast<std::size_t>(lStat.st_size), pFile);
    else
        ReadStream(lFd.Get(), pFile);
}

FileBytes::~FileBytes()
{
    if (FMapped > 0)
        ::munmap(FData, FMapped);
}

void FileBytes::ReadRegularFile(int pFd, std::size_t pSize, const std::string& pFile)
{
    // Anonymous memory rather than a mapping of the file: a file cut short
    // by someone else while we read it cannot fault the process.
    void* lData = ::mmap(nullptr, pSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (lData == MAP_FAILED)
        ThrowFileError(errno, pFile);
    FData = static_cast<char*>(lData);
    FMapped = pSize;
    AskForLargePages(FData, FMapped);
    try {
        FSize = ReadUpTo(pFd, FData, pSize, pFile);
    } catch (...) {
        ::munmap(FData, FMapped);
        FMapped = 0;
        throw;
    }
}

void FileBytes::ReadStream(int pFd, const std::string& pFile)
{
    constexpr std::size_t kChunk = 64 * 1024;
    // A device like /dev/zero never ends; no landscape comes near this size.
    constexpr std::size_t kMaxStream = std::size_t{1} << 30;
    for (;;) {
        const std::size_t lOld = FStream.size();
        if (lOld >= kMaxStream)
            ThrowFileError(EFBIG, pFile);
        FStream.resize(lOld + kChunk);
        const std::size_t lGot = ReadUpTo(pFd, FStream.data() + lOld, kChunk, pFile);
        FStream.resize(lOld + lGot);
        if (lGot < kChunk)
            break;
    }
    FData = FStream.data();
    FSize = FStream.size();
}

void FileBytes::ReleaseBefore(std::size_t pOffset)
{
    if (FMapped == 0)
        return;
    const std::size_t lEnd = (pOffset < FSize ? pOffset : FSize) / PageSize() * PageSize();
    if (lEnd > 0)
        ::madvise(FData, lEnd, MADV_DONTNEED);
}
