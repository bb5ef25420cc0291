/*
 * Shows the landscape's workspaces, folders and items as a one-column Qt item model and edits the
 * records inside the landscape itself. Each workspace and folder has a small Folder entry holding
 * its parent and row. An index's internal pointer is its parent's entry (nullptr at the top), and
 * its row counts the parent's folders first, then its items. Items have no entry: rows past the
 * folders are looked up in the parent's Items. Records are found again through refOf on each
 * access. Every edit runs between Qt's begin/end calls and renumbers the entries, and items find
 * their services through lower-cased UUID maps.
 */
#include "app/WorkspaceTreeModel.h"

#include "widgets/Icons.h"
#include "model/uTools.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QIODevice>
#include <QMimeData>
#include <QPalette>

#include <algorithm>

namespace {

// Only ASCII A–Z count, so callers can skip making a lower-case copy when this is false.
bool HasUpperCase(std::string_view pText)
{
    return std::any_of(pText.begin(), pText.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Folds only ASCII letters and leaves other bytes, such as UTF-8 sequences, as they are: "AbC-1"
// becomes "abc-1".
std::string Lowered(std::string_view pText)
{
    std::string lText(pText);
    for (char& c : lText)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lText;
}

// Only pText is folded, so pLowerAscii must already be lower case; a needle holding an upper-case
// letter never matches.
bool ContainsAsciiNoCase(std::string_view pText, std::string_view pLowerAscii)
{
    const auto lFound = std::search(pText.begin(), pText.end(), pLowerAscii.begin(), pLowerAscii.end(),
                                    [](char c, char pLower) {
                                        return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == pLower;
                                    });
    // std::search returns begin for an empty needle, which equals end when pText is empty as well;
    // the second test makes an empty needle match any text, empty text included.
    return lFound != pText.end() || pLowerAscii.empty();
}

// Passing the size means the text is not scanned for a terminator, and embedded zero bytes are
// kept.
QString FromUtf8(const std::string& pText)
{
    return QString::fromUtf8(pText.data(), static_cast<qsizetype>(pText.size()));
}

} // namespace

TWorkspaceTreeModel::TWorkspaceTreeModel(QObject* parent)
    : QAbstractItemModel(parent), FWorkspaceIcon(Icons::workspace()), FFolderIcon(Icons::folder()),
      FItemIcon(Icons::item())
{
    // This italic font marks items whose service cannot be found (see FontRole in itemData).
    FUnresolvedFont.setItalic(true);
}

TWorkspaceTreeModel::~TWorkspaceTreeModel() = default;

// --- The mirror of the nesting ------------------------------------------------------------

std::unique_ptr<TWorkspaceTreeModel::Folder> TWorkspaceTreeModel::mirror(Folder* pParent, int pRow,
                                                                         const std::vector<tyNode>& pNodes)
{
    // Builds one entry per node, recursing through each node's Node vector, so the entry tree
    // matches the records' nesting with row equal to the vector position. Items get no entries.
    auto lFolder = std::make_unique<Folder>();
    lFolder->parent = pParent;
    lFolder->row = pRow;
    lFolder->children.reserve(pNodes.size());
    for (std::size_t i = 0; i < pNodes.size(); ++i)
        lFolder->children.push_back(mirror(lFolder.get(), static_cast<int>(i), pNodes[i].Node));
    return lFolder;
}

// The reset keeps views from asking for data while the entry tree and the service index are
// rebuilt. A null landscape leaves both empty, and rowCount then reports nothing.
void TWorkspaceTreeModel::setLandscape(tyLandscape* pLandscape)
{
    beginResetModel();
    FLandscape = pLandscape;
    FWorkspaces.clear();
    if (FLandscape) {
        FWorkspaces.reserve(FLandscape->Workspaces.size());
        for (std::size_t i = 0; i < FLandscape->Workspaces.size(); ++i)
            FWorkspaces.push_back(mirror(nullptr, static_cast<int>(i), FLandscape->Workspaces[i].Node));
    }
    rebuildServiceIndex();
    endResetModel();
}

// Stored rows must equal vector positions because indexOf and refOf rely on them. After erasing
// row 1 of four, the entries at 2 and 3 become 1 and 2; entries before pFrom are left alone.
void TWorkspaceTreeModel::renumber(std::vector<std::unique_ptr<Folder>>& pFolders, std::size_t pFrom)
{
    for (std::size_t i = pFrom; i < pFolders.size(); ++i)
        pFolders[i]->row = static_cast<int>(i);
}

// Works for tyWorkspace and tyNode alike because both have fields with these names; the pointers
// are valid only until the record's vector changes.
template <class Rec> TWorkspaceTreeModel::FolderRef TWorkspaceTreeModel::fieldsOf(Rec& pRecord)
{
    return {&pRecord.Node,        &pRecord.Item,           &pRecord.Name,     &pRecord.hasName,
            &pRecord.Description, &pRecord.hasDescription, &pRecord.Expanded, &pRecord.Hidden};
}

// The record is found from the top each time: records move in memory when
// their arrays change, the path of rows does not.
TWorkspaceTreeModel::FolderRef TWorkspaceTreeModel::refOf(const Folder* pFolder) const
{
    // The walk up takes as many steps as the folder is deep: a workspace is Workspaces[row], and a
    // folder is entry row of its parent's Nodes.
    if (!pFolder->parent)
        return fieldsOf(FLandscape->Workspaces[static_cast<std::size_t>(pFolder->row)]);
    return fieldsOf((*refOf(pFolder->parent).Nodes)[static_cast<std::size_t>(pFolder->row)]);
}

// Rows past the parent's folder count are items and give nullptr, as do indexes from another
// model.
TWorkspaceTreeModel::Folder* TWorkspaceTreeModel::folderAt(const QModelIndex& pIndex) const
{
    if (!pIndex.isValid() || pIndex.model() != this)
        return nullptr;
    const auto lRow = static_cast<std::size_t>(pIndex.row());
    auto* lParent = static_cast<Folder*>(pIndex.internalPointer());
    const auto& lSiblings = lParent ? lParent->children : FWorkspaces;
    return lRow < lSiblings.size() ? lSiblings[lRow].get() : nullptr;
}

// A top-level index (no parent entry) is a workspace and never an item. Under a parent with 2
// folders, row 3 is item 1, and a row past the items gives nullptr.
tyItem* TWorkspaceTreeModel::itemRecord(const QModelIndex& pIndex) const
{
    if (!pIndex.isValid() || pIndex.model() != this)
        return nullptr;
    auto* lParent = static_cast<Folder*>(pIndex.internalPointer());
    if (!lParent)
        return nullptr;
    const auto lRow = static_cast<std::size_t>(pIndex.row());
    if (lRow < lParent->children.size())
        return nullptr;
    std::vector<tyItem>& lItems = *refOf(lParent).Items;
    const std::size_t lItem = lRow - lParent->children.size();
    return lItem < lItems.size() ? &lItems[lItem] : nullptr;
}

QModelIndex TWorkspaceTreeModel::indexOf(const Folder* pFolder) const
{
    // The index of a workspace or folder carries its parent's entry, so it is rebuilt from the
    // entry's own row and parent.
    return pFolder ? createIndex(pFolder->row, 0, pFolder->parent) : QModelIndex();
}

// --- Services ---------------------------------------------------------------------------------

void TWorkspaceTreeModel::rebuildServiceIndex()
{
    // Rebuilt from scratch. Keys are lower case, services with no UUID are skipped, and emplace
    // leaves the first of two equal UUIDs in place.
    FServiceByUUID.clear();
    if (!FLandscape)
        return;
    FServiceByUUID.reserve(FLandscape->Services.size());
    for (std::size_t i = 0; i < FLandscape->Services.size(); ++i) {
        const std::string& lUUID = FLandscape->Services[i].UUID;
        if (lUUID.empty())
            continue;
        // The first service with a UUID wins.
        FServiceByUUID.emplace(HasUpperCase(lUUID) ? Lowered(lUUID) : lUUID, i);
    }
}

// UUIDs are hexadecimal: letter case does not tell two apart.
const tyService* TWorkspaceTreeModel::serviceOf(const tyItem& pItem) const
{
    if (pItem.ServiceID.empty())
        return nullptr;
    // The exact key is tried first so that an already lower-case ID costs no copy; a lower-cased
    // copy is made only when the ID has an upper-case letter.
    auto lFound = FServiceByUUID.find(pItem.ServiceID);
    if (lFound == FServiceByUUID.end() && HasUpperCase(pItem.ServiceID))
        lFound = FServiceByUUID.find(Lowered(pItem.ServiceID));
    // A stored index past the end of Services (the list shrank before servicesChanged) counts as
    // not found. The lookup then falls to the included services, which are only reached when the
    // landscape's own services lack the UUID.
    if (lFound == FServiceByUUID.end() || lFound->second >= FLandscape->Services.size()) {
        const auto lIncluded = FIncludedByUUID.find(Lowered(pItem.ServiceID));
        return lIncluded == FIncludedByUUID.end() ? nullptr : lIncluded->second.first;
    }
    return &FLandscape->Services[lFound->second];
}

// Gives a file only when the UUID is missing from the landscape's own services, in line with
// serviceOf trying its own services first.
const QString* TWorkspaceTreeModel::includedFileOf(const tyItem& pItem) const
{
    if (FIncludedByUUID.empty() || pItem.ServiceID.empty())
        return nullptr;
    const auto lOwn = FServiceByUUID.find(Lowered(pItem.ServiceID));
    if (lOwn != FServiceByUUID.end())
        return nullptr;
    const auto lIncluded = FIncludedByUUID.find(Lowered(pItem.ServiceID));
    return lIncluded == FIncludedByUUID.end() ? nullptr : &lIncluded->second.second;
}

void TWorkspaceTreeModel::setIncludedServices(const std::vector<std::pair<const tyService*, QString>>* pServices)
{
    // Each entry's service pointer is dereferenced, so entries must not be null. Afterwards every
    // row is announced because any item's text, font and tooltip may change.
    FIncludedByUUID.clear();
    if (pServices)
        for (const auto& [lService, lFile] : *pServices)
            if (!lService->UUID.empty())
                FIncludedByUUID.emplace(Lowered(lService->UUID), std::make_pair(lService, lFile)); // the first wins
    for (const auto& lWorkspace : FWorkspaces)
        announceItemChanges(indexOf(lWorkspace.get()));
}

void TWorkspaceTreeModel::servicesChanged()
{
    // The index must be rebuilt before the announcement so that views read the new names.
    rebuildServiceIndex();
    for (const auto& lWorkspace : FWorkspaces)
        announceItemChanges(indexOf(lWorkspace.get()));
}

// Tells the views that every item under pParent may show something new.
void TWorkspaceTreeModel::announceItemChanges(const QModelIndex& pParent)
{
    // Announces the parent's whole row range, folders included, then recurses into each child
    // folder. Items are never recursed into because they have no children.
    const int lRows = rowCount(pParent);
    if (lRows > 0)
        emit dataChanged(index(0, 0, pParent), index(lRows - 1, 0, pParent));
    if (const Folder* lFolder = folderAt(pParent))
        for (const auto& lChild : lFolder->children)
            announceItemChanges(indexOf(lChild.get()));
}

// --- Reading --------------------------------------------------------------------------------

QModelIndex TWorkspaceTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Rows out of range and any column but 0 give an invalid index; the internal pointer is the
    // parent's entry, nullptr for workspaces.
    if (row < 0 || column != 0 || row >= rowCount(parent))
        return {};
    return createIndex(row, 0, parent.isValid() ? folderAt(parent) : nullptr);
}

QModelIndex TWorkspaceTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    // The stored pointer is the parent's entry, so the parent index comes straight from that entry
    // with no search.
    return indexOf(static_cast<const Folder*>(child.internalPointer()));
}

int TWorkspaceTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!FLandscape)
        return 0;
    if (!parent.isValid())
        return static_cast<int>(FWorkspaces.size());
    // Only a column-0 workspace or folder has rows; an item or any other column gives 0.
    const Folder* lFolder = parent.column() == 0 ? folderAt(parent) : nullptr;
    if (!lFolder)
        return 0;
    // Folders come first, then items: a folder with 2 subfolders and 3 items has 5 rows.
    return static_cast<int>(lFolder->children.size() + refOf(lFolder).Items->size());
}

int TWorkspaceTreeModel::columnCount(const QModelIndex& /*parent*/) const
{
    return 1;
}

tyTreeKind TWorkspaceTreeModel::kindOf(const QModelIndex& pIndex) const
{
    if (!pIndex.isValid() || pIndex.model() != this)
        return tyTreeKind::None;
    if (const Folder* lFolder = folderAt(pIndex))
        return lFolder->parent ? tyTreeKind::Folder : tyTreeKind::Workspace;
    return itemRecord(pIndex) ? tyTreeKind::Item : tyTreeKind::None;
}

QString TWorkspaceTreeModel::nameOf(const QModelIndex& pIndex) const
{
    if (const Folder* lFolder = folderAt(pIndex))
        return FromUtf8(*refOf(lFolder).Name);
    if (const tyItem* lItem = itemRecord(pIndex))
        return itemText(*lItem);
    return {};
}

