// The workspace trees of a landscape as an item model: workspaces at the top,
// in each workspace or folder first its folders, then its items, in the order
// of the records. The model reads and edits the landscape's records in
// place; it holds no copy of them, only one small entry per workspace and
// folder that mirrors the nesting, so that 100,000 items cost no objects.
//
// Every edit goes through this model, so that the views and their persistent
// indexes (selection, expanded folders) follow it.
#pragma once

#include "model/uTypes.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QIcon>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

enum class tyTreeKind { None, Workspace, Folder, Item };

// A workspace, folder or item record with all it holds, as taken out of a
// tree or put back into one.
using tyTreeRecord = std::variant<tyWorkspace, tyNode, tyItem>;
// A node's place: its row under each of its ancestors from the top, then
// its own row (folders before items, as the model shows them).
using tyTreePath = std::vector<int>;

class TWorkspaceTreeModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    // Data roles beyond Qt's.
    enum Role {
        KindRole = Qt::UserRole + 1, // tyTreeKind as int
        FilterTextRole,              // an item's service name, system ID, description and shown text
        ServiceIDRole,               // an item's serviceid
    };
    static constexpr const char* kMimeType = "application/x-landscape-tree-node";

    explicit TWorkspaceTreeModel(QObject* parent = nullptr);
    ~TWorkspaceTreeModel() override;

    // Shows the trees of pLandscape, which must outlive the model or be
    // replaced first; nullptr shows nothing.
    void setLandscape(tyLandscape* pLandscape);
    // The services of the landscape changed: items show their new names.
    void servicesChanged();
    // Services of included files, each with the name of its file: an item
    // whose service is not in the landscape but in one of them shows its
    // name, and its tooltip tells the file. The services must outlive the
    // model or be replaced first; nullptr: none.
    void setIncludedServices(const std::vector<std::pair<const tyService*, QString>>* pServices);

    tyTreeKind kindOf(const QModelIndex& pIndex) const;
    // A workspace's or folder's name, or the text an item shows.
    QString nameOf(const QModelIndex& pIndex) const;
    // Whether a workspace or folder has a name attribute.
    bool hasName(const QModelIndex& pIndex) const;
    // The record behind an item index, or nullptr.
    const tyItem* itemAt(const QModelIndex& pIndex) const;
    // The service an item index points at, or nullptr (not an item, or the
    // service is not in this landscape).
    const tyService* serviceAt(const QModelIndex& pIndex) const;
    // Whether the item's service name, system ID or description, or the text
    // it shows, contains pLowerAscii (lower-case ASCII), ASCII letter case
    // ignored. The fast path of the filter: no text is converted.
    bool itemContainsAscii(const QModelIndex& pIndex, std::string_view pLowerAscii) const;
    // The expanded flag of a workspace or folder.
    bool isExpandedInFile(const QModelIndex& pIndex) const;

    // Edits. Each returns the index of the node it made or changed, or an
    // invalid index when it changed nothing.
    QModelIndex addWorkspace(const std::string& pName);
    QModelIndex addFolder(const QModelIndex& pParent, const std::string& pName);
    QModelIndex addItem(const QModelIndex& pParent, const std::string& pServiceID);
    QModelIndex rename(const QModelIndex& pIndex, const std::string& pName);
    void remove(const QModelIndex& pIndex);
    // Moves a folder or item to the end of pParent's folders or items; the
    // record keeps its Origin. Refused for workspaces, for a target that is
    // an item or the node itself or inside it, and when nothing would move.
    QModelIndex move(const QModelIndex& pIndex, const QModelIndex& pParent);
    // Takes a node out with all it holds; puts one back at a row of pParent
    // (a workspace among the workspaces, a folder among the folders, an
    // item among the items). Both refuse what does not fit (invalid index,
    // empty record).
    tyTreeRecord take(const QModelIndex& pIndex);
    QModelIndex insert(const QModelIndex& pParent, int pRow, tyTreeRecord pRecord);
    // Sets a workspace's or folder's name and its presence flag.
    QModelIndex setName(const QModelIndex& pIndex, const std::string& pName, bool pHasName);
    tyTreePath pathOf(const QModelIndex& pIndex) const;
    QModelIndex indexAt(const tyTreePath& pPath) const;
    // What a drop does instead of moving the node itself (the window makes
    // it a step of its history); returns the node's new place.
    void setDropMover(std::function<QModelIndex(const QModelIndex&, const QModelIndex&)> pMover);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

  signals:
    // A node was moved by a drop; pIndex is its new place.
    void nodeMoved(const QModelIndex& pIndex);

  private:
    // One workspace or folder: where it sits (row in its parent's folders,
    // or among the workspaces) and its folders.
    struct Folder {
        Folder* parent = nullptr; // nullptr for a workspace
        int row = 0;
        std::vector<std::unique_ptr<Folder>> children;
    };
    // The fields of a workspace or folder record, the two being alike.
    struct FolderRef {
        std::vector<tyNode>* Nodes;
        std::vector<tyItem>* Items;
        std::string* Name;
        bool* hasName;
        std::string* Description;
        bool* hasDescription;
        bool* Expanded;
        bool* Hidden;
    };

    template <class Rec> static FolderRef fieldsOf(Rec& pRecord);
    FolderRef refOf(const Folder* pFolder) const;
    Folder* folderAt(const QModelIndex& pIndex) const; // nullptr unless a workspace or folder
    tyItem* itemRecord(const QModelIndex& pIndex) const;
    QModelIndex indexOf(const Folder* pFolder) const;
    static void renumber(std::vector<std::unique_ptr<Folder>>& pFolders, std::size_t pFrom);
    static std::unique_ptr<Folder> mirror(Folder* pParent, int pRow, const std::vector<tyNode>& pNodes);
    void rebuildServiceIndex();
    const tyService* serviceOf(const tyItem& pItem) const;
    QString itemText(const tyItem& pItem) const;
    QVariant itemData(const tyItem& pItem, int pRole) const;
    QVariant folderData(const Folder* pFolder, const QModelIndex& pIndex, int pRole) const;
    void announceItemChanges(const QModelIndex& pParent);
    QModelIndex indexFromPath(const QByteArray& pPath) const;

    tyLandscape* FLandscape = nullptr;
    std::vector<std::unique_ptr<Folder>> FWorkspaces;
    std::function<QModelIndex(const QModelIndex&, const QModelIndex&)> FDropMover;
    // Service UUIDs in lower case -> index in Services. The keys are copies:
    // the services may change while another window is open, before
    // servicesChanged() is called.
    std::unordered_map<std::string, std::size_t> FServiceByUUID;
    // Included services by lower-case UUID: the service and its file.
    std::unordered_map<std::string, std::pair<const tyService*, QString>> FIncludedByUUID;
    // The file of an item's service when it comes from an include, or nullptr.
    const QString* includedFileOf(const tyItem& pItem) const;
    QIcon FWorkspaceIcon;
    QIcon FFolderIcon;
    QIcon FItemIcon;
    QFont FUnresolvedFont;
};
