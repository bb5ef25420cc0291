/*
 * Gives a JSON reader its input, either in chunks from a regular file or as one block held in
 * memory, and lets it start over with Rewind. Regular files, including standard input when it is a
 * seekable regular file, stay open, are read in 1 MiB chunks and are rewound by seeking back to
 * the start offset. Pipes and devices are read whole once. Next then hands them out as a single
 * view, followed by an empty view that marks the end.
 */
#include "tools/JsonInput.h"

#include "model/uTools.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::size_t kChunk = 1 << 20;

[[noreturn]] void ThrowFileError(int pErrno, const std::string& pFile)
{
    throw EInOutError(std::string(std::strerror(pErrno)) + ": " + pFile);
}

bool IsRegular(int pFd)
{
    struct stat lStat {};
    return ::fstat(pFd, &lStat) == 0 && S_ISREG(lStat.st_mode);
}

// The rest of a pipe or device; pName names it in messages, "" for standard
// input, which has no limit.
std::string ReadToEnd(int pFd, const std::string& pName)
{
    // A device like /dev/zero never ends; no landscape comes near this size.
    constexpr std::size_t kMaxStream = std::size_t{1} << 30;
    std::string lText;
    char lBuffer[64 * 1024];
    for (;;) {
        // The check comes before each read, so a named stream can pass the limit by up to one
        // buffer before EFBIG is raised.
        if (!pName.empty() && lText.size() >= kMaxStream)
            ThrowFileError(EFBIG, pName);
        const ssize_t lGot = ::read(pFd, lBuffer, sizeof lBuffer);
        if (lGot < 0 && errno == EINTR)
            continue;
        if (lGot < 0 && pName.empty())
            throw EInOutError("Cannot read standard input");
        if (lGot < 0)
            ThrowFileError(errno, pName);
        if (lGot == 0)
            return lText;
        lText.append(lBuffer, static_cast<std::size_t>(lGot));
    }
}

} // namespace

JsonInput::JsonInput(const std::string& pName) : FName(pName)
{
    if (pName == "-") {
        // FStart keeps the current offset, so Rewind returns to where standard input stood, not to
        // offset 0.
        if (IsRegular(STDIN_FILENO) && (FStart = ::lseek(STDIN_FILENO, 0, SEEK_CUR)) >= 0) {
            FFd = STDIN_FILENO;
            FName = "standard input";
        } else {
            KeepWhole(ReadToEnd(STDIN_FILENO, ""));
        }
        return;
    }
    FFd = ::open(pName.c_str(), O_RDONLY | O_CLOEXEC);
    if (FFd < 0)
        ThrowFileError(errno, pName);
    struct stat lStat {};
    // errno is taken before any other call can change it. Opening a directory read-only can
    // succeed, so a directory is turned into EISDIR here.
    const int lError = ::fstat(FFd, &lStat) != 0 ? errno : S_ISDIR(lStat.st_mode) ? EISDIR : 0;
    if (lError == 0 && S_ISREG(lStat.st_mode))
        return;
    try {
        if (lError != 0)
            ThrowFileError(lError, pName);
        // Pipes and devices cannot be read twice: they are read whole.
        KeepWhole(ReadToEnd(FFd, pName));
    } catch (...) {
        ::close(FFd);
        FFd = -1;
        throw;
    }
    ::close(FFd);
    FFd = -1;
}

void JsonInput::KeepWhole(std::string pText)
{
    FWhole = std::move(pText);
    // FAll views the moved-in string, so FWhole must stay unchanged while FAll is in use.
    FAll = FWhole;
    FInMemory = true;
}

JsonInput::JsonInput(std::string_view pText) : FInMemory(true), FAll(pText) {}

JsonInput::~JsonInput()
{
    // Standard input, and -1 after a close, are never closed here.
    if (FFd > STDIN_FILENO)
        ::close(FFd);
}

std::string_view JsonInput::Next()
{
    if (FInMemory) {
        if (FDelivered)
            return {};
        FDelivered = true;
        return FAll;
    }
    FBuffer.resize(kChunk);
    for (;;) {
        const ssize_t lGot = ::read(FFd, FBuffer.data(), FBuffer.size());
        if (lGot < 0 && errno == EINTR)
            continue;
        if (lGot < 0)
            ThrowFileError(errno, FName);
        // The view points into FBuffer, which the next call overwrites. A read of 0 gives the
        // empty view that marks the end.
        return std::string_view(FBuffer.data(), static_cast<std::size_t>(lGot));
    }
}

void JsonInput::Rewind()
{
    if (FInMemory) {
        // Resetting the flag makes Next deliver the whole text again.
        FDelivered = false;
        return;
    }
    if (::lseek(FFd, FStart, SEEK_SET) < 0)
        ThrowFileError(errno, FName);
}