bool TWorkspaceTreeModel::hasName(const QModelIndex& pIndex) const
{
    const Folder* lFolder = folderAt(pIndex);
    return lFolder && *refOf(lFolder).hasName;
}

const tyItem* TWorkspaceTreeModel::itemAt(const QModelIndex& pIndex) const
{
    return itemRecord(pIndex);
}

const tyService* TWorkspaceTreeModel::serviceAt(const QModelIndex& pIndex) const
{
    const tyItem* lItem = itemRecord(pIndex);
    return lItem ? serviceOf(*lItem) : nullptr;
}

bool TWorkspaceTreeModel::itemContainsAscii(const QModelIndex& pIndex, std::string_view pLowerAscii) const
{
    const tyItem* lItem = itemRecord(pIndex);
    if (!lItem)
        return false;
    // An unresolved item is matched only on its serviceid. A resolved one is matched on its name,
    // or its serviceid when the name is empty, then its system ID, then its description.
    const tyService* lService = serviceOf(*lItem);
    if (!lService)
        return ContainsAsciiNoCase(lItem->ServiceID, pLowerAscii);
    return ContainsAsciiNoCase(lService->Name.empty() ? lItem->ServiceID : lService->Name, pLowerAscii) ||
           ContainsAsciiNoCase(lService->SystemID, pLowerAscii) ||
           ContainsAsciiNoCase(lService->Description, pLowerAscii);
}

