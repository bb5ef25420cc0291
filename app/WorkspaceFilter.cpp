/*
 * Filters the workspace tree by a case-insensitive substring and remembers each item's result per
 * text. setFilterText stores the text, notes whether it contains the previous one and invalidates
 * the proxy. The proxy then calls filterAcceptsRow, which numbers each item by its address through
 * ordinalOf and answers from FMatches when the item was already judged. Otherwise it asks
 * itemMatches, which searches a lower-case text that lowerTextOf builds once. Any change the
 * source model signals discards all numbers, texts and results through forgetMatches.
 */
#include "app/WorkspaceFilter.h"
#include "widgets/Guarded.h"

#include "app/WorkspaceTreeModel.h"

#include <algorithm>

TWorkspaceFilterModel::TWorkspaceFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    // A folder stays when anything below it is kept.
    setRecursiveFilteringEnabled(true);
}

void TWorkspaceFilterModel::setSourceModel(QAbstractItemModel* pSourceModel)
{
    // Every connection from the old source to this proxy is dropped, so the forget handlers below
    // are neither connected twice nor left on a model no longer shown.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    // Ordinals are keyed by item addresses, which mean nothing in another model, so all of them go
    // before the switch.
    forgetMatches();
    // Any change of the tree may change what an item shows or which items
    // exist. Connected before the proxy connects its own handlers, so that
    // what was found is forgotten before the proxy looks at the rows again.
    if (pSourceModel) {
        const auto forget = [this] { forgetMatches(); };
        connectGuarded(pSourceModel, &QAbstractItemModel::modelReset, this, forget);
        connectGuarded(pSourceModel, &QAbstractItemModel::layoutChanged, this, forget);
        connectGuarded(pSourceModel, &QAbstractItemModel::rowsInserted, this, forget);
        connectGuarded(pSourceModel, &QAbstractItemModel::rowsRemoved, this, forget);
        connectGuarded(pSourceModel, &QAbstractItemModel::rowsMoved, this, forget);
        connectGuarded(pSourceModel, &QAbstractItemModel::dataChanged, this, forget);
    }
    QSortFilterProxyModel::setSourceModel(pSourceModel);
}

void TWorkspaceFilterModel::forgetMatches()
{
    // FText stays, so the next filterAcceptsRow calls judge every item anew for the same text;
    // FNarrowing is cleared because FPrevious is gone.
    FSlots.clear();
    FSlotOrdinal.clear();
    FLowerTexts.clear();
    FMatches.clear();
    FPrevious.clear();
    FNarrowing = false;
}

void TWorkspaceFilterModel::setFilterText(const QString& pText)
{
    // An unchanged text keeps every stored result and skips the invalidate.
    if (pText == FText)
        return;
    // Narrowing holds when the new text contains the old one anywhere, not only as an extension:
    // going from "ab" to "xaby", an item without "ab" still cannot hold "xaby". From an empty text
    // it never holds.
    FNarrowing = !FText.isEmpty() && pText.contains(FText, Qt::CaseInsensitive);
    // The old results become FPrevious, and FMatches restarts with one zero per item numbered so
    // far, so it stays as long as FLowerTexts.
    if (FNarrowing)
        FPrevious.swap(FMatches);
    else
        FPrevious.clear();
    FMatches.assign(FLowerTexts.size(), 0);
    FText = pText;
    // With an all-ASCII text the search runs on byte strings; any other character sends each item
    // through QString's case-insensitive search instead.
    FAscii = std::all_of(FText.begin(), FText.end(), [](QChar c) { return c.unicode() < 0x80; });
    FLowerAscii = FAscii ? FText.toLower().toStdString() : std::string();
    invalidate();
}

bool TWorkspaceFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // An empty text keeps every row without numbering any item.
    if (FText.isEmpty())
        return true;
    const QModelIndex lIndex = sourceModel()->index(sourceRow, 0, sourceParent);
    // Only this model's items are numbered and cached; any other source is judged every time from
    // its roles, keeping rows of item kind whose filter text holds FText.
    const auto* lModel = qobject_cast<const TWorkspaceTreeModel*>(sourceModel());
    if (!lModel)
        return lIndex.data(TWorkspaceTreeModel::KindRole).toInt() == static_cast<int>(tyTreeKind::Item) &&
               lIndex.data(TWorkspaceTreeModel::FilterTextRole)
                   .toString()
                   .contains(FText, Qt::CaseInsensitive);
    const tyItem* lItem = lModel->itemAt(lIndex);
    // A row with no item is not kept for itself; recursive filtering still keeps it when a row
    // below it is kept.
    if (!lItem)
        return false;
    const std::size_t lOrdinal = ordinalOf(lItem);
    // A stored 1 or 2 answers repeated questions for the same text without searching again.
    if (FMatches[lOrdinal] != 0)
        return FMatches[lOrdinal] == 2;
    // An item that did not hold the shorter text cannot hold this one.
    const bool lFailedBefore = FNarrowing && lOrdinal < FPrevious.size() && FPrevious[lOrdinal] == 1;
    // Only a recorded 1 skips the search: a 0 or 2 from the previous text still needs a look, and
    // an ordinal given after that text has no entry in FPrevious.
    const bool lMatches = !lFailedBefore && itemMatches(lOrdinal, lItem, lIndex);
    FMatches[lOrdinal] = lMatches ? 2 : 1;
    return lMatches;
}

