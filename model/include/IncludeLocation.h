// model/include/: reading a landscape together with the files it includes;
// may use the model's top folder, read/ and verify/, and the standard
// library (and POSIX) only.
//
// Where the URL of an Include element points: a local file, a web address,
// a Windows location that needs a mapping to a local folder, or nothing this
// program can read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A Windows prefix and the local folder it stands for ("S:/Shared/" ->
// "/mnt/shared/"). Backslashes and slashes are the same in From, and its
// letter case does not matter.
struct tyLocationMapping {
    std::string From;
    std::string To;
};
using tyLocationMappings = std::vector<tyLocationMapping>;

struct tyIncludeLocation {
    enum Kind {
        File,        // Path is a local path
        Web,         // Path is an http: or https: URL
        Unmapped,    // a Windows location without mapping; Message says which prefix
        Unsupported, // empty, another scheme or a path that cannot be one; Message says why
    };
    Kind LocationKind = Unsupported;
    std::string Path;
    std::string Message;
};

// Resolves pURL as written in an Include of pIncludingFile (a local path, or
// a web URL when pIncludingIsWeb). file: URLs lose "file://" or
// "file://localhost" and their percent-escapes; a relative path is taken
// from the including file's folder; drive letters and \\server\share paths go
// through pMappings (the longest From that matches).
tyIncludeLocation ResolveIncludeLocation(std::string_view pURL, const std::string& pIncludingFile,
                                         bool pIncludingIsWeb, const tyLocationMappings& pMappings);

// %XX escapes decoded; a % not followed by two hexadecimal digits stays.
std::string PercentDecoded(std::string_view pText);

// True for a URL that starts with http:// or https://, letter case ignored.
bool IsWebUrl(std::string_view pURL);
