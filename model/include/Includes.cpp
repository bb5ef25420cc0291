/*
 * Reads the files a landscape includes, depth first, into a flat list of tyIncludedFile in reading
 * order. IncludeReader walks each landscape's Includes in ReadingOrder and resolves each URL with
 * ResolveIncludeLocation. It reads local files through ReadLocalInclude and web files through the
 * options' fetcher, parses the bytes, and at once descends into the includes of each file it read.
 * Its FSeen map, keyed by canonical path or by URL, lasts for the whole walk, so no file is read
 * twice. Errors never escape: each one becomes a status and a message on its entry.
 */
#include "model/include/Includes.h"

#include "model/include/LocalInclude.h"
#include "model/uTools.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>

namespace {

// The same file reached by two spellings or through a link is one file.
std::string FileKey(const std::string& pPath)
{
    std::error_code lError;
    // weakly_canonical resolves links and "." or ".." even when the end of the path does not
    // exist; on any error the path as given is the key.
    const std::filesystem::path lCanonical = std::filesystem::weakly_canonical(pPath, lError);
    return lError ? pPath : lCanonical.string();
}

std::string LastSegment(std::string_view pText)
{
    const std::size_t lSlash = pText.find_last_of("/\\");
    return std::string(lSlash == std::string_view::npos ? pText : pText.substr(lSlash + 1));
}

std::string IncludeName(const tyInclude& pInclude, const std::string& pLocation)
{
    // A name that is only white space counts as no name.
    if (pInclude.hasName && !Trim(pInclude.Name).empty())
        return pInclude.Name;
    std::string lName = LastSegment(pLocation);
    if (lName.empty())
        lName = PercentDecoded(LastSegment(Trim(pInclude.URL)));
    return lName.empty() ? std::string(Trim(pInclude.URL)) : lName;
}

// Includes in reading order: by index, then in file order.
std::vector<std::size_t> ReadingOrder(const tyIncludes& pIncludes)
{
    std::vector<std::size_t> lOrder(pIncludes.size());
    std::iota(lOrder.begin(), lOrder.end(), std::size_t{0});
    // stable_sort keeps file order among includes of equal Index.
    std::stable_sort(lOrder.begin(), lOrder.end(),
                     [&](std::size_t a, std::size_t b) { return pIncludes[a].Index < pIncludes[b].Index; });
    return lOrder;
}

class IncludeReader {
  public:
    explicit IncludeReader(const tyIncludeOptions& pOptions) : FOptions(pOptions) {}

    // Must run before ReadAll: it marks the loaded file itself as seen, so an include of that file
    // becomes a Loop entry.
    void Start(const std::string& pFile) { FSeen.emplace(FileKey(pFile), pFile); }

    // Reads the includes of one file and, depth first, theirs.
    void ReadAll(const tyLandscape& pLandscape, const std::string& pLocation, bool pWeb, std::int32_t pParent,
                 std::int32_t pDepth)
    {
        for (const std::size_t i : ReadingOrder(pLandscape.Includes)) {
            // The entry's position is taken before push_back, so the includes read below get it as
            // their Parent.
            const auto lEntry = static_cast<std::int32_t>(Files.size());
            Files.push_back(ReadOne(pLandscape.Includes[i], pLocation, pWeb, pParent, pDepth));
            Files.back().Include = static_cast<std::int32_t>(i);
            if (Files.back().Status == tyIncludeStatus::Read) {
                // Landscape, location and web flag are copied out because the recursive call
                // appends to Files, which may reallocate, after which Files.back() is another
                // entry.
                const std::shared_ptr<const tyLandscape> lIncluded = Files.back().Landscape;
                const std::string lLocation = Files.back().Location;
                const bool lWeb = Files.back().Web;
                ReadAll(*lIncluded, lLocation, lWeb, lEntry, pDepth + 1);
            }
        }
    }

    tyIncludedFiles Files;

