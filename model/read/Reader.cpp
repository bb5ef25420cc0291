// The tag scanner of landscape files: every tag is recognised by its element
// name alone and its attribute text goes to that element's decoder. Nesting is
// tracked only for the workspace trees (model/WorkspaceTreeReader.h); a
// SERVICE start tag looks one tag ahead for its MEMO.
#include "model/read/Reader.h"

#include "model/read/Decoding.h"
#include "model/read/ElementKind.h"
#include "model/read/LargePages.h"
#include "model/read/SystemMemory.h"
#include "model/read/TagScanner.h"
#include "model/read/WorkspaceTreeReader.h"
#include "model/uTools.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kReleaseStep = std::size_t{4} << 20;

// A file ends at its first Ctrl-Z.
std::string_view CutAtEndOfFileMark(std::string_view pBytes)
{
    const void* lMark = std::memchr(pBytes.data(), 0x1A, pBytes.size());
    return lMark ? pBytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(lMark) - pBytes.data()))
                 : pBytes;
}

// The file's lines are joined with line feeds, so every carriage return
// disappears. A CR right before an LF changes nothing the scanner looks at
// (both end names and are trimmed) and the text decoder drops it; a CR alone
// could join characters into "</", "-->" or a name, so only then is a copy
// without carriage returns made.
bool HasLoneCarriageReturn(std::string_view pBytes)
{
    for (std::size_t i = pBytes.find('\r'); i != std::string_view::npos; i = pBytes.find('\r', i + 1))
        if (i + 1 == pBytes.size() || pBytes[i + 1] != '\n')
            return true;
    return false;
}

std::string WithoutCarriageReturns(std::string_view pBytes)
{
    std::string lText;
    lText.reserve(pBytes.size());
    for (char c : pBytes)
        if (c != '\r')
            lText += c;
    return lText;
}

bool IsSpaceOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

// An upper bound of the services: "<service" followed by a blank, a control
// character or ">", in any letter case. Reserving that many records up front
// keeps the large service array from being copied while it grows.
std::size_t CountServiceTags(std::string_view pText)
{
    static constexpr std::string_view kName = "service";
    std::size_t lCount = 0;
    for (std::size_t i = pText.find('<'); i != std::string_view::npos; i = pText.find('<', i + 1)) {
        const std::size_t lAfter = i + 1 + kName.size();
        if (lAfter > pText.size())
            break;
        bool lMatch = true;
        for (std::size_t k = 0; k < kName.size() && lMatch; ++k)
            lMatch = (pText[i + 1 + k] | 0x20) == kName[k];
        if (lMatch && (lAfter == pText.size() || IsSpaceOrControl(pText[lAfter]) || pText[lAfter] == '>'))
            ++lCount;
    }
    return lCount;
}

// "about 2.4 GiB": rounded up to a tenth, so that it is never less than
// what is needed.
std::string GiBText(std::size_t pBytes)
{
    constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;
    const double lTenths = std::ceil(static_cast<double>(pBytes) / kGiB * 10.0);
    char lText[32];
    std::snprintf(lText, sizeof lText, "%.1f", lTenths / 10.0);
    return lText;
}

// The service records are reserved at once, before any is built: a file of
// bare service tags announces many records in few bytes. When they cannot
// fit, the file is refused with a message instead of the process being
// killed part-way.
void CheckServicesFit(std::size_t pServices, const std::string& pName, std::size_t pAvailableMemory)
{
    const std::size_t lNeeded = pServices * sizeof(tyService);
    if (pServices > 0 && (lNeeded / sizeof(tyService) != pServices || lNeeded > pAvailableMemory))
        throw ELandscapeRefused("Not enough memory to read " + VisibleText(pName) + ": about " +
                                GiBText(lNeeded) + " GiB needed");
}

// "<Landscape/>": its name runs into the slash, so it is no Landscape
// element to decode, but it still marks the file as a landscape.
bool IsEmptyLandscapeTag(std::string_view pName)
{
    return pName.size() > 1 && pName.back() == '/' &&
           ClassifyElement(pName.substr(0, pName.size() - 1)) == tyElementKind::Landscape;
}


