// The web reader of landscape-dump --fetch: 15 seconds, at most 256 MiB, no
// redirect to another scheme, TLS errors reported and never ignored.
#pragma once

#include "model/include/Includes.h"

#include <memory>

// A fetcher that tells each include why it was not read when the program
// was built without web support.
std::unique_ptr<tyWebFetcher> MakeCommandLineFetcher();
