#include "model/read/SystemMemory.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <unistd.h>

namespace {

// MemAvailable counts the page cache the kernel would drop for us, which
// free physical pages do not; 0 when the line is missing.
std::size_t MemAvailableFromProc()
{
    std::FILE* lFile = std::fopen("/proc/meminfo", "r");
    if (!lFile)
        return 0;
    char lLine[256];
    unsigned long long lKiB = 0;
    while (std::fgets(lLine, sizeof lLine, lFile))
        if (std::sscanf(lLine, "MemAvailable: %llu kB", &lKiB) == 1)
            break;
    std::fclose(lFile);
    return static_cast<std::size_t>(lKiB) * 1024;
}

} // namespace

std::size_t AvailableMemory()
{
    if (const std::size_t lBytes = MemAvailableFromProc(); lBytes > 0)
        return lBytes;
    const long lPages = ::sysconf(_SC_AVPHYS_PAGES);
    const long lPageSize = ::sysconf(_SC_PAGESIZE);
    if (lPages > 0 && lPageSize > 0)
        return static_cast<std::size_t>(lPages) * static_cast<std::size_t>(lPageSize);
    return std::numeric_limits<std::size_t>::max();
}
