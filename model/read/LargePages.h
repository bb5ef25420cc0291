// A hint for large blocks of fresh memory that are about to be filled.
#pragma once

#include <cstddef>

// Asks the system to back the 2 MB-aligned part of the block with large
// pages: filling it then costs one page fault per 2 MB instead of one per
// 4 KB. Only a hint; the memory stays usable when it is refused.
void AskForLargePages(void* pData, std::size_t pSize);
