/*
 * Compares two landscapes and lists how the second differs from the first: one entry for the
 * landscape's own fields, then per repository the records found only in the first (removed), only
 * in the second (added), or paired but with differing fields (changed). Records pair by a match
 * text built from the lowercase UUID or else the key, URL, service ID or name, and equal texts
 * pair in order of appearance. Workspace trees are compared twice: workspaces as an array, then
 * all nodes and all items flattened across every workspace, so a record with a UUID that moved to
 * another parent still pairs and shows a "Parent" change.
 */
#include "model/compare/LandscapeDiff.h"

#include "model/AsciiCase.h"
#include "model/compare/RecordCompare.h"

#include <deque>
#include <type_traits>
#include <unordered_map>

namespace {

template <class Rec> constexpr bool kHasUUID = !std::is_same_v<Rec, tyParameter> && !std::is_same_v<Rec, tyInclude>;

std::string LowerText(std::string_view pText)
{
    std::string lText(pText);
    for (char& c : lText)
        c = LowerAscii(c);
    return lText;
}

// pLetter then pText; built by append, which GCC 12's -Wrestrict does not
// mistake for an overlapping copy as it does "u" + text.
std::string Tagged(char pLetter, std::string_view pText)
{
    std::string lText(1, pLetter);
    lText.append(pText);
    return lText;
}

std::string Joined(std::string_view pParent, std::string_view pChild)
{
    std::string lText(pParent);
    lText += '/';
    lText.append(pChild);
    return lText;
}

// Unlike the verifier, only an empty string counts as no UUID here; one made of spaces still
// matches by UUID.
bool HasUuid(const auto& pRecord)
{
    return pRecord.hasUUID && !pRecord.UUID.empty();
}

// The text records are matched by: a kind letter, so that a UUID never meets
// a name, then the UUID in lower case, the key, the URL or the name.
template <class Rec> std::string MatchText(const Rec& pRecord)
{
    // A UUID "AB-1" gives "uab-1"; with the flag off only the letter remains, so two unnamed
    // routers both give "n" and pair in order.
    if constexpr (std::is_same_v<Rec, tyParameter>)
        return Tagged('k', pRecord.hasKey ? std::string_view(pRecord.Key) : std::string_view());
    else if constexpr (std::is_same_v<Rec, tyInclude>)
        return Tagged('l', pRecord.hasURL ? std::string_view(pRecord.URL) : std::string_view());
    else if (HasUuid(pRecord))
        return Tagged('u', LowerText(pRecord.UUID));
    else if constexpr (std::is_same_v<Rec, tyItem>)
        return Tagged('s', pRecord.hasServiceID ? std::string_view(pRecord.ServiceID) : std::string_view());
    else
        return Tagged('n', pRecord.hasName ? std::string_view(pRecord.Name) : std::string_view());
}

// For each of pOther's keys, the index of the first unpaired equal key of
// pThis, or -1; equal keys pair in order.
std::vector<std::int32_t> PairKeys(const std::vector<std::string>& pThis, const std::vector<std::string>& pOther)
{
    std::unordered_map<std::string_view, std::int32_t> lFirst;
    lFirst.reserve(pThis.size());
    std::vector<std::int32_t> lNext(pThis.size(), -1);
    // Walking pThis backwards makes each key's map value the head of a chain of its indexes in
    // ascending order, with lNext linking each to the next.
    for (std::size_t i = pThis.size(); i-- > 0;) {
        const auto [lAt, lNew] = lFirst.try_emplace(pThis[i], static_cast<std::int32_t>(i));
        if (!lNew) {
            lNext[i] = lAt->second;
            lAt->second = static_cast<std::int32_t>(i);
        }
    }
    std::vector<std::int32_t> lPartner(pOther.size(), -1);
    // Each key of pOther takes the head of its chain and advances it: for pThis [a, b, a] and
    // pOther [a, a, a] the chain for a is 0 then 2, so the partners are 0, 2 and -1.
    for (std::size_t j = 0; j < pOther.size(); ++j) {
        const auto lAt = lFirst.find(pOther[j]);
        if (lAt == lFirst.end() || lAt->second < 0)
            continue;
        lPartner[j] = lAt->second;
        lAt->second = lNext[static_cast<std::size_t>(lAt->second)];
    }
    return lPartner;
}

template <class Rec> std::vector<std::string> MatchTexts(const std::vector<Rec>& pRecords)
{
    std::vector<std::string> lKeys;
    lKeys.reserve(pRecords.size());
    for (const Rec& lRecord : pRecords)
        lKeys.push_back(MatchText(lRecord));
    return lKeys;
}

// Partners seen from pThis: for each of its records, the other's index or -1.
std::vector<std::int32_t> Reverse(const std::vector<std::int32_t>& pPartners, std::size_t pThisSize)
{
    // PairKeys gives each pThis index to at most one of pOther's records, so this inverse has no
    // conflicts.
    std::vector<std::int32_t> lReverse(pThisSize, -1);
    for (std::size_t j = 0; j < pPartners.size(); ++j)
        if (pPartners[j] >= 0)
            lReverse[static_cast<std::size_t>(pPartners[j])] = static_cast<std::int32_t>(j);
    return lReverse;
}

tyDifference Only(tyDifferenceKind pKind, tyRepositoryKind pRepository, std::int32_t pThis, std::int32_t pOther)
{
    tyDifference lDifference;
    lDifference.Kind = pKind;
    lDifference.Repository = pRepository;
    lDifference.ThisIndex = pThis;
    lDifference.OtherIndex = pOther;
    return lDifference;
}

template <class Rec>
void CompareArray(tyRepositoryKind pRepository, const std::vector<Rec>& pThis, const std::vector<Rec>& pOther,
                  std::vector<tyDifference>& pOut)
{
    // Unpaired records of pThis are listed first as removed, paired ones as changed only when
    // SameRecord finds them different, then unpaired records of pOther as added; key and name come
    // from the side the entry's index refers to.
    const std::vector<std::int32_t> lOtherPartner = MatchRecords(pThis, pOther);
    const std::vector<std::int32_t> lThisPartner = Reverse(lOtherPartner, pThis.size());
    for (std::size_t i = 0; i < pThis.size(); ++i) {
        const std::int32_t j = lThisPartner[i];
        const auto lThisIndex = static_cast<std::int32_t>(i);
        if (j < 0) {
            pOut.push_back(Only(tyDifferenceKind::Removed, pRepository, lThisIndex, -1));
        } else if (!SameRecord(pThis[i], pOther[static_cast<std::size_t>(j)])) {
            pOut.push_back(Only(tyDifferenceKind::Changed, pRepository, lThisIndex, j));
            pOut.back().Fields = FieldDifferences(pThis[i], pOther[static_cast<std::size_t>(j)]);
        } else {
            // Identical pairs get no entry, so the key and name below are written only for entries
            // just added.
            continue;
        }
        pOut.back().Key = DisplayKey(pThis[i]);
        pOut.back().Name = DisplayName(pThis[i]);
    }
    for (std::size_t j = 0; j < pOther.size(); ++j)
        if (lOtherPartner[j] < 0) {
            pOut.push_back(Only(tyDifferenceKind::Added, pRepository, -1, static_cast<std::int32_t>(j)));
            pOut.back().Key = DisplayKey(pOther[j]);
            pOut.back().Name = DisplayName(pOther[j]);
        }
}

// --- Workspace trees, flattened ----------------------------------------------

struct tyTreeRow {
    // Exactly one of Folder and Entry is set.
    const tyNode* Folder = nullptr; // else Entry
    const tyItem* Entry = nullptr;
    std::int32_t Workspace = 0;
    // An item without UUID, with service ID "x", in a workspace named "Dev" that has no UUID gets
    // "nDev/sx".
    std::string Key;                  // match text, scoped by the parent's where the record has no UUID
    const std::string* ParentKey;     // the parent's match text
    const std::string* ParentShown;   // the parent's key as listed
};

struct tyTree {
    std::vector<tyTreeRow> Folders;
    std::vector<tyTreeRow> Entries;
    // A deque keeps the addresses of earlier texts when it grows, which the ParentKey and
    // ParentShown pointers need; a vector could move them.
    std::deque<std::string> Parents; // the texts ParentKey and ParentShown point to
};

template <class Parent>
void FlattenChildren(const Parent& pParent, std::int32_t pWorkspace, std::string pParentKey, tyTree& pTree)
{
    // Each parent adds two texts: its match text, from which unscoped child keys are built, and
    // its key as DisplayKey shows it.
    const std::string* lParentKey = &pTree.Parents.emplace_back(std::move(pParentKey));
    const std::string* lParentShown = &pTree.Parents.emplace_back(DisplayKey(pParent));
    for (const tyItem& lItem : pParent.Item) {
        std::string lKey = MatchText(lItem);
        if (!HasUuid(lItem))
            lKey = Joined(*lParentKey, lKey);
        pTree.Entries.push_back({nullptr, &lItem, pWorkspace, std::move(lKey), lParentKey, lParentShown});
    }
    for (const tyNode& lNode : pParent.Node) {
        std::string lKey = MatchText(lNode);
        if (!HasUuid(lNode))
            lKey = Joined(*lParentKey, lKey);
        // The row keeps a copy of lKey because lKey is then moved into the call below as the
        // parent text of this node's children.
        pTree.Folders.push_back({&lNode, nullptr, pWorkspace, lKey, lParentKey, lParentShown});
        FlattenChildren(lNode, pWorkspace, std::move(lKey), pTree);
    }
}

tyTree Flatten(const tyWorkspaces& pWorkspaces)
{
    tyTree lTree;
    for (std::size_t w = 0; w < pWorkspaces.size(); ++w)
        FlattenChildren(pWorkspaces[w], static_cast<std::int32_t>(w), MatchText(pWorkspaces[w]), lTree);
    return lTree;
}

std::vector<std::string> KeysOf(const std::vector<tyTreeRow>& pRows)
{
    std::vector<std::string> lKeys;
    lKeys.reserve(pRows.size());
    for (const tyTreeRow& lRow : pRows)
        lKeys.push_back(lRow.Key);
    return lKeys;
}

// Service names by UUID, for naming entries.
class tyServiceNames {
  public:
    explicit tyServiceNames(const tyServices& pServices) : FServices(pServices) {}
    // The map is built on the first call, from lowercase service UUID to service name, keeping the
    // first service for a repeated UUID; an item whose ServiceID matches no service is named by
    // the ServiceID itself. Names are views into the services, which must outlive this object.
    std::string NameOf(const tyItem& pEntry)
    {
        if (FNames.empty())
            for (const tyService& lService : FServices)
                if (HasUuid(lService))
                    FNames.try_emplace(LowerText(lService.UUID), lService.Name);
        const auto lAt = FNames.find(LowerText(pEntry.ServiceID));
        return lAt == FNames.end() ? pEntry.ServiceID : std::string(lAt->second);
    }