class LandscapeScan {
  public:
    LandscapeScan(std::string_view pText, const std::string& pName, std::size_t pAvailableMemory,
                  const tyReleaseHook& pRelease, tyReadObserver* pObserver)
        : FText(pText), FScanner(pText), FName(pName), FRelease(pRelease), FObserver(pObserver),
          FDecode(!pObserver || pObserver->DecodesRecords())
    {
        if (FObserver && !FObserver->KeepsRecords())
            return;
        const std::size_t lServices = CountServiceTags(pText);
        CheckServicesFit(lServices, pName, pAvailableMemory);
        FLandscape.Services.reserve(lServices);
        AskForLargePages(FLandscape.Services.data(), FLandscape.Services.capacity() * sizeof(tyService));
    }

    // A file in which the reader recognised nothing (a binary, a program, a
    // text without landscape elements) is refused rather than shown as an
    // empty landscape; a Landscape element alone is an empty landscape.
    tyLandscape Run()
    {
        tyTag lTag;
        tyTagPlace lPlace;
        while (TakeTag(lTag, lPlace)) {
            ReleaseBefore(lTag.start);
            Dispatch(lTag, lPlace);
        }
        if (!FSawLandscape && !RecordedAny())
            throw ELandscapeRefused(VisibleText(FName) + " is not a landscape file");
        FLandscape.CutShortAfterLine = CutShortLine();
        return std::move(FLandscape);
    }

  private:
    // The line where the text ends inside a tag, comment, CDATA section,
    // processing instruction or memo, or, when the root element was opened
    // and never closed, the last line that holds anything; 0 for a file that
    // ends where it should.
    std::int32_t CutShortLine()
    {
        std::size_t lAt = FScanner.UnfinishedAt();
        if (lAt == std::string_view::npos) {
            if (!FRootOpened || FRootClosed)
                return 0;
            lAt = FText.find_last_not_of(" \t\r\n");
            if (lAt == std::string_view::npos)
                lAt = 0;
        }
        CountLinesTo(lAt);
        return static_cast<std::int32_t>(std::min<std::size_t>(FLines, INT32_MAX));
    }

    // Lines are counted as the scan goes, before the bytes behind it are
    // handed back.
    void CountLinesTo(std::size_t pOffset)
    {
        if (pOffset <= FLinesCountedTo)
            return;
        FLines += static_cast<std::size_t>(
            std::count(FText.begin() + static_cast<std::ptrdiff_t>(FLinesCountedTo),
                       FText.begin() + static_cast<std::ptrdiff_t>(pOffset), '\n'));
        FLinesCountedTo = pOffset;
    }

    bool NextTag(tyTag& pTag, tyTagPlace& pPlace)
    {
        if (!FScanner.Next(pTag))
            return false;
        pPlace = tyTagPlace{pTag.start, FScanner.Position()};
        return true;
    }

    bool TakeTag(tyTag& pTag, tyTagPlace& pPlace)
    {
        if (!FPending)
            return NextTag(pTag, pPlace);
        pTag = *FPending;
        pPlace = FPendingPlace;
        FPending.reset();
        return true;
    }

    void Dispatch(const tyTag& pTag, const tyTagPlace& pPlace)
    {
        // End tags matter only to an open workspace tree.
        if (!pTag.name.empty() && pTag.name[0] == '/') {
            const tyElementKind lEnded = ClassifyElement(pTag.name.substr(1));
            FRootClosed = FRootClosed || lEnded == tyElementKind::Landscape;
            if (FTree.IsOpen())
                EndInTree(lEnded);
            return Skip(pTag, pPlace);
        }
        const tyElementKind lKind = ClassifyElement(pTag.name);
        const bool lInTree =
            lKind != tyElementKind::Other && lKind != tyElementKind::Memo &&
            FTree.Start(lKind, AttributeText(pTag), IsSelfClosing(pTag));
        switch (lKind) {
        case tyElementKind::Configuration:
            // The <Configuration> container of <Parameter> elements has no
            // "=" and adds no parameter.
            if (AttributeText(pTag).find('=') == std::string_view::npos)
                return Skip(pTag, pPlace);
            Decode(DecodeParameterInto, pTag, NewRecord(FLandscape.Configuration, FCount.parameters));
            break;
        case tyElementKind::Parameter:
            Decode(DecodeParameterInto, pTag, NewRecord(FLandscape.Configuration, FCount.parameters));
            break;
        case tyElementKind::Landscape:
            FSawLandscape = true;
            FRootOpened = FRootOpened || !IsSelfClosing(pTag);
            Decode_Landscape(AttributeText(pTag), FLandscape);
            break;
        case tyElementKind::Service:
            return ReadService(pTag, pPlace);
        case tyElementKind::MessageServer:
            Decode(DecodeMessageServerInto, pTag, NewRecord(FLandscape.MessageServers, FCount.messageServers));
            break;
        case tyElementKind::Router:
            Decode(DecodeRouterInto, pTag, NewRecord(FLandscape.Routers, FCount.routers));
            break;
        case tyElementKind::Include:
            Decode(DecodeIncludeInto, pTag, NewRecord(FLandscape.Includes, FCount.includes));
            break;
        case tyElementKind::LDAP:
            Decode(DecodeLDAPInto, pTag, NewRecord(FLandscape.LDAPS, FCount.ldaps));
            break;
        case tyElementKind::Workspace:
        case tyElementKind::Node:
        case tyElementKind::Item:
            if (lInTree)
                break;
            return Skip(pTag, pPlace);
        case tyElementKind::Workspaces:
        case tyElementKind::Memo:
            return Skip(pTag, pPlace);
        case tyElementKind::Other:
            FSawLandscape = FSawLandscape || IsEmptyLandscapeTag(pTag.name);
            return Skip(pTag, pPlace);
        }
        tyRecordPlace lPlace;
        lPlace.tag = pPlace;
        Recorded(lKind, lPlace, pTag);
    }