std::size_t TWorkspaceFilterModel::ordinalOf(const tyItem* pItem) const
{
    // Kept at most half full, so that probing stays short.
    if (2 * (FLowerTexts.size() + 1) > FSlots.size()) {
        // Starting at 1024 slots and doubling keeps the size a power of two, so lMask selects a
        // slot. The first call grows the empty table to 1024, and that table grows again when the
        // 513th item is about to be added (2 * 513 > 1024).
        std::vector<const tyItem*> lSlots(std::max<std::size_t>(1024, FSlots.size() * 2), nullptr);
        std::vector<std::uint32_t> lOrdinals(lSlots.size(), 0);
        const std::size_t lMask = lSlots.size() - 1;
        // Every occupied slot is placed again under the new mask; ordinals travel with their
        // items, so FMatches and FLowerTexts need no change.
        for (std::size_t lSlot = 0; lSlot < FSlots.size(); ++lSlot) {
            if (!FSlots[lSlot])
                continue;
            // The address's low four bits are dropped and the product's bits from the twentieth up
            // pick the slot; a taken slot moves the probe one slot on, wrapping at the end.
            std::size_t lAt =
                (reinterpret_cast<std::uintptr_t>(FSlots[lSlot]) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & lMask;
            while (lSlots[lAt])
                lAt = (lAt + 1) & lMask;
            lSlots[lAt] = FSlots[lSlot];
            lOrdinals[lAt] = FSlotOrdinal[lSlot];
        }
        FSlots.swap(lSlots);
        FSlotOrdinal.swap(lOrdinals);
    }
    const std::size_t lMask = FSlots.size() - 1;
    // Same hash and linear probe as above: it stops at the item's slot or at the first free one,
    // which means the item is new.
    std::size_t lAt = (reinterpret_cast<std::uintptr_t>(pItem) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & lMask;
    while (FSlots[lAt] && FSlots[lAt] != pItem)
        lAt = (lAt + 1) & lMask;
    // A new item takes the next ordinal and gets an empty text and a 0 result, keeping both
    // vectors indexed by ordinal.
    if (!FSlots[lAt]) {
        FSlots[lAt] = pItem;
        FSlotOrdinal[lAt] = static_cast<std::uint32_t>(FLowerTexts.size());
        FLowerTexts.emplace_back();
        FMatches.push_back(0);
    }
    return FSlotOrdinal[lAt];
}

bool TWorkspaceFilterModel::itemMatches(std::size_t pOrdinal, const tyItem* pItem,
                                        const QModelIndex& pIndex) const
{
    // A non-ASCII text is searched in the item's filter-text role each time; FLowerTexts is not
    // used.
    if (!FAscii)
        return pIndex.data(TWorkspaceTreeModel::FilterTextRole)
            .toString()
            .contains(FText, Qt::CaseInsensitive);
    std::string& lText = FLowerTexts[pOrdinal];
    // An empty string means not built yet, so an item whose texts are all empty is built again on
    // each look.
    if (lText.empty())
        lText = lowerTextOf(pItem, pIndex);
    // FLowerAscii is not empty here, as filterAcceptsRow returns early on an empty text.
    return lText.find(FLowerAscii) != std::string::npos;
}

std::string TWorkspaceFilterModel::lowerTextOf(const tyItem* pItem, const QModelIndex& pIndex) const
{
    std::string lText;
    // Reached only through filterAcceptsRow after its qobject_cast found a TWorkspaceTreeModel,
    // which is the type this cast names.
    const auto* lModel = static_cast<const TWorkspaceTreeModel*>(sourceModel());
    if (const tyService* lService = lModel->serviceAt(pIndex)) {
        // A service without a name puts its item's ServiceID in its place. Fields are joined by
        // line feeds, so a typed text without one cannot match across two fields.
        lText.append(lService->Name.empty() ? pItem->ServiceID : lService->Name).append(1, '\n');
        lText.append(lService->SystemID).append(1, '\n').append(lService->Description);
    } else {
        lText = pItem->ServiceID;
    }
    // Only A to Z are lowered, byte by byte, leaving UTF-8 sequences untouched and matching the
    // lowering of the all-ASCII FLowerAscii.
    for (char& c : lText)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lText;
}