bool TWorkspaceTreeModel::isExpandedInFile(const QModelIndex& pIndex) const
{
    const Folder* lFolder = folderAt(pIndex);
    return lFolder && *refOf(lFolder).Expanded;
}

// An item shows its service's name; one whose service is not in this file
// (it may be in an included one) shows its serviceid.
QString TWorkspaceTreeModel::itemText(const tyItem& pItem) const
{
    const tyService* lService = serviceOf(pItem);
    // An empty service name falls back to the serviceid, just as an unresolved service does.
    return lService && !lService->Name.empty() ? FromUtf8(lService->Name) : FromUtf8(pItem.ServiceID);
}

QVariant TWorkspaceTreeModel::itemData(const tyItem& pItem, int pRole) const
{
    switch (pRole) {
    case Qt::DisplayRole:
        return itemText(pItem);
    case Qt::DecorationRole:
        return FItemIcon;
    case Qt::ToolTipRole:
        // The source file line is added only for services taken from an included file.
        if (const tyService* lService = serviceOf(pItem)) {
            QString lTip = tr("Type: %1\nSystem ID: %2")
                               .arg(FromUtf8(ServiceTypeToStr(lService->ServiceType)), FromUtf8(lService->SystemID));
            if (const QString* lFile = includedFileOf(pItem))
                lTip += u'\n' + tr("from %1").arg(*lFile);
            return lTip;
        }
        return tr("Service not in this file");
    case Qt::FontRole:
        // A null QVariant lets the view use its default font, while an unresolved item is shown in
        // italic.
        return serviceOf(pItem) ? QVariant() : QVariant(FUnresolvedFont);
    case Qt::ForegroundRole:
        // Hidden items are shown with the disabled text brush but stay enabled and selectable.
        return pItem.Hidden ? QVariant(QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text))
                            : QVariant();
    case KindRole:
        return static_cast<int>(tyTreeKind::Item);
    case ServiceIDRole:
        return FromUtf8(pItem.ServiceID);
    case FilterTextRole: {
        // Shown text, system ID and description are joined by newlines, so a filter searching this
        // role sees all three.
        QString lText = itemText(pItem);
        if (const tyService* lService = serviceOf(pItem))
            lText.append(u'\n').append(FromUtf8(lService->SystemID)).append(u'\n').append(
                FromUtf8(lService->Description));
        return lText;
    }
    default:
        return {};
    }
}