  private:
    tyIncludedFile ReadOne(const tyInclude& pInclude, const std::string& pFrom, bool pFromWeb,
                           std::int32_t pParent, std::int32_t pDepth)
    {
        tyIncludedFile f;
        f.Parent = pParent;
        f.Depth = pDepth;
        // An include without URL resolves as an empty URL and ends as Skipped with "no URL".
        f.URL = pInclude.hasURL ? pInclude.URL : std::string();
        const tyIncludeLocation lWhere = ResolveIncludeLocation(f.URL, pFrom, pFromWeb, FOptions.Mappings);
        // The name is set before any check below, so every entry, read or not, has one.
        f.Name = IncludeName(pInclude, lWhere.Path);
        // With the default MaxDepth of 16, an include at depth 17 is Skipped unread. This check
        // comes before the location kind, so a too-deep entry is Skipped even when its location is
        // bad.
        if (pDepth > FOptions.MaxDepth)
            return Set(f, tyIncludeStatus::Skipped,
                       "more than " + std::to_string(FOptions.MaxDepth) + " levels of includes");
        switch (lWhere.LocationKind) {
        case tyIncludeLocation::Unmapped:
            return Set(f, tyIncludeStatus::Unmapped, lWhere.Message);
        case tyIncludeLocation::Unsupported:
            return Set(f, tyIncludeStatus::Skipped, lWhere.Message);
        case tyIncludeLocation::File:
        case tyIncludeLocation::Web:
            break;
        }
        f.Location = lWhere.Path;
        f.Web = lWhere.LocationKind == tyIncludeLocation::Web;
        // Web files are keyed by the resolved URL and local ones by FileKey, so two spellings of
        // one local path meet.
        const std::string lKey = f.Web ? f.Location : FileKey(f.Location);
        // Every second reach of a key gives Loop, not only a cycle: a file included from two
        // places is read once, and the second entry names the first location.
        if (const auto lSeen = FSeen.find(lKey); lSeen != FSeen.end())
            return Set(f, tyIncludeStatus::Loop, "loop: " + lSeen->second + " is read already");
        // The key is recorded before reading, so a file that then fails to read still turns later
        // includes of it into Loop entries.
        FSeen.emplace(lKey, f.Location);
        return f.Web ? FetchAndRead(std::move(f)) : ReadLocal(std::move(f));
    }

    tyIncludedFile FetchAndRead(tyIncludedFile f)
    {
        if (!FOptions.Fetcher)
            return Set(f, tyIncludeStatus::Skipped, "web includes are not read");
        tyFetchResult lFetched = FOptions.Fetcher->Fetch(f.Location);
        // The fetcher's own status and message are passed on unchanged.
        if (!lFetched.Ok)
            return Set(f, lFetched.Status, lFetched.Message);
        return Parse(std::move(f), lFetched.Bytes);
    }

    tyIncludedFile ReadLocal(tyIncludedFile f)
    {
        const tyLocalRead lRead = ReadLocalInclude(f.Location, FOptions.MaxBytes);
        if (lRead.Status != tyIncludeStatus::Read) {
            const std::string lWord(IncludeStatusWord(lRead.Status));
            // A NotFound message from ReadLocalInclude is only the system error text, so "not
            // found: " is put in front; the message then starts with the status word, and
            // IncludeStatusText shows it unchanged.
            return Set(f, lRead.Status, lWord == "not found" ? "not found: " + lRead.Message : lRead.Message);
        }
        return Parse(std::move(f), lRead.Bytes);
    }

