// The landscape reader over bytes in memory, with a hook that lets the owner
// of the bytes hand back memory the scan has passed.
#pragma once

#include "model/uTypes.h"

#include <functional>
#include <string_view>

// Called with an offset: no byte before it will be read again.
using tyReleaseHook = std::function<void(std::size_t)>;

tyLandscape ReadLandscapeBytes(std::string_view pBytes, const tyReleaseHook& pRelease);
