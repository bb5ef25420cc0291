/*
 * Advises huge pages for only the whole 2 MB pages inside a block.
 */
#include "model/read/LargePages.h"

#include <cstdint>
#include <sys/mman.h>

void AskForLargePages(void* pData, std::size_t pSize)
{
    constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
    const auto lBegin = reinterpret_cast<std::uintptr_t>(pData);
    // The start rounds up and the end rounds down, so 0x100001 becomes 0x200000 and only whole 2
    // MB pages are advised.
    const std::uintptr_t lStart = (lBegin + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t lEnd = (lBegin + pSize) & ~(kLarge - 1);
    if (lEnd > lStart)
        ::madvise(reinterpret_cast<void*>(lStart), lEnd - lStart, MADV_HUGEPAGE);
}