QVariant TWorkspaceTreeModel::folderData(const Folder* pFolder, const QModelIndex& pIndex, int pRole) const
{
    // Fetched once so that every role reads from the same record without another walk up.
    const FolderRef lRef = refOf(pFolder);
    switch (pRole) {
    case Qt::DisplayRole:
        return FromUtf8(*lRef.Name);
    case Qt::DecorationRole:
        return pFolder->parent ? FFolderIcon : FWorkspaceIcon;
    case Qt::ToolTipRole:
        return lRef.Description->empty() ? QVariant() : QVariant(FromUtf8(*lRef.Description));
    case Qt::ForegroundRole:
        return *lRef.Hidden ? QVariant(QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text))
                            : QVariant();
    case KindRole:
        return static_cast<int>(kindOf(pIndex));
    default:
        return {};
    }
}

QVariant TWorkspaceTreeModel::data(const QModelIndex& index, int role) const
{
    if (const Folder* lFolder = folderAt(index))
        return folderData(lFolder, index, role);
    if (const tyItem* lItem = itemRecord(index))
        return itemData(*lItem, role);
    return {};
}

Qt::ItemFlags TWorkspaceTreeModel::flags(const QModelIndex& index) const
{
    // Workspaces cannot be dragged, and items accept no drops, so only workspaces and folders are
    // drop targets.
    switch (kindOf(index)) {
    case tyTreeKind::Workspace:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    case tyTreeKind::Folder:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    case tyTreeKind::Item:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    case tyTreeKind::None:
        break;
    }
    return Qt::NoItemFlags;
}

// --- Editing ----------------------------------------------------------------------------------

QModelIndex TWorkspaceTreeModel::addWorkspace(const std::string& pName)
{
    if (!FLandscape)
        return {};
    // The new workspace goes last, so no existing row shifts and no renumbering is needed.
    const int lRow = static_cast<int>(FWorkspaces.size());
    beginInsertRows({}, lRow, lRow);
    tyWorkspace& lWorkspace = FLandscape->Workspaces.emplace_back();
    lWorkspace.UUID = GenerateUUID();
    // hasUUID stays false when GenerateUUID gives an empty string.
    lWorkspace.hasUUID = !lWorkspace.UUID.empty();
    lWorkspace.Name = pName;
    lWorkspace.hasName = true;
    FWorkspaces.push_back(mirror(nullptr, lRow, {}));
    endInsertRows();
    return index(lRow, 0);
}

QModelIndex TWorkspaceTreeModel::addFolder(const QModelIndex& pParent, const std::string& pName)
{
    Folder* lParent = folderAt(pParent);
    if (!lParent)
        return {};
    // The new folder goes after the existing folders and before the items: with 2 folders and 3
    // items it takes row 2, and the items shift to rows 3–5.
    const int lRow = static_cast<int>(lParent->children.size());
    beginInsertRows(pParent, lRow, lRow);
    tyNode& lNode = refOf(lParent).Nodes->emplace_back();
    lNode.UUID = GenerateUUID();
    lNode.hasUUID = !lNode.UUID.empty();
    lNode.Name = pName;
    lNode.hasName = true;
    lParent->children.push_back(mirror(lParent, lRow, {}));
    endInsertRows();
    return index(lRow, 0, pParent);
}

QModelIndex TWorkspaceTreeModel::addItem(const QModelIndex& pParent, const std::string& pServiceID)
{
    Folder* lParent = folderAt(pParent);
    if (!lParent)
        return {};
    // Items come last, so the new item's row is the full row count and it needs no entry.
    const int lRow = rowCount(pParent);
    beginInsertRows(pParent, lRow, lRow);
    tyItem& lItem = refOf(lParent).Items->emplace_back();
    lItem.UUID = GenerateUUID();
    lItem.hasUUID = !lItem.UUID.empty();
    lItem.ServiceID = pServiceID;
    lItem.hasServiceID = true;
    endInsertRows();
    return index(lRow, 0, pParent);
}

QModelIndex TWorkspaceTreeModel::rename(const QModelIndex& pIndex, const std::string& pName)
{
    const Folder* lFolder = folderAt(pIndex);
    if (!lFolder)
        return {};
    const FolderRef lRef = refOf(lFolder);
    // A rename to the same present name changes nothing and returns an invalid index; a name that
    // was absent is still set, along with its flag.
    if (*lRef.hasName && *lRef.Name == pName)
        return {};
    *lRef.Name = pName;
    *lRef.hasName = true;
    emit dataChanged(pIndex, pIndex);
    return pIndex;
}

