/*
 * Searches every present field of a landscape's records for a text, ignoring letter case, and
 * collects hits with their place, record name, field name and surrounding context. FindInLandscape
 * walks the workspace trees first, then each repository array and the header, feeding each record
 * to a single TFinder. TFinder folds the needle once, turns each field into text and records
 * matches until the limit is passed, which sets Truncated. Folding maps each byte to exactly one
 * byte, so a match position found while folding indexes the unfolded value directly, and ContextOf
 * relies on that.
 */
#include "model/FindText.h"

#include "model/FieldCatalog.h"
#include "model/uTools.h"

#include "model/AsciiCase.h"

#include <type_traits>
#include <unordered_map>

namespace {

// The byte at pText[pAt] in lower case. Latin-1 capitals in UTF-8 are
// 0xC3 0x80..0x9E (0x97 is the multiplication sign); their small letters
// are 0x20 higher in the second byte.
inline unsigned char FoldAt(std::string_view pText, std::size_t pAt)
{
    const auto c = static_cast<unsigned char>(pText[pAt]);
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 0x20);
    if (c >= 0x80 && c <= 0x9E && c != 0x97 && pAt > 0 && static_cast<unsigned char>(pText[pAt - 1]) == 0xC3)
        return static_cast<unsigned char>(c + 0x20);
    return c;
}

std::string Folded(std::string_view pText)
{
    // The result has the same length as pText, and a 0xC3 lead byte itself is left as it is; only
    // the byte after it may change.
    std::string lFolded(pText);
    for (std::size_t i = 0; i < pText.size(); ++i)
        lFolded[i] = static_cast<char>(FoldAt(pText, i));
    return lFolded;
}

// The needle is folded already.
std::size_t FindFolded(std::string_view pText, std::string_view pNeedle)
{
    // An empty needle never matches, so the result is npos rather than 0.
    if (pNeedle.empty() || pNeedle.size() > pText.size())
        return std::string_view::npos;
    const auto lFirst = static_cast<unsigned char>(pNeedle[0]);
    // lLast is the last start at which the needle still fits. pText is folded position by position
    // rather than copied, and FoldAt still reads the real preceding byte to recognise two-byte
    // letters.
    const std::size_t lLast = pText.size() - pNeedle.size();
    for (std::size_t i = 0; i <= lLast; ++i) {
        if (FoldAt(pText, i) != lFirst)
            continue;
        std::size_t k = 1;
        while (k < pNeedle.size() && FoldAt(pText, i + k) == static_cast<unsigned char>(pNeedle[k]))
            ++k;
        if (k == pNeedle.size())
            return i;
    }
    return std::string_view::npos;
}

// Up to 30 bytes either side of the match, cut at whole UTF-8 characters,
// with "..." where the field goes on.
std::string ContextOf(std::string_view pText, std::size_t pAt, std::size_t pLength)
{
    constexpr std::size_t kSide = 30;
    // For a 5-byte match at 50 in a 200-byte field, the bounds start at 20 and 85. Each end then
    // moves outward past continuation bytes so that no character is split, and both sides get
    // "...".
    std::size_t lBegin = pAt > kSide ? pAt - kSide : 0;
    std::size_t lEnd = std::min(pText.size(), pAt + pLength + kSide);
    auto lContinuation = [&](std::size_t i) {
        return i < pText.size() && (static_cast<unsigned char>(pText[i]) & 0xC0) == 0x80;
    };
    while (lBegin > 0 && lContinuation(lBegin))
        --lBegin;
    while (lEnd < pText.size() && lContinuation(lEnd))
        ++lEnd;
    std::string lContext;
    if (lBegin > 0)
        lContext += "...";
    for (char c : pText.substr(lBegin, lEnd - lBegin))
        lContext += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    if (lEnd < pText.size())
        lContext += "...";
    return lContext;
}

std::string LowerAsciiCopy(std::string_view pText)
{
    std::string lLower(pText);
    for (char& c : lLower)
        c = LowerAscii(c);
    return lLower;
}

// Holds the state of one search: the folded needle, the hit limit, a reference to the landscape's
// services, which must outlive the finder, and the growing result.
class TFinder {
  public:
    TFinder(std::string_view pText, std::size_t pLimit, const tyServices& pServices)
        : FNeedle(Folded(pText)), FLimit(pLimit), FServices(pServices)
    {
    }

    // Truncated is set only when a match turns up after pLimit hits are already stored. A
    // landscape with exactly pLimit matches is therefore not marked full, and the walk goes on to
    // its end.
    bool full() const { return FResult.Truncated; }
    // The result is moved out, so the finder holds a moved-from result afterwards.
    tyFindResult take() { return std::move(FResult); }

