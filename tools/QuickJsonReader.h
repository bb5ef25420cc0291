// A quick reader for the JSON landscape-dump prints, several times faster than
// a general parser: plain and escaped strings in valid UTF-8 (no surrogate
// pairs), integers of up to 18 digits, decimal numbers, true, false, null.
// It hands its events to a LandscapeBuilder and stops, returning false, at
// anything else, a syntax error included: the caller then reads the input
// again with the full parser, whose events are the same and whose messages
// name the fault.
#pragma once

#include "tools/JsonInput.h"
#include "tools/LandscapeBuilder.h"

bool ReadJsonQuickly(JsonInput& pInput, LandscapeBuilder& pBuilder);