void TWorkspaceTreeModel::remove(const QModelIndex& pIndex)
{
    const tyTreeKind lKind = kindOf(pIndex);
    if (lKind == tyTreeKind::None)
        return;
    // The parent is taken before anything is erased; for a workspace it is invalid and lParent
    // stays null and unused.
    const QModelIndex lParentIndex = pIndex.parent();
    Folder* lParent = folderAt(lParentIndex);
    const auto lRow = static_cast<std::size_t>(pIndex.row());
    beginRemoveRows(lParentIndex, pIndex.row(), pIndex.row());
    if (lKind == tyTreeKind::Workspace) {
        FLandscape->Workspaces.erase(FLandscape->Workspaces.begin() + static_cast<std::ptrdiff_t>(lRow));
        FWorkspaces.erase(FWorkspaces.begin() + static_cast<std::ptrdiff_t>(lRow));
        renumber(FWorkspaces, lRow);
    } else if (lKind == tyTreeKind::Folder) {
        std::vector<tyNode>& lNodes = *refOf(lParent).Nodes;
        lNodes.erase(lNodes.begin() + static_cast<std::ptrdiff_t>(lRow));
        lParent->children.erase(lParent->children.begin() + static_cast<std::ptrdiff_t>(lRow));
        renumber(lParent->children, lRow);
    } else {
        std::vector<tyItem>& lItems = *refOf(lParent).Items;
        // Items have no entries, so only the record is erased; its place among Items is the row
        // minus the folder count.
        lItems.erase(lItems.begin() + static_cast<std::ptrdiff_t>(lRow - lParent->children.size()));
    }
    endRemoveRows();
}

QModelIndex TWorkspaceTreeModel::move(const QModelIndex& pIndex, const QModelIndex& pParent)
{
    const tyTreeKind lKind = kindOf(pIndex);
    Folder* lTarget = folderAt(pParent);
    if ((lKind != tyTreeKind::Folder && lKind != tyTreeKind::Item) || !lTarget)
        return {};
    const QModelIndex lSourceIndex = pIndex.parent();
    Folder* lSource = folderAt(lSourceIndex);
    const int lRow = pIndex.row();

    if (lKind == tyTreeKind::Folder) {
        Folder* lMoved = lSource->children[static_cast<std::size_t>(lRow)].get();
        // Walks up from the target, refusing to put a folder inside itself or any folder beneath
        // it.
        for (const Folder* f = lTarget; f; f = f->parent)
            if (f == lMoved)
                return {};
        // The destination is the end of the target's folders, which is before its first item. With
        // folders A, B, C in one parent, moving A (row 0) to destination 3 leaves it at row 2.
        const int lEnd = static_cast<int>(lTarget->children.size());
        if (lTarget == lSource && lRow == lEnd - 1)
            return {};
        // Qt refuses moves it cannot express, and the model then changes nothing.
        if (!beginMoveRows(lSourceIndex, lRow, lRow, pParent, lEnd))
            return {};
        std::vector<tyNode>& lFrom = *refOf(lSource).Nodes;
        // The record is moved out before the erase so that erasing does not destroy it.
        tyNode lNode = std::move(lFrom[static_cast<std::size_t>(lRow)]);
        lFrom.erase(lFrom.begin() + lRow);
        std::unique_ptr<Folder> lEntry = std::move(lSource->children[static_cast<std::size_t>(lRow)]);
        lSource->children.erase(lSource->children.begin() + lRow);
        renumber(lSource->children, static_cast<std::size_t>(lRow));
        // The target is found again: the erase may have moved its record.
        refOf(lTarget).Nodes->push_back(std::move(lNode));
        lEntry->parent = lTarget;
        lEntry->row = static_cast<int>(lTarget->children.size());
        lTarget->children.push_back(std::move(lEntry));
        endMoveRows();
        // The entry now holds its new parent and row, so indexOf gives its new place.
        return indexOf(lMoved);
    }

    // For an item the destination is the end of all rows, after the target's last item.
    const int lEnd = rowCount(pParent);
    if (lTarget == lSource && lRow == lEnd - 1)
        return {};
    if (!beginMoveRows(lSourceIndex, lRow, lRow, pParent, lEnd))
        return {};
    std::vector<tyItem>& lFrom = *refOf(lSource).Items;
    // The item's place among Items is its row minus the source's folder count.
    const auto lAt = static_cast<std::size_t>(lRow) - lSource->children.size();
    tyItem lItem = std::move(lFrom[lAt]);
    lFrom.erase(lFrom.begin() + static_cast<std::ptrdiff_t>(lAt));
    refOf(lTarget).Items->push_back(std::move(lItem));
    endMoveRows();
    // The moved item is now the target's last row.
    return index(rowCount(pParent) - 1, 0, pParent);
}

