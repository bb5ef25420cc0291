// The tag scanner of landscape files: every tag is recognised by its element
// name alone and its attribute text goes to that element's decoder. Nesting is
// not tracked; a SERVICE start tag looks one tag ahead for its MEMO.
#include "model/Reader.h"

#include "model/Decoding.h"
#include "model/ElementKind.h"
#include "model/LargePages.h"
#include "model/SystemMemory.h"
#include "model/TagScanner.h"
#include "model/uTools.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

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

// Any record of any kind, workspaces included.
bool HoldsAnyRecord(const tyLandscape& pLandscape)
{
    return !pLandscape.Services.empty() || !pLandscape.MessageServers.empty() || !pLandscape.Routers.empty() ||
           !pLandscape.LDAPS.empty() || !pLandscape.Includes.empty() || !pLandscape.Configuration.empty() ||
           !pLandscape.Workspaces.empty();
}

class LandscapeScan {
  public:
    LandscapeScan(std::string_view pText, const std::string& pName, std::size_t pAvailableMemory,
                  const tyReleaseHook& pRelease)
        : FScanner(pText), FName(pName), FRelease(pRelease)
    {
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
        while (TakeTag(lTag)) {
            ReleaseBefore(lTag.start);
            Dispatch(lTag);
        }
        if (!FSawLandscape && !HoldsAnyRecord(FLandscape))
            throw ELandscapeRefused(VisibleText(FName) + " is not a landscape file");
        return std::move(FLandscape);
    }

  private:
    bool TakeTag(tyTag& pTag)
    {
        if (!FPending)
            return FScanner.Next(pTag);
        pTag = *FPending;
        FPending.reset();
        return true;
    }

    void Dispatch(const tyTag& pTag)
    {
        switch (ClassifyElement(pTag.name)) {
        case tyElementKind::Configuration:
            // The <Configuration> container of <Parameter> elements has no
            // "=" and adds no parameter.
            if (AttributeText(pTag).find('=') != std::string_view::npos)
                DecodeParameterInto(AttributeText(pTag), NewRecord(FLandscape.Configuration));
            break;
        case tyElementKind::Parameter:
            DecodeParameterInto(AttributeText(pTag), NewRecord(FLandscape.Configuration));
            break;
        case tyElementKind::Landscape:
            FSawLandscape = true;
            Decode_Landscape(AttributeText(pTag), FLandscape);
            break;
        case tyElementKind::Service:
            ReadService(pTag);
            break;
        case tyElementKind::MessageServer:
            DecodeMessageServerInto(AttributeText(pTag), NewRecord(FLandscape.MessageServers));
            break;
        case tyElementKind::Router:
            DecodeRouterInto(AttributeText(pTag), NewRecord(FLandscape.Routers));
            break;
        case tyElementKind::Include:
            DecodeIncludeInto(AttributeText(pTag), NewRecord(FLandscape.Includes));
            break;
        case tyElementKind::LDAP:
            DecodeLDAPInto(AttributeText(pTag), NewRecord(FLandscape.LDAPS));
            break;
        case tyElementKind::Memo:
            break;
        case tyElementKind::Other:
            FSawLandscape = FSawLandscape || IsEmptyLandscapeTag(pTag.name);
            break;
        }
    }

    // A self-closing SERVICE has no memo. Otherwise the next tag is read: a
    // MEMO brings the text up to the next "</" as the memo; any other tag
    // leaves a service without memo and is handled in the next round.
    void ReadService(const tyTag& pTag)
    {
        const std::string_view lAttributes = AttributeText(pTag);
        std::string_view lMemo;
        if (pTag.inner.empty() || pTag.inner.back() != '/') {
            tyTag lNext;
            if (FScanner.Next(lNext)) {
                if (ClassifyElement(lNext.name) == tyElementKind::Memo)
                    lMemo = FScanner.TakeTextBeforeClosingTag();
                else
                    FPending = lNext;
            }
        }
        DecodeServiceInto(lAttributes, lMemo, NewRecord(FLandscape.Services));
    }

    // Appends a default record that remembers its place among its kind.
    template <class Rec> static Rec& NewRecord(std::vector<Rec>& pArray)
    {
        Rec& lRecord = pArray.emplace_back();
        lRecord.Origin = static_cast<std::int32_t>(pArray.size() - 1);
        return lRecord;
    }

    void ReleaseBefore(std::size_t pOffset)
    {
        if (!FRelease || pOffset < FReleased + kReleaseStep)
            return;
        FReleased = pOffset;
        FRelease(pOffset);
    }

    TagScanner FScanner;
    const std::string& FName;
    const tyReleaseHook& FRelease;
    bool FSawLandscape = false;
    std::size_t FReleased = 0;
    std::optional<tyTag> FPending;
    tyLandscape FLandscape;
};

} // namespace

tyLandscape ReadLandscapeBytes(std::string_view pBytes, const std::string& pName, std::size_t pAvailableMemory,
                               const tyReleaseHook& pRelease)
{
    const std::string_view lBytes = CutAtEndOfFileMark(pBytes);
    if (!HasLoneCarriageReturn(lBytes))
        return LandscapeScan(lBytes, pName, pAvailableMemory, pRelease).Run();
    const std::string lJoined = WithoutCarriageReturns(lBytes);
    if (pRelease)
        pRelease(pBytes.size());
    return LandscapeScan(lJoined, pName, pAvailableMemory, tyReleaseHook()).Run();
}

tyLandscape LoadLandscapeFromBuffer(std::string_view pBytes, const std::string& pName)
{
    return ReadLandscapeBytes(pBytes, pName, AvailableMemory(), tyReleaseHook());
}
