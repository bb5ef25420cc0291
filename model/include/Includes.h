// A landscape read together with the files it includes: each Include of the
// loaded file in index order (then file order), each followed at once by the
// files it includes in turn, down to a depth of 16. A file already read (the
// same resolved path or URL) is not read again. Included files are never
// written.
#pragma once

#include "model/include/IncludeLocation.h"
#include "model/uTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class tyIncludeStatus : std::uint8_t {
    Read,
    NotFound,
    Unmapped,
    Unreadable,
    NotALandscape,
    Loop,
    Skipped,
    Failed,
};

// "read", "not found", "unmapped", "unreadable", "not a landscape", "loop",
// "skipped", "failed".
std::string_view IncludeStatusWord(tyIncludeStatus pStatus);

// What a web fetch gave: the bytes, or a status and a message ("HTTP 404",
// "time-out", the TLS error ...).
struct tyFetchResult {
    bool Ok = false;
    std::string Bytes;
    tyIncludeStatus Status = tyIncludeStatus::Failed;
    std::string Message;
};

// Reads http: and https: URLs for the includes; lives above the model.
class tyWebFetcher {
  public:
    virtual ~tyWebFetcher() = default;
    virtual tyFetchResult Fetch(const std::string& pURL) = 0;
};

struct tyIncludeOptions {
    tyLocationMappings Mappings;
    // nullptr: web includes are skipped.
    tyWebFetcher* Fetcher = nullptr;
    int MaxDepth = 16;
    // A larger include is refused without being read.
    std::size_t MaxBytes = std::size_t{256} << 20;
};

// One include, read or not, in reading order.
struct tyIncludedFile {
    // The file whose Include this is: -1 for the loaded file, else the index
    // of an earlier tyIncludedFile. Include is the index in its Includes.
    std::int32_t Parent = -1;
    std::int32_t Include = 0;
    std::int32_t Depth = 1;
    std::string URL;      // as written
    std::string Location; // the resolved path or URL; empty when unresolved
    bool Web = false;
    tyIncludeStatus Status = tyIncludeStatus::Skipped;
    // "read: 3 services, ..." or why it was not read.
    std::string Message;
    // How the window and findings name it: the include's name, else the
    // file name of its location or URL.
    std::string Name;
    // Set only when Status is Read.
    std::shared_ptr<const tyLandscape> Landscape;
};
using tyIncludedFiles = std::vector<tyIncludedFile>;

// Reads the includes of pLandscape, which was read from pFile (a path).
// Never raises for a bad include: each gets its status and message.
tyIncludedFiles ReadIncludes(const tyLandscape& pLandscape, const std::string& pFile,
                             const tyIncludeOptions& pOptions);

// The status in words for the window: the message, with the status word in
// front where the message does not say it ("unreadable: Is a directory").
std::string IncludeStatusText(const tyIncludedFile& pFile);

// "read: 3 services, 2 message servers, 1 router, ..." for a file just read.
std::string ReadSummary(const tyLandscape& pLandscape);