  private:
    const tyServices& FServices;
    std::unordered_map<std::string, std::string_view> FNames;
};

void Describe(tyDifference& pDifference, const tyTreeRow& pRow, tyServiceNames& pNames)
{
    // Part makes RepositoryText add ".Node" or ".Item"; an entry is named by the service it links
    // to.
    pDifference.Part = pRow.Folder ? tyTreePart::Folder : tyTreePart::Entry;
    pDifference.Key = pRow.Folder ? DisplayKey(*pRow.Folder) : DisplayKey(*pRow.Entry);
    pDifference.Name = pRow.Folder ? DisplayName(*pRow.Folder) : pNames.NameOf(*pRow.Entry);
}

std::vector<tyFieldDifference> RowDifferences(const tyTreeRow& pThis, const tyTreeRow& pOther)
{
    std::vector<tyFieldDifference> lFields = pThis.Folder ? FieldDifferences(*pThis.Folder, *pOther.Folder)
                                                          : FieldDifferences(*pThis.Entry, *pOther.Entry);
    // Rows with a UUID can pair under different parents; the change is listed as a "Parent" field
    // showing both parents' display keys.
    if (*pThis.ParentKey != *pOther.ParentKey)
        lFields.push_back({"Parent", *pThis.ParentShown, *pOther.ParentShown});
    return lFields;
}

void CompareRows(const std::vector<tyTreeRow>& pThis, const std::vector<tyTreeRow>& pOther, tyServiceNames& pThisNames,
                 tyServiceNames& pOtherNames, std::vector<tyDifference>& pOut)
{
    const std::vector<std::int32_t> lOtherPartner = PairKeys(KeysOf(pThis), KeysOf(pOther));
    const std::vector<std::int32_t> lThisPartner = Reverse(lOtherPartner, pThis.size());
    for (std::size_t i = 0; i < pThis.size(); ++i) {
        const std::int32_t j = lThisPartner[i];
        if (j < 0) {
            // Tree rows carry the index of their workspace rather than their own row; Key and Name
            // set by Describe tell which row it is.
            pOut.push_back(Only(tyDifferenceKind::Removed, tyRepositoryKind::Workspaces, pThis[i].Workspace, -1));
        } else {
            std::vector<tyFieldDifference> lFields = RowDifferences(pThis[i], pOther[static_cast<std::size_t>(j)]);
            if (lFields.empty())
                continue;
            pOut.push_back(Only(tyDifferenceKind::Changed, tyRepositoryKind::Workspaces, pThis[i].Workspace,
                                pOther[static_cast<std::size_t>(j)].Workspace));
            pOut.back().Fields = std::move(lFields);
        }
        Describe(pOut.back(), pThis[i], pThisNames);
    }
    for (std::size_t j = 0; j < pOther.size(); ++j)
        if (lOtherPartner[j] < 0) {
            pOut.push_back(Only(tyDifferenceKind::Added, tyRepositoryKind::Workspaces, -1, pOther[j].Workspace));
            Describe(pOut.back(), pOther[j], pOtherNames);
        }
}

void CompareTrees(const tyLandscape& pThis, const tyLandscape& pOther, std::vector<tyDifference>& pOut)
{
    // Workspaces pair among themselves first, then nodes and items are paired across all
    // workspaces, nodes before items.
    CompareArray(tyRepositoryKind::Workspaces, pThis.Workspaces, pOther.Workspaces, pOut);
    const tyTree lThis = Flatten(pThis.Workspaces);
    const tyTree lOther = Flatten(pOther.Workspaces);
    tyServiceNames lThisNames(pThis.Services);
    tyServiceNames lOtherNames(pOther.Services);
    CompareRows(lThis.Folders, lOther.Folders, lThisNames, lOtherNames, pOut);
    CompareRows(lThis.Entries, lOther.Entries, lThisNames, lOtherNames, pOut);
}

} // namespace