    void EndInTree(tyElementKind pKind)
    {
        switch (pKind) {
        case tyElementKind::Landscape:
        case tyElementKind::Workspaces:
        case tyElementKind::Workspace:
        case tyElementKind::Node:
            FTree.End(pKind);
            break;
        default:
            break;
        }
    }

    static bool IsSelfClosing(const tyTag& pTag) { return !pTag.inner.empty() && pTag.inner.back() == '/'; }

    // A self-closing SERVICE has no memo. Otherwise the next tag is read: a
    // MEMO brings the text up to the next "</" as the memo; any other tag
    // leaves a service without memo and is handled in the next round.
    void ReadService(const tyTag& pTag, const tyTagPlace& pPlace)
    {
        const std::string_view lAttributes = AttributeText(pTag);
        std::string_view lMemo;
        tyRecordPlace lPlace;
        lPlace.tag = pPlace;
        if (!IsSelfClosing(pTag)) {
            tyTag lNext;
            tyTagPlace lNextPlace;
            if (NextTag(lNext, lNextPlace)) {
                if (ClassifyElement(lNext.name) == tyElementKind::Memo) {
                    lPlace.hasMemo = true;
                    lPlace.memoTag = lNextPlace;
                    lPlace.memoTextStart = FScanner.Position();
                    lMemo = FScanner.TakeTextBeforeClosingTag();
                    lPlace.memoTextEnd = lPlace.memoTextStart + lMemo.size();
                } else {
                    FPending = lNext;
                    FPendingPlace = lNextPlace;
                }
            }
        }
        tyService& lService = NewRecord(FLandscape.Services, FCount.services);
        if (FDecode)
            DecodeServiceInto(lAttributes, lMemo, lService);
        Recorded(tyElementKind::Service, lPlace, pTag);
    }

    // Any record of any kind, workspaces included, also those an observer
    // took out again.
    bool RecordedAny() const
    {
        return FCount.services + FCount.messageServers + FCount.routers + FCount.ldaps + FCount.includes +
                       FCount.parameters >
                   0 ||
               !FLandscape.Workspaces.empty();
    }

    void Recorded(tyElementKind pKind, const tyRecordPlace& pPlace, const tyTag& pTag)
    {
        if (FObserver)
            FObserver->Recorded(pKind, pPlace, pTag, FLandscape);
    }

    void Skip(const tyTag& pTag, const tyTagPlace& pPlace)
    {
        if (FObserver)
            FObserver->Skipped(pTag, pPlace);
    }

    template <class Rec> void Decode(void (*pDecoder)(std::string_view, Rec&), const tyTag& pTag, Rec& pRecord)
    {
        if (FDecode)
            pDecoder(AttributeText(pTag), pRecord);
    }

    // Appends a default record that remembers its place among its kind.
    template <class Rec> static Rec& NewRecord(std::vector<Rec>& pArray, std::int32_t& pCount)
    {
        Rec& lRecord = pArray.emplace_back();
        lRecord.Origin = pCount++;
        return lRecord;
    }

    void ReleaseBefore(std::size_t pOffset)
    {
        if (!FRelease || pOffset < FReleased + kReleaseStep)
            return;
        CountLinesTo(pOffset);
        FReleased = pOffset;
        FRelease(pOffset);
    }

