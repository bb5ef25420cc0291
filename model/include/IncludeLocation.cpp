/*
 * Turns the URL text of an Include into a tyIncludeLocation by sorting it, in a fixed order, into
 * web URLs, file: URLs, other schemes and plain paths. Drive and \\server\share locations, whether
 * plain or inside a file: URL, pass through WindowsLocation, which replaces the longest matching
 * mapping prefix with its local folder. The rest become local or web paths, and relative ones are
 * joined to the including file's folder. Backslashes are turned into slashes before any matching,
 * so all comparisons see one separator. Nothing here touches the file system; each refusal comes
 * back as Unsupported or Unmapped with a message.
 */
#include "model/include/IncludeLocation.h"

#include "model/AsciiCase.h"
#include "model/uTools.h"

#include <algorithm>

namespace {

bool StartsWithNoCase(std::string_view pText, std::string_view pPrefix)
{
    // Compares only the first pPrefix.size() characters, ASCII case ignored; a text shorter than
    // the prefix never matches.
    return pText.size() >= pPrefix.size() &&
           EqualsIgnoringAsciiCase(pText.substr(0, pPrefix.size()), pPrefix);
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Gives -1 for any character that is not a hexadecimal digit, which lets PercentDecoded leave a
// stray % as it is.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string WithSlashes(std::string_view pText)
{
    std::string lText(pText);
    std::replace(lText.begin(), lText.end(), '\\', '/');
    return lText;
}

// "C:/x", "C:\x" or "C:" alone.
bool IsDrivePath(std::string_view pPath)
{
    // The third character must be a separator, so "C:x" is no drive path, while "C:" alone is one.
    return pPath.size() >= 2 && IsLetter(pPath[0]) && pPath[1] == ':' &&
           (pPath.size() == 2 || pPath[2] == '/' || pPath[2] == '\\');
}

// "\\server\share\x" (or with slashes).
bool IsUncPath(std::string_view pPath)
{
    // Needs a third character, so "//" or "\\" alone is no UNC path; the server name itself is not
    // checked.
    return pPath.size() > 2 && (pPath[0] == '\\' || pPath[0] == '/') && (pPath[1] == '\\' || pPath[1] == '/');
}

// "ftp:" of "ftp://x"; empty when the text starts with no scheme. A single
// letter before the colon is a drive, not a scheme.
std::string_view SchemeOf(std::string_view pURL)
{
    std::size_t i = 0;
    while (i < pURL.size() &&
           (IsLetter(pURL[i]) || (i > 0 && ((pURL[i] >= '0' && pURL[i] <= '9') || pURL[i] == '+' ||
                                            pURL[i] == '-' || pURL[i] == '.'))))
        ++i;
    if (i < 2 || i >= pURL.size() || pURL[i] != ':')
        return {};
    return pURL.substr(0, i + 1);
}

// The prefix a mapping would need for a Windows path: "S:" or
// "\\server\share".
std::string WindowsRoot(const std::string& pSlashed)
{
    // For a drive, the letter is upper-cased: "s:/x" gives "S:".
    if (IsDrivePath(pSlashed))
        return std::string(1, static_cast<char>(pSlashed[0] >= 'a' ? pSlashed[0] - 'a' + 'A' : pSlashed[0])) +
               ":";
    std::string lRoot = "\\\\";
    // For "//srv/share/a/b" the server ends at index 5 and the share at index 11, so the tail is
    // "srv/share" and the root "\\srv\share"; with no further slash, everything after the leading
    // pair is taken.
    const std::size_t lServerEnd = pSlashed.find('/', 2);
    const std::size_t lShareEnd =
        lServerEnd == std::string::npos ? lServerEnd : pSlashed.find('/', lServerEnd + 1);
    std::string lTail =
        pSlashed.substr(2, lShareEnd == std::string::npos ? std::string::npos : lShareEnd - 2);
    std::replace(lTail.begin(), lTail.end(), '/', '\\');
    return lRoot + lTail;
}

// The mapping whose From is the longest prefix of pSlashed at a folder
// boundary, or nullptr.
const tyLocationMapping* MappingFor(const std::string& pSlashed, const tyLocationMappings& pMappings)
{
    const tyLocationMapping* lBest = nullptr;
    std::size_t lBestSize = 0;
    for (const tyLocationMapping& m : pMappings) {
        // From is normalised the same way as the path, so "S:\Shared" and "s:/shared/" both match
        // "S:/Shared/x".
        const std::string lFrom = WithSlashes(Trim(m.From));
        if (lFrom.empty() || !StartsWithNoCase(pSlashed, lFrom))
            continue;
        // The match must end at a folder boundary: From "S:/Sh" matches "S:/Sh/x" and "S:/Sh" but
        // not "S:/Shared/x". A From that ends in a slash is a boundary itself.
        const bool lAtBoundary =
            lFrom.back() == '/' || pSlashed.size() == lFrom.size() || pSlashed[lFrom.size()] == '/';
        // Only a strictly longer match replaces the best one, so among equally long matches the
        // first mapping in the list is kept.
        if (lAtBoundary && lFrom.size() > lBestSize) {
            lBest = &m;
            lBestSize = lFrom.size();
        }
    }
    return lBest;
}

// A file on the web decides nothing about the files of this computer.
constexpr const char* kLocalFromWeb = "a web include cannot name a local file";

tyIncludeLocation Located(tyIncludeLocation::Kind pKind, std::string pPath, std::string pMessage = {})
{
    return {pKind, std::move(pPath), std::move(pMessage)};
}

tyIncludeLocation WindowsLocation(std::string_view pPath, const tyLocationMappings& pMappings)
{
    const std::string lSlashed = WithSlashes(pPath);
    const tyLocationMapping* lMapping = MappingFor(lSlashed, pMappings);
    // The message names the root a mapping would need, such as "S:" or "\\srv\share".
    if (!lMapping)
        return Located(tyIncludeLocation::Unmapped, {}, "no mapping for " + WindowsRoot(lSlashed));
    const std::string lFrom = WithSlashes(Trim(lMapping->From));
    // The length of the normalised From is where the rest starts, which holds because MappingFor
    // matched that same normalised text.
    std::string lRest = lSlashed.substr(lFrom.size());
    std::string lPath(Trim(lMapping->To));
    // Joins To and the rest with exactly one slash: "S:/Shared/" -> "/mnt/shared/" turns
    // "S:/Shared/a.xml" into "/mnt/shared/a.xml", and "S:" -> "/mnt/s" turns "S:/a.xml" into
    // "/mnt/s/a.xml". An empty To leaves the rest as it is.
    if (!lPath.empty() && lPath.back() != '/' && !lRest.empty() && lRest.front() != '/')
        lPath += '/';
    if (!lPath.empty() && lPath.back() == '/' && !lRest.empty() && lRest.front() == '/')
        lRest.erase(0, 1);
    return Located(tyIncludeLocation::File, lPath + lRest);
}

std::string FolderOf(const std::string& pFile)
{
    // Keeps the trailing slash: "/a/b.xml" gives "/a/", and a name without any slash gives an
    // empty folder.
    const std::size_t lSlash = pFile.rfind('/');
    return lSlash == std::string::npos ? std::string() : pFile.substr(0, lSlash + 1);
}

// A path in a web include: from the server's root when absolute, else from
// the including URL's folder.
std::string WebPath(const std::string& pIncludingURL, const std::string& pPath)
{
    if (pPath[0] != '/')
        return FolderOf(pIncludingURL) + pPath;
    const std::size_t lHostStart = pIncludingURL.find("//");
    const std::size_t lHostEnd =
        lHostStart == std::string::npos ? std::string::npos : pIncludingURL.find('/', lHostStart + 2);
    return (lHostEnd == std::string::npos ? pIncludingURL : pIncludingURL.substr(0, lHostEnd)) + pPath;
}

tyIncludeLocation PathLocation(std::string_view pPath, const std::string& pIncludingFile,
                               bool pIncludingIsWeb, const tyLocationMappings& pMappings)
{
    // Refused first, since a NUL would end the path early once it is handed to open as a C string.
    if (pPath.find('\0') != std::string_view::npos)
        return Located(tyIncludeLocation::Unsupported, {}, "the path holds a NUL character");
    // In a web file, drive, UNC and backslash-rooted paths are refused before any mapping is
    // tried.
    if (pIncludingIsWeb && (IsDrivePath(pPath) || IsUncPath(pPath) || pPath[0] == '\\'))
        return Located(tyIncludeLocation::Unsupported, {}, kLocalFromWeb);
    // A lone backslash is not taken as a Windows path here and falls through to the relative case.
    if (IsDrivePath(pPath) || IsUncPath(pPath) || (pPath.size() > 1 && pPath[0] == '\\'))
        return WindowsLocation(pPath, pMappings);
    // Guards the pPath[0] reads below; ResolveIncludeLocation has already refused an empty URL.
    if (pPath.empty())
        return Located(tyIncludeLocation::Unsupported, {}, "no URL");
    if (pIncludingIsWeb)
        return Located(tyIncludeLocation::Web, WebPath(pIncludingFile, WithSlashes(pPath)));
    // An absolute local path is taken as written, backslashes included.
    if (pPath[0] == '/')
        return Located(tyIncludeLocation::File, std::string(pPath));
    // Relative paths may be written the Windows way too.
    return Located(tyIncludeLocation::File, FolderOf(pIncludingFile) + WithSlashes(pPath));
}

// "file:///abs", "file://localhost/abs", "file:/abs", "file:///C:/x",
// "file://server/share/x".
tyIncludeLocation FileUrlLocation(std::string_view pRest, const tyLocationMappings& pMappings)
{
    std::string lPath;
    // After "file:" comes either an authority ("//host/path") or the path itself ("/abs").
    if (pRest.substr(0, 2) == "//") {
        const std::string_view lAfter = pRest.substr(2);
        const std::size_t lSlash = lAfter.find('/');
        const std::string_view lHost = lAfter.substr(0, lSlash);
        const std::string_view lPathPart =
            lSlash == std::string_view::npos ? std::string_view() : lAfter.substr(lSlash);
        if (lHost.empty() || EqualsIgnoringAsciiCase(lHost, "localhost"))
            lPath = PercentDecoded(lPathPart);
        else
            return WindowsLocation("//" + PercentDecoded(lAfter), pMappings);
    } else {
        lPath = PercentDecoded(pRest);
    }
    // Percent-decoding can yield a NUL ("%00"), so the decoded text is checked again.
    if (lPath.find('\0') != std::string::npos)
        return Located(tyIncludeLocation::Unsupported, {}, "the path holds a NUL character");
    // "/C:/x" and the old "/C|/x" are drive paths.
    if (lPath.size() >= 3 && lPath[0] == '/' && IsLetter(lPath[1]) && (lPath[2] == ':' || lPath[2] == '|') &&
        (lPath.size() == 3 || lPath[3] == '/')) {
        // Drops the leading slash and writes ':' over a '|', so "/C|/x" becomes "C:/x".
        lPath.erase(0, 1);
        lPath[1] = ':';
        return WindowsLocation(lPath, pMappings);
    }
    if (IsDrivePath(lPath))
        return WindowsLocation(lPath, pMappings);
    // Only an absolute path is accepted; "file:x", or "file:" alone, is refused.
    if (lPath.empty() || lPath[0] != '/')
        return Located(tyIncludeLocation::Unsupported, {}, "the file: URL names no absolute path");
    return Located(tyIncludeLocation::File, lPath);
}

} // namespace

std::string PercentDecoded(std::string_view pText)
{
    std::string lText;
    lText.reserve(pText.size());
    for (std::size_t i = 0; i < pText.size(); ++i) {
        // A % needs two hexadecimal digits after it: "a%41" gives "aA", while "a%4" and "%zz" stay
        // as written. Decoded bytes go in unchanged, so "%2F" becomes a slash.
        if (pText[i] == '%' && i + 2 < pText.size() && HexValue(pText[i + 1]) >= 0 &&
            HexValue(pText[i + 2]) >= 0) {
            lText += static_cast<char>(HexValue(pText[i + 1]) * 16 + HexValue(pText[i + 2]));
            i += 2;
        } else {
            lText += pText[i];
        }
    }
    return lText;
}

bool IsWebUrl(std::string_view pURL)
{
    return StartsWithNoCase(pURL, "http://") || StartsWithNoCase(pURL, "https://");
}

tyIncludeLocation ResolveIncludeLocation(std::string_view pURL, const std::string& pIncludingFile,
                                         bool pIncludingIsWeb, const tyLocationMappings& pMappings)
{
    const std::string_view lURL = Trim(pURL);
    if (lURL.empty())
        return Located(tyIncludeLocation::Unsupported, {}, "no URL");
    // A web URL is taken as written, whatever the including file is, and is never joined to that
    // file's folder.
    if (IsWebUrl(lURL))
        return Located(tyIncludeLocation::Web, std::string(lURL));
    // A web file may not name a local file through a file: URL, just as PathLocation refuses drive
    // and UNC paths from it.
    if (StartsWithNoCase(lURL, "file:"))
        return pIncludingIsWeb ? Located(tyIncludeLocation::Unsupported, {}, kLocalFromWeb)
                               : FileUrlLocation(lURL.substr(5), pMappings);
    if (const std::string_view lScheme = SchemeOf(lURL); !lScheme.empty())
        return Located(tyIncludeLocation::Unsupported, {},
                       "URLs of the scheme " + std::string(lScheme) + " are not read");
    return PathLocation(lURL, pIncludingFile, pIncludingIsWeb, pMappings);
}