    // Every present field of pRecord; pName() says what the list calls it,
    // asked only for a match.
    template <class Rec, class Name>
    void record(const Rec& pRecord, tyFindPlace pPlace, std::size_t pIndex, const Name& pName,
                const std::vector<int>& pPath = {})
    {
        // A null flag means the field has no presence flag and is always searched. Numbers are
        // matched in decimal, so "12" finds 312. A field of any other type, such as bool, takes
        // none of the branches and is not searched.
        VisitFieldsOf<Rec>([&](std::string_view pField, std::string_view, auto pMember, auto pFlag) {
            if (full() || (pFlag && !(pRecord.*pFlag)))
                return;
            using T = std::decay_t<decltype(pRecord.*pMember)>;
            if constexpr (std::is_same_v<T, std::string>)
                field(pRecord.*pMember, pPlace, pIndex, pName, pField, pPath);
            else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint8_t> ||
                               std::is_same_v<T, std::int8_t>)
                field(std::to_string(pRecord.*pMember), pPlace, pIndex, pName, pField, pPath);
            else if constexpr (std::is_same_v<T, tyServiceType>)
                field(ServiceTypeToStr(pRecord.*pMember), pPlace, pIndex, pName, pField, pPath);
            else if constexpr (std::is_same_v<T, tyCanvasAppType>)
                field(CanvasAppTypeToStr(pRecord.*pMember), pPlace, pIndex, pName, pField, pPath);
        });
    }

    // A workspace or folder, then its folders, then its items.
    template <class NodeLike> void tree(const NodeLike& pNode, tyFindPlace pPlace, std::vector<int>& pPath)
    {
        // pPath is the row path of pNode itself, so the node is recorded with index 0. Folders get
        // rows first and items follow: with 2 folders, the first item is row 2.
        record(pNode, pPlace, 0, [&] { return pNode.Name; }, pPath);
        for (std::size_t i = 0; i < pNode.Node.size() && !full(); ++i) {
            pPath.push_back(static_cast<int>(i));
            tree(pNode.Node[i], pPlace, pPath);
            pPath.pop_back();
        }
        for (std::size_t i = 0; i < pNode.Item.size() && !full(); ++i) {
            pPath.push_back(static_cast<int>(pNode.Node.size() + i));
            const tyItem& lItem = pNode.Item[i];
            record(lItem, pPlace, 0, [&] { return itemName(lItem); }, pPath);
            pPath.pop_back();
        }
    }

  private:
    // An item is listed by its service's name, as the tree shows it; one
    // whose service is not in this file by its serviceid.
    std::string itemName(const tyItem& pItem)
    {
        // The UUID index is built on the first item name asked for, so a search with no item hits
        // never builds it. Keys are lower-cased, and emplace keeps the first service for a
        // repeated UUID. A service that is found but has an empty name also falls back to the
        // serviceid.
        if (FServiceByUUID.empty() && !FServices.empty())
            for (std::size_t i = 0; i < FServices.size(); ++i)
                FServiceByUUID.emplace(LowerAsciiCopy(FServices[i].UUID), i);
        const auto lFound = FServiceByUUID.find(LowerAsciiCopy(pItem.ServiceID));
        if (lFound == FServiceByUUID.end() || FServices[lFound->second].Name.empty())
            return pItem.ServiceID;
        return FServices[lFound->second].Name;
    }

    template <class Name>
    void field(std::string_view pValue, tyFindPlace pPlace, std::size_t pIndex, const Name& pName,
               std::string_view pField, const std::vector<int>& pPath)
    {
        const std::size_t lAt = FindFolded(pValue, FNeedle);
        if (lAt == std::string_view::npos)
            return;
        // pName() is evaluated only past this point, so names are worked out just for records that
        // match and still fit.
        if (FResult.Hits.size() >= FLimit) {
            FResult.Truncated = true;
            return;
        }
        FResult.Hits.push_back({pPlace, pIndex, pPath, pName(), std::string(pField), ContextOf(pValue, lAt, FNeedle.size())});
    }

    std::string FNeedle;
    std::size_t FLimit;
    const tyServices& FServices;
    std::unordered_map<std::string, std::size_t> FServiceByUUID; // lower-case UUID -> index, first wins
    tyFindResult FResult;
};

// i is stored as the hit's Index, and the name lambda captures it by reference; it is only called
// inside record, before i moves on.
template <class Rec, class NameOf>
void FindIn(TFinder& pFinder, const std::vector<Rec>& pRecords, tyFindPlace pPlace, NameOf pNameOf)
{
    for (std::size_t i = 0; i < pRecords.size() && !pFinder.full(); ++i)
        pFinder.record(pRecords[i], pPlace, i, [&] { return pNameOf(pRecords[i]); });
}

} // namespace

std::size_t FindIgnoringCase(std::string_view pText, std::string_view pNeedle)
{
    return FindFolded(pText, Folded(pNeedle));
}

tyFindResult FindInLandscape(const tyLandscape& pLandscape, std::string_view pText, std::size_t pLimit)
{
    // Returning early skips the whole walk; FindFolded would in any case match nothing with an
    // empty needle.
    if (pText.empty())
        return {};
    TFinder lFinder(pText, pLimit, pLandscape.Services);
    auto lName = [](const auto& pRecord) -> std::string { return pRecord.Name; };
    std::vector<int> lPath;
    // Each workspace's path starts with its own index. The order of the calls below sets the order
    // of the hits and, once the finder is full, decides which places are never searched.
    for (std::size_t i = 0; i < pLandscape.Workspaces.size() && !lFinder.full(); ++i) {
        lPath.assign(1, static_cast<int>(i));
        lFinder.tree(pLandscape.Workspaces[i], tyFindPlace::Workspace, lPath);
    }
    FindIn(lFinder, pLandscape.MessageServers, tyFindPlace::MessageServer, lName);
    FindIn(lFinder, pLandscape.Routers, tyFindPlace::Router, lName);
    FindIn(lFinder, pLandscape.LDAPS, tyFindPlace::LDAP, lName);
    FindIn(lFinder, pLandscape.Includes, tyFindPlace::Include, [](const tyInclude& pInclude) {
        return pInclude.URL.empty() ? std::to_string(pInclude.Index) : pInclude.URL;
    });
    FindIn(lFinder, pLandscape.Configuration, tyFindPlace::Parameter,
           [](const tyParameter& pParameter) { return pParameter.Key; });
    if (!lFinder.full())
        lFinder.record(pLandscape, tyFindPlace::Header, 0, [] { return std::string("SAPUILandscape"); });
    FindIn(lFinder, pLandscape.Services, tyFindPlace::Service, lName);
    return lFinder.take();
}