template <class Rec>
std::vector<std::int32_t> MatchRecords(const std::vector<Rec>& pThis, const std::vector<Rec>& pOther)
{
    // For each record of pOther, the index of its partner in pThis, or -1.
    return PairKeys(MatchTexts(pThis), MatchTexts(pOther));
}

template <class Rec> std::string DisplayKey(const Rec& pRecord)
{
    // The same choice as MatchText but without the kind letter and without lowercasing, so a UUID
    // appears as written.
    if constexpr (std::is_same_v<Rec, tyParameter>)
        return pRecord.Key;
    else if constexpr (std::is_same_v<Rec, tyInclude>)
        return pRecord.URL;
    else if (HasUuid(pRecord))
        return pRecord.UUID;
    else if constexpr (std::is_same_v<Rec, tyItem>)
        return pRecord.ServiceID;
    else
        return pRecord.Name;
}

template <class Rec> std::string DisplayName(const Rec& pRecord)
{
    if constexpr (std::is_same_v<Rec, tyParameter>)
        return pRecord.Key;
    else if constexpr (std::is_same_v<Rec, tyItem>)
        return pRecord.ServiceID;
    else
        return pRecord.Name;
}

// Explicit instantiations, so the templates defined here can be used elsewhere for these nine
// record types.
#define LANDSCAPE_DIFF_INSTANTIATE(Rec)                                                                              \
    template std::vector<std::int32_t> MatchRecords(const std::vector<Rec>&, const std::vector<Rec>&);              \
    template std::string DisplayKey(const Rec&);                                                                     \
    template std::string DisplayName(const Rec&);
