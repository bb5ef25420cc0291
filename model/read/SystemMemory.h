// How much memory the system can still give this process, for refusing an
// input whose records would not fit before trying to build them.
#pragma once

#include <cstddef>

// Bytes available for new allocations without swapping (MemAvailable of
// /proc/meminfo, else the free physical pages); the largest size_t when the
// system does not tell.
std::size_t AvailableMemory();