    struct Counts {
        std::int32_t services = 0;
        std::int32_t messageServers = 0;
        std::int32_t routers = 0;
        std::int32_t ldaps = 0;
        std::int32_t includes = 0;
        std::int32_t parameters = 0;
    };

    std::string_view FText;
    TagScanner FScanner;
    const std::string& FName;
    const tyReleaseHook& FRelease;
    tyReadObserver* FObserver;
    bool FDecode;
    bool FSawLandscape = false;
    bool FRootOpened = false;
    bool FRootClosed = false;
    std::size_t FLines = 1;
    std::size_t FLinesCountedTo = 0;
    std::size_t FReleased = 0;
    std::optional<tyTag> FPending;
    tyTagPlace FPendingPlace;
    Counts FCount;
    tyLandscape FLandscape;
    WorkspaceTreeReader FTree{FLandscape.Workspaces};
};

// Passes the places of a scan over a copy without carriage returns on as
// places in the original bytes. FRemoved holds, for every carriage return
// taken out, the offset in the copy of the character that followed it.
class OriginalOffsets : public tyReadObserver {
  public:
    OriginalOffsets(std::string_view pBytes, tyReadObserver& pInner) : FInner(pInner)
    {
        std::size_t lRemoved = 0;
        for (std::size_t i = 0; i < pBytes.size(); ++i)
            if (pBytes[i] == '\r')
                FRemoved.push_back(i - lRemoved++);
    }

    void Recorded(tyElementKind pKind, const tyRecordPlace& pPlace, const tyTag& pTag,
                  tyLandscape& pLandscape) override
    {
        tyRecordPlace lPlace = pPlace;
        lPlace.tag = Map(pPlace.tag);
        lPlace.memoTag = Map(pPlace.memoTag);
        // The memo text begins right after its tag: carriage returns there
        // belong to the text.
        lPlace.memoTextStart = End(pPlace.memoTextStart);
        lPlace.memoTextEnd = End(pPlace.memoTextEnd);
        FInner.Recorded(pKind, lPlace, pTag, pLandscape);
    }
    void Skipped(const tyTag& pTag, const tyTagPlace& pPlace) override { FInner.Skipped(pTag, Map(pPlace)); }
    bool KeepsRecords() const override { return FInner.KeepsRecords(); }
    bool DecodesRecords() const override { return FInner.DecodesRecords(); }

  private:
    // A start takes the carriage returns right before it; an end does not.
    std::size_t Start(std::size_t p) const
    {
        return p + static_cast<std::size_t>(std::upper_bound(FRemoved.begin(), FRemoved.end(), p) - FRemoved.begin());
    }
    std::size_t End(std::size_t p) const
    {
        return p + static_cast<std::size_t>(std::lower_bound(FRemoved.begin(), FRemoved.end(), p) - FRemoved.begin());
    }
    tyTagPlace Map(const tyTagPlace& pPlace) const { return tyTagPlace{Start(pPlace.start), End(pPlace.end)}; }

    tyReadObserver& FInner;
    std::vector<std::size_t> FRemoved;
};

} // namespace

bool ReaderDropsCarriageReturns(std::string_view pBytes)
{
    return HasLoneCarriageReturn(CutAtEndOfFileMark(pBytes));
}

tyLandscape ReadLandscapeBytes(std::string_view pBytes, const std::string& pName, std::size_t pAvailableMemory,
                               const tyReleaseHook& pRelease, tyReadObserver* pObserver)
{
    const std::string_view lBytes = CutAtEndOfFileMark(pBytes);
    if (!HasLoneCarriageReturn(lBytes))
        return LandscapeScan(lBytes, pName, pAvailableMemory, pRelease, pObserver).Run();
    const std::string lJoined = WithoutCarriageReturns(lBytes);
    if (pRelease)
        pRelease(pBytes.size());
    if (!pObserver)
        return LandscapeScan(lJoined, pName, pAvailableMemory, tyReleaseHook(), nullptr).Run();
    OriginalOffsets lOffsets(lBytes, *pObserver);
    return LandscapeScan(lJoined, pName, pAvailableMemory, tyReleaseHook(), &lOffsets).Run();
}

tyLandscape LoadLandscapeFromBuffer(std::string_view pBytes, const std::string& pName)
{
    return ReadLandscapeBytes(pBytes, pName, AvailableMemory(), tyReleaseHook());
}
