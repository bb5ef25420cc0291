// The filter of the workspace page: keeps the items whose service name,
// system ID or description (or shown text) holds the typed text, letter case
// ignored, and the workspaces and folders on the way to them. An empty text
// keeps everything.
//
// Each item is looked at once per text, however often the tree asks (a
// folder is kept for its items, and asks again when opened), in a lower-case
// copy of its texts made the first time; a text that extends the previous
// one looks only at the items that matched before. A new text re-sorts the
// proxy's rows as one change of layout rather than row by row, which on a
// tree of 100,000 items would cost seconds.
#pragma once

#include <QSortFilterProxyModel>

#include <cstdint>
#include <string>
#include <vector>

struct tyItem;

class TWorkspaceFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit TWorkspaceFilterModel(QObject* parent = nullptr);

    void setFilterText(const QString& pText);
    const QString& filterText() const { return FText; }

    void setSourceModel(QAbstractItemModel* pSourceModel) override;

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    // The number the item is known by here, given on first sight.
    std::size_t ordinalOf(const tyItem* pItem) const;
    bool itemMatches(std::size_t pOrdinal, const tyItem* pItem, const QModelIndex& pIndex) const;
    // The item's service name (or shown text), system ID and description,
    // ASCII letters in lower case, one per line.
    std::string lowerTextOf(const tyItem* pItem, const QModelIndex& pIndex) const;
    // The source changed: what was found no longer holds.
    void forgetMatches();

    QString FText;
    // FText in lower case when it is all ASCII: then the records are
    // searched as they are, without converting their texts.
    std::string FLowerAscii;
    bool FAscii = false;
    // Items are numbered on first sight through an open-addressing table of
    // their addresses (a tree of 100,000 items is asked for each of them
    // several times per text, so a lookup must cost next to nothing).
    mutable std::vector<const tyItem*> FSlots;       // power-of-two size, nullptr when free
    mutable std::vector<std::uint32_t> FSlotOrdinal; // by slot
    mutable std::vector<std::string> FLowerTexts;    // by ordinal
    // By ordinal, for FText and for the text before it while FText extends
    // that one: 0 not looked at, 1 no match, 2 a match.
    mutable std::vector<std::uint8_t> FMatches;
    std::vector<std::uint8_t> FPrevious;
    bool FNarrowing = false;
};
