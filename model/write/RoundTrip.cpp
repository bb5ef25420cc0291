// The read-back check of a save: the new bytes go through the reader, and
// every record is compared with the one that was to be saved as soon as it is
// read, then dropped, so the check holds one record at a time.
#include "model/read/Reader.h"
#include "model/compare/RecordCompare.h"
#include "model/write/SourceMap.h"
#include "model/write/Writer.h"
#include "model/uTools.h"

#include <array>
#include <optional>

namespace {

// Where a workspace or folder read back differs from the one saved, below
// its own name: "field Name", "folder \"Prod\", entry 3, field TimeStamp",
// "the number of entries"; empty when they are equal.
template <class NodeLike> std::string TreeDifference(const NodeLike& pRead, const NodeLike& pExpected)
{
    // Checks run from the node's own fields, to its counts of folders and entries, to each folder
    // in turn and then each entry; the first difference found ends the walk, so only one is ever
    // reported.
    if (const std::string_view lField = FirstDifferentField(pRead, pExpected); !lField.empty())
        return "field " + std::string(lField);
    // Counts are compared before the loops below index both vectors by pRead's size, so pExpected
    // is never indexed past its end.
    if (pRead.Node.size() != pExpected.Node.size())
        return "the number of folders";
    if (pRead.Item.size() != pExpected.Item.size())
        return "the number of entries";
    // Folders descend recursively, and each level puts the expected folder's name in front of the
    // inner path, e.g. "folder \"Prod\", entry 3, field TimeStamp".
    for (std::size_t i = 0; i < pRead.Node.size(); ++i)
        if (std::string lInner = TreeDifference(pRead.Node[i], pExpected.Node[i]); !lInner.empty())
            return "folder \"" + VisibleText(pExpected.Node[i].Name) + "\", " + lInner;
    // Entries are flat records compared field by field; the number shown is 1-based, so Item[2] is
    // reported as "entry 3".
    for (std::size_t i = 0; i < pRead.Item.size(); ++i)
        if (const std::string_view lField = FirstDifferentField(pRead.Item[i], pExpected.Item[i]); !lField.empty())
            return "entry " + std::to_string(i + 1) + ", field " + std::string(lField);
    return {};
}

// Reader observer that compares each flat record with the saved record of the same list and
// position as soon as the reader has appended it, then pops it; the landscape's own fields and the
// workspace trees are left to Finish.
class RoundTripCheck : public tyReadObserver {
  public:
    explicit RoundTripCheck(const tyLandscape& pExpected) : FExpected(pExpected) {}

    void Recorded(tyElementKind pKind, const tyRecordPlace&, const tyTag&, tyLandscape& pLandscape) override
    {
        // The numbers 0 to 5 are cast to tyListKind by Title and RecordPlace, so they must follow
        // that enum's order; Configuration and Parameter share counter 5 because both land in the
        // Configuration list, and every other kind is ignored here.
        switch (pKind) {
        case tyElementKind::Service: return Check(0, pLandscape.Services, FExpected.Services);
        case tyElementKind::MessageServer: return Check(1, pLandscape.MessageServers, FExpected.MessageServers);
        case tyElementKind::Router: return Check(2, pLandscape.Routers, FExpected.Routers);
        case tyElementKind::LDAP: return Check(3, pLandscape.LDAPS, FExpected.LDAPS);
        case tyElementKind::Include: return Check(4, pLandscape.Includes, FExpected.Includes);
        case tyElementKind::Configuration:
        case tyElementKind::Parameter: return Check(5, pLandscape.Configuration, FExpected.Configuration);
        default: return;
        }
    }
    void Skipped(const tyTag&, const tyTagPlace&) override {}
    bool KeepsRecords() const override { return false; }

    // Must run after the whole read: a list that reads back shorter than it was saved is only
    // found here, since Check only sees records that arrive.
    void Finish(const tyLandscape& pRead) const
    {
        CheckCount(0, FExpected.Services.size());
        CheckCount(1, FExpected.MessageServers.size());
        CheckCount(2, FExpected.Routers.size());
        CheckCount(3, FExpected.LDAPS.size());
        CheckCount(4, FExpected.Includes.size());
        CheckCount(5, FExpected.Configuration.size());
        if (const std::string_view lField = FirstDifferentField(pRead, FExpected); !lField.empty())
            Fail("the landscape's " + std::string(lField));
        // Fail throws on a count mismatch, so the loop's index is also in range for FExpected.
        if (pRead.Workspaces.size() != FExpected.Workspaces.size())
            Fail("the number of workspaces");
        for (std::size_t i = 0; i < pRead.Workspaces.size(); ++i)
            if (const std::string lWhere = TreeDifference(pRead.Workspaces[i], FExpected.Workspaces[i]);
                !lWhere.empty())
                Fail(WorkspacePlace(i, FExpected.Workspaces[i].Name) + ", " + lWhere);
    }

  private:
    template <class Rec> void Check(std::size_t pRepository, std::vector<Rec>& pRead, const std::vector<Rec>& pExpected)
    {
        // The post-increment gives this record's 0-based place in its list; the third Router read
        // has index 2 and is reported as "record 3".
        const std::size_t lIndex = FCounts[pRepository]++;
        if (lIndex >= pExpected.size())
            Fail(Title(pRepository) + ": a record more than was saved");
        const Rec& lExpected = pExpected[lIndex];
        // back() is the record the reader has just appended to the read list.
        if (const std::string_view lField = FirstDifferentField(pRead.back(), lExpected); !lField.empty())
            Fail(RecordPlace(static_cast<tyListKind>(pRepository), lIndex, RecordNameOf(lExpected)) + ", field " +
                 std::string(lField));
        // Popping the compared record keeps each read list from growing with the file, however
        // large the save.
        pRead.pop_back();
    }

    void CheckCount(std::size_t pRepository, std::size_t pExpected) const
    {
        if (FCounts[pRepository] != pExpected)
            Fail(Title(pRepository) + ": " + std::to_string(FCounts[pRepository]) + " records instead of " +
                 std::to_string(pExpected));
    }

    static std::string Title(std::size_t pRepository)
    {
        return std::string(RepositoryTitle(static_cast<tyListKind>(pRepository)));
    }

    // Every difference throws at once, so a check stops at the first one it meets.
    [[noreturn]] static void Fail(const std::string& pWhat)
    {
        throw ESaveError("The file would not read back as it is in memory, so it was not saved. Difference: " +
                         pWhat + ".");
    }

    const tyLandscape& FExpected;
    // One counter per list, indexed as in Recorded, all zero at the start.
    std::array<std::size_t, 6> FCounts{};
};

} // namespace

// Only when the read and Finish both pass are the read-back workspace trees moved into *pTrees; on
// any failure *pTrees is left untouched.
void ProveRoundTrip(std::string_view pBytes, const tyLandscape& pExpected, tyWorkspaces* pTrees)
{
    RoundTripCheck lCheck(pExpected);
    tyLandscape lRead;
    try {
        lRead = ReadLandscapeBytes(pBytes, "The saved file", 0, tyReleaseHook(), &lCheck);
    } catch (const ESaveError&) {
        throw;
    } catch (const std::exception& lError) {
        throw ESaveError(std::string("The file would not read back, so it was not saved: ") + lError.what());
    }
    // Finish needs the complete read: the final counts, the landscape's fields and the trees.
    lCheck.Finish(lRead);
    if (pTrees)
        *pTrees = std::move(lRead.Workspaces);
}
