#include "tools/JsonInput.h"

#include "model/read/FileBytes.h"
#include "model/uTools.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string ReadStandardInput()
{
    std::string lText;
    char lBuffer[64 * 1024];
    for (;;) {
        const ssize_t lGot = ::read(STDIN_FILENO, lBuffer, sizeof lBuffer);
        if (lGot < 0 && errno == EINTR)
            continue;
        if (lGot < 0)
            throw EInOutError("Cannot read standard input");
        if (lGot == 0)
            return lText;
        lText.append(lBuffer, static_cast<std::size_t>(lGot));
    }
}

} // namespace

JsonInput::JsonInput(const std::string& pName) : FName(pName)
{
    if (pName == "-") {
        if (IsRegular(STDIN_FILENO) && (FStart = ::lseek(STDIN_FILENO, 0, SEEK_CUR)) >= 0) {
            FFd = STDIN_FILENO;
            FName = "standard input";
        } else {
            FWhole = ReadStandardInput();
            FAll = FWhole;
            FInMemory = true;
        }
        return;
    }
    FFd = ::open(pName.c_str(), O_RDONLY | O_CLOEXEC);
    if (FFd < 0)
        ThrowFileError(errno, pName);
    struct stat lStat {};
    if (::fstat(FFd, &lStat) != 0 || !S_ISREG(lStat.st_mode)) {
        const int lErrno = errno;
        ::close(FFd);
        FFd = -1;
        if (!S_ISREG(lStat.st_mode) && lStat.st_mode != 0) {
            // Directories, pipes and devices: refused or read whole as the
            // reader reads them.
            FWhole = std::string(FileBytes(pName).View());
            FAll = FWhole;
            FInMemory = true;
            return;
        }
        ThrowFileError(lErrno, pName);
    }
}

JsonInput::JsonInput(std::string_view pText) : FInMemory(true), FAll(pText) {}

JsonInput::~JsonInput()
{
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
        return std::string_view(FBuffer.data(), static_cast<std::size_t>(lGot));
    }
}

void JsonInput::Rewind()
{
    if (FInMemory) {
        FDelivered = false;
        return;
    }
    if (::lseek(FFd, FStart, SEEK_SET) < 0)
        ThrowFileError(errno, FName);
}
