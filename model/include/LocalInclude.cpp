/*
 * Reads a local include file into memory with POSIX calls, refusing anything that is not a regular
 * file or is larger than a limit. The path is opened once, and every check and read goes through
 * that one descriptor, which Descriptor closes on every return.
 */
#include "model/include/LocalInclude.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

tyLocalRead Refused(tyIncludeStatus pStatus, std::string pMessage)
{
    return {pStatus, {}, std::move(pMessage)};
}

tyLocalRead FromErrno(int pErrno)
{
    // A missing file, or a path that runs through something that is not a folder, is NotFound; any
    // other error is Unreadable with the system text.
    const bool lMissing = pErrno == ENOENT || pErrno == ENOTDIR;
    return Refused(lMissing ? tyIncludeStatus::NotFound : tyIncludeStatus::Unreadable, std::strerror(pErrno));
}

std::string MiB(std::size_t pBytes)
{
    // Rounds up to whole MiB: 1 byte gives "1 MiB" and 256 << 20 bytes give "256 MiB".
    return std::to_string((pBytes + (1 << 20) - 1) >> 20) + " MiB";
}

class Descriptor {
  public:
    explicit Descriptor(int pFd) : FFd(pFd) {}
    ~Descriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return FFd; }

  private:
    int FFd;
};

} // namespace

tyLocalRead ReadLocalInclude(const std::string& pPath, std::size_t pMaxBytes)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const Descriptor lFd(::open(pPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (lFd.Get() < 0)
        return FromErrno(errno);
    struct stat lStat {};
    // fstat on the open descriptor checks the very file that was opened, not whatever the path
    // names later.
    if (::fstat(lFd.Get(), &lStat) != 0)
        return FromErrno(errno);
    if (S_ISDIR(lStat.st_mode))
        return Refused(tyIncludeStatus::Unreadable, std::strerror(EISDIR));
    if (!S_ISREG(lStat.st_mode))
        return Refused(tyIncludeStatus::Unreadable, "not a regular file (a device, FIFO or socket)");
    const auto lSize = static_cast<std::size_t>(lStat.st_size);
    // The size is checked before the buffer is allocated, so a large file takes no memory.
    if (lSize > pMaxBytes)
        return Refused(tyIncludeStatus::Unreadable,
                       "the file is too large: " + MiB(lSize) + ", at most " + MiB(pMaxBytes) + " are read");
    // Back to blocking reads for a regular file.
    ::fcntl(lFd.Get(), F_SETFL, ::fcntl(lFd.Get(), F_GETFL) & ~O_NONBLOCK);
    tyLocalRead lRead;
    lRead.Bytes.resize(lSize);
    std::size_t lDone = 0;
    while (lDone < lSize) {
        const ssize_t lGot = ::read(lFd.Get(), lRead.Bytes.data() + lDone, lSize - lDone);
        // A read interrupted by a signal is tried again.
        if (lGot < 0 && errno == EINTR)
            continue;
        if (lGot < 0)
            return FromErrno(errno);
        if (lGot == 0)
            break; // cut short while we read: take what is there
        lDone += static_cast<std::size_t>(lGot);
    }
    // Resized to what was read, in case the file shrank; a file that grew is read only up to its
    // size at fstat.
    lRead.Bytes.resize(lDone);
    return lRead;
}