// --- Taking out and putting back -------------------------------------------------------------

tyTreeRecord TWorkspaceTreeModel::take(const QModelIndex& pIndex)
{
    // Takes a copy of the record before remove erases it. An index of no kind returns a default
    // variant, which holds an empty tyWorkspace, and removes nothing.
    tyTreeRecord lRecord;
    switch (kindOf(pIndex)) {
    case tyTreeKind::Workspace:
        lRecord = FLandscape->Workspaces[static_cast<std::size_t>(pIndex.row())];
        break;
    case tyTreeKind::Folder: {
        const Folder* lParent = folderAt(pIndex.parent());
        lRecord = (*refOf(lParent).Nodes)[static_cast<std::size_t>(pIndex.row())];
        break;
    }
    case tyTreeKind::Item:
        lRecord = *itemRecord(pIndex);
        break;
    case tyTreeKind::None:
        return lRecord;
    }
    remove(pIndex);
    return lRecord;
}

QModelIndex TWorkspaceTreeModel::insert(const QModelIndex& pParent, int pRow, tyTreeRecord pRecord)
{
    if (!FLandscape || pRow < 0)
        return {};
    Folder* lParent = folderAt(pParent);
    if (auto* lWorkspace = std::get_if<tyWorkspace>(&pRecord)) {
        // Workspaces go only at the top, at any row from 0 up to the count, where the count means
        // appending.
        if (pParent.isValid() || pRow > static_cast<int>(FWorkspaces.size()))
            return {};
        beginInsertRows({}, pRow, pRow);
        // The entry tree is built before the record is moved into the vector, since a moved-from
        // Node can no longer be read.
        auto lMirror = mirror(nullptr, pRow, lWorkspace->Node);
        FLandscape->Workspaces.insert(FLandscape->Workspaces.begin() + pRow, std::move(*lWorkspace));
        FWorkspaces.insert(FWorkspaces.begin() + pRow, std::move(lMirror));
        renumber(FWorkspaces, static_cast<std::size_t>(pRow));
        endInsertRows();
        return index(pRow, 0);
    }
    if (!lParent)
        return {};
    const int lFolders = static_cast<int>(lParent->children.size());
    if (auto* lNode = std::get_if<tyNode>(&pRecord)) {
        // A folder goes among the folders, at a row up to the folder count, so it is never placed
        // after an item.
        if (pRow > lFolders)
            return {};
        beginInsertRows(pParent, pRow, pRow);
        auto lMirror = mirror(lParent, pRow, lNode->Node);
        std::vector<tyNode>& lNodes = *refOf(lParent).Nodes;
        lNodes.insert(lNodes.begin() + pRow, std::move(*lNode));
        lParent->children.insert(lParent->children.begin() + pRow, std::move(lMirror));
        renumber(lParent->children, static_cast<std::size_t>(pRow));
        endInsertRows();
        return index(pRow, 0, pParent);
    }
    std::vector<tyItem>& lItems = *refOf(lParent).Items;
    // An item's row must fall within the item range, ends included. With 2 folders and 1 item,
    // rows 2 and 3 are accepted, and row 3 puts it at Items[1].
    if (pRow < lFolders || pRow > lFolders + static_cast<int>(lItems.size()))
        return {};
    beginInsertRows(pParent, pRow, pRow);
    lItems.insert(lItems.begin() + (pRow - lFolders), std::get<tyItem>(std::move(pRecord)));
    endInsertRows();
    return index(pRow, 0, pParent);
}