    static tyIncludedFile Parse(tyIncludedFile f, std::string_view pBytes)
    {
        try {
            auto lLandscape = std::make_shared<tyLandscape>(LoadLandscapeFromBuffer(pBytes, f.Location));
            f.Status = tyIncludeStatus::Read;
            f.Message = ReadSummary(*lLandscape);
            // A file cut short is still read, as far as it goes; its status says so.
            if (lLandscape->CutShortAfterLine > 0)
                f.Message += "; cut short or not well formed after line " +
                             std::to_string(lLandscape->CutShortAfterLine) + ": records after that point may be missing";
            f.Landscape = std::move(lLandscape);
        } catch (const ELandscapeRefused& lError) {
            // Only a refusal whose text ends with "is not a landscape file" counts as
            // NotALandscape, with that short message. Any other refusal or exception is Failed
            // with its own text, and Landscape stays empty.
            const bool lNoLandscape = std::string_view(lError.what()).ends_with("is not a landscape file");
            Set(f, lNoLandscape ? tyIncludeStatus::NotALandscape : tyIncludeStatus::Failed,
                lNoLandscape ? "not a landscape file" : lError.what());
        } catch (const std::exception& lError) {
            Set(f, tyIncludeStatus::Failed, lError.what());
        }
        return f;
    }

    // Returns f so callers can write return Set(...); that return then copies the entry out.
    static tyIncludedFile& Set(tyIncludedFile& f, tyIncludeStatus pStatus, std::string pMessage)
    {
        f.Status = pStatus;
        f.Message = std::move(pMessage);
        return f;
    }

    const tyIncludeOptions& FOptions;
    // Key of every file read (the loaded one too) -> its location.
    std::map<std::string, std::string> FSeen;
};

std::string Count(std::size_t pCount, const char* pNoun)
{
    return std::to_string(pCount) + " " + pNoun;
}

} // namespace

std::string_view IncludeStatusWord(tyIncludeStatus pStatus)
{
    switch (pStatus) {
    case tyIncludeStatus::Read:
        return "read";
    case tyIncludeStatus::NotFound:
        return "not found";
    case tyIncludeStatus::Unmapped:
        return "unmapped";
    case tyIncludeStatus::Unreadable:
        return "unreadable";
    case tyIncludeStatus::NotALandscape:
        return "not a landscape";
    case tyIncludeStatus::Loop:
        return "loop";
    case tyIncludeStatus::Skipped:
        return "skipped";
    case tyIncludeStatus::Failed:
        return "failed";
    }
    // Reached only for a value outside the enumerators.
    return "failed";
}

std::string IncludeStatusText(const tyIncludedFile& pFile)
{
    const std::string_view lWord = IncludeStatusWord(pFile.Status);
    // Unmapped and NotALandscape messages stand alone ("no mapping for S:"), as does a message
    // that already starts with the word, such as "read: ...". Otherwise the word goes in front:
    // Unreadable with "Is a directory" gives "unreadable: Is a directory", and an empty message
    // gives the word alone.
    const bool lSaysIt = pFile.Status == tyIncludeStatus::Unmapped ||
                         pFile.Status == tyIncludeStatus::NotALandscape ||
                         std::string_view(pFile.Message).starts_with(lWord);
    if (lSaysIt)
        return pFile.Message;
    return std::string(lWord) + (pFile.Message.empty() ? "" : ": " + pFile.Message);
}

std::string ReadSummary(const tyLandscape& pLandscape)
{
    // Counts only the lists of this landscape itself, not those of its includes.
    return "read: " + Count(pLandscape.Services.size(), "services") + ", " +
           Count(pLandscape.MessageServers.size(), "message servers") + ", " +
           Count(pLandscape.Routers.size(), "routers") + ", " +
           Count(pLandscape.LDAPS.size(), "LDAP entries") + ", " +
           Count(pLandscape.Workspaces.size(), "workspaces") + ", " +
           Count(pLandscape.Includes.size(), "includes");
}

tyIncludedFiles ReadIncludes(const tyLandscape& pLandscape, const std::string& pFile,
                             const tyIncludeOptions& pOptions)
{
    IncludeReader lReader(pOptions);
    lReader.Start(pFile);
    // The loaded file is a local path, so reading starts as not web, with Parent -1 and depth 1.
    lReader.ReadAll(pLandscape, pFile, false, -1, 1);
    return std::move(lReader.Files);
}
