// The landscape reader over bytes in memory, with a hook that lets the owner
// of the bytes hand back memory the scan has passed.
#pragma once

#include "model/uTypes.h"

#include <functional>
#include <string>
#include <string_view>

// Called with an offset: no byte before it will be read again.
using tyReleaseHook = std::function<void(std::size_t)>;

// pName stands for the file in messages; pAvailableMemory is what the records
// may take (see AvailableMemory() in model/SystemMemory.h). Raises as
// LoadLandscape does.
tyLandscape ReadLandscapeBytes(std::string_view pBytes, const std::string& pName, std::size_t pAvailableMemory,
                               const tyReleaseHook& pRelease);