QModelIndex TWorkspaceTreeModel::setName(const QModelIndex& pIndex, const std::string& pName, bool pHasName)
{
    // Unlike rename, this always writes and announces the name, and it can clear the flag to bring
    // back a record with no name attribute.
    const Folder* lFolder = folderAt(pIndex);
    if (!lFolder)
        return {};
    const FolderRef lRef = refOf(lFolder);
    *lRef.Name = pName;
    *lRef.hasName = pHasName;
    emit dataChanged(pIndex, pIndex);
    return pIndex;
}

tyTreePath TWorkspaceTreeModel::pathOf(const QModelIndex& pIndex) const
{
    tyTreePath lPath;
    // Rows are gathered from the node up to the top, each in front: folder row 1 of workspace 0
    // gives [0, 1].
    for (QModelIndex i = pIndex; i.isValid(); i = i.parent())
        lPath.insert(lPath.begin(), i.row());
    return lPath;
}

QModelIndex TWorkspaceTreeModel::indexAt(const tyTreePath& pPath) const
{
    QModelIndex lIndex;
    // Any row out of range gives an invalid index, and an empty path gives the invalid root index.
    for (int lRow : pPath) {
        lIndex = index(lRow, 0, lIndex);
        if (!lIndex.isValid())
            return {};
    }
    return lIndex;
}

void TWorkspaceTreeModel::setDropMover(std::function<QModelIndex(const QModelIndex&, const QModelIndex&)> pMover)
{
    // When a mover is set, dropMimeData calls it instead of move.
    FDropMover = std::move(pMover);
}

// --- Drag and drop ------------------------------------------------------------------------------
// A dragged node travels as the rows from the top of the tree down to it.

Qt::DropActions TWorkspaceTreeModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions TWorkspaceTreeModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

QStringList TWorkspaceTreeModel::mimeTypes() const
{
    return {QString::fromLatin1(kMimeType)};
}

QMimeData* TWorkspaceTreeModel::mimeData(const QModelIndexList& indexes) const
{
    // Only one index whose flags allow dragging is packed, which leaves out workspaces and items.
    if (indexes.size() != 1 || !(flags(indexes.front()) & Qt::ItemIsDragEnabled))
        return nullptr;
    QList<int> lPath;
    // Builds the same rows as pathOf, but into a QList<int> so that QDataStream can write it.
    for (QModelIndex i = indexes.front(); i.isValid(); i = i.parent())
        lPath.prepend(i.row());
    QByteArray lBytes;
    QDataStream lOut(&lBytes, QIODevice::WriteOnly);
    lOut << lPath;
    auto* lData = new QMimeData;
    lData->setData(QString::fromLatin1(kMimeType), lBytes);
    return lData;
}

QModelIndex TWorkspaceTreeModel::indexFromPath(const QByteArray& pPath) const
{
    QList<int> lPath;
    QDataStream lIn(pPath);
    lIn >> lPath;
    // Malformed or truncated bytes give a bad stream status and are turned away before any row is
    // followed.
    if (lIn.status() != QDataStream::Ok)
        return {};
    QModelIndex lIndex;
    for (int lRow : lPath) {
        lIndex = index(lRow, 0, lIndex);
        if (!lIndex.isValid())
            return {};
    }
    return lIndex;
}

bool TWorkspaceTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int /*row*/,
                                          int /*column*/, const QModelIndex& parent) const
{
    // Only a move onto a workspace or folder is accepted; the row and column dropped on are
    // ignored. A drop into the node itself is refused later by move.
    if (action != Qt::MoveAction || !data || !folderAt(parent))
        return false;
    const QModelIndex lDragged = indexFromPath(data->data(QString::fromLatin1(kMimeType)));
    return flags(lDragged) & Qt::ItemIsDragEnabled;
}

// The dropped node goes to the end of the target's folders or items,
// wherever among the target's children it was let go.
bool TWorkspaceTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                       const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const QModelIndex lDragged = indexFromPath(data->data(QString::fromLatin1(kMimeType)));
    // The mover returns the node's new place; a refused move gives an invalid index, which here
    // fails the drop.
    const QModelIndex lMoved = FDropMover ? FDropMover(lDragged, parent) : move(lDragged, parent);
    if (!lMoved.isValid())
        return false;
    // Sent only after a drop that moved something, with the node's new index.
    emit nodeMoved(lMoved);
    return true;
}