LANDSCAPE_DIFF_INSTANTIATE(tyService)
LANDSCAPE_DIFF_INSTANTIATE(tyMessageServer)
LANDSCAPE_DIFF_INSTANTIATE(tyRouter)
LANDSCAPE_DIFF_INSTANTIATE(tyLDAP)
LANDSCAPE_DIFF_INSTANTIATE(tyInclude)
LANDSCAPE_DIFF_INSTANTIATE(tyParameter)
LANDSCAPE_DIFF_INSTANTIATE(tyWorkspace)
LANDSCAPE_DIFF_INSTANTIATE(tyNode)
LANDSCAPE_DIFF_INSTANTIATE(tyItem)
#undef LANDSCAPE_DIFF_INSTANTIATE

std::string_view DifferenceKindName(tyDifferenceKind pKind)
{
    // Changed, and any value outside the listed enumerators, gives "changed".
    switch (pKind) {
    case tyDifferenceKind::Added:
        return "added";
    case tyDifferenceKind::Removed:
        return "removed";
    case tyDifferenceKind::Changed:
        break;
    }
    return "changed";
}

std::string RepositoryText(const tyDifference& pDifference)
{
    // A difference with no repository is the entry CompareLandscapes makes for the landscape's own
    // fields.
    if (!pDifference.Repository)
        return "Landscape";
    std::string lText(RepositoryName(*pDifference.Repository));
    if (pDifference.Part == tyTreePart::Folder)
        lText += ".Node";
    else if (pDifference.Part == tyTreePart::Entry)
        lText += ".Item";
    return lText;
}

std::vector<tyDifference> CompareLandscapes(const tyLandscape& pThis, const tyLandscape& pOther)
{
    std::vector<tyDifference> lOut;
    // The header entry is default-constructed, leaving its repository unset, which RepositoryText
    // shows as "Landscape".
    std::vector<tyFieldDifference> lHeader = FieldDifferences(pThis, pOther);
    if (!lHeader.empty()) {
        lOut.emplace_back();
        lOut.back().Fields = std::move(lHeader);
    }
    CompareArray(tyRepositoryKind::Services, pThis.Services, pOther.Services, lOut);
    CompareTrees(pThis, pOther, lOut);
    CompareArray(tyRepositoryKind::MessageServers, pThis.MessageServers, pOther.MessageServers, lOut);
    CompareArray(tyRepositoryKind::Routers, pThis.Routers, pOther.Routers, lOut);
    CompareArray(tyRepositoryKind::LDAPS, pThis.LDAPS, pOther.LDAPS, lOut);
    CompareArray(tyRepositoryKind::Includes, pThis.Includes, pOther.Includes, lOut);
    CompareArray(tyRepositoryKind::Configuration, pThis.Configuration, pOther.Configuration, lOut);
    return lOut;
}
