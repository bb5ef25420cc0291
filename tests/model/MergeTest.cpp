// Merging landscapes: equal records skipped, conflicts reported or settled,
// workspace trees merged by UUID.
#include "model/compare/MergeLandscapes.h"
#include "model/uTools.h"

#include <gtest/gtest.h>

namespace {

// Parses XML text held in memory into a landscape, so each case needs no file on disk.
tyLandscape Read(const std::string& pText)
{
    return LoadLandscapeFromBuffer(pText);
}

// The base landscape: one service PRD with client 100, and workspace w1 whose folder n1 holds item
// i1. The later files either repeat, clash with or extend these records.
const std::string kFirst = R"(<Landscape><Services>
<Service uuid="11111111-1111-4111-8111-111111111111" name="PRD" client="100"/>
</Services><Workspaces><Workspace uuid="w1" name="Local"><Node uuid="n1" name="F"><Item uuid="i1" serviceid="s"/>
</Node></Workspace></Workspaces></Landscape>)";

} // namespace

TEST(MergeLandscapes, EqualRecordsAreSkippedAndNewOnesAddedWithoutOrigin)
{
    // The constructor's landscape is source 0. Each later Add becomes the next source number.
    tyLandscapeMerger lMerger(Read(kFirst), tyMergePreference::None);
    // The second file repeats PRD with the same client and adds QAS. The equal copy is skipped, so
    // only two services remain and no conflict is reported.
    lMerger.Add(Read(R"(<Landscape><Services><Service uuid="11111111-1111-4111-8111-111111111111" name="PRD"
client="100"/><Service uuid="22222222-2222-4222-8222-222222222222" name="QAS"/></Services></Landscape>)"));
    ASSERT_EQ(lMerger.Result().Services.size(), 2u);
    // Origin 0 ties the kept record to the first file's element; the added QAS carries -1.
    EXPECT_EQ(lMerger.Result().Services[0].Origin, 0);
    EXPECT_EQ(lMerger.Result().Services[1].Name, "QAS");
    EXPECT_EQ(lMerger.Result().Services[1].Origin, -1);
    EXPECT_TRUE(lMerger.Conflicts().empty());
}

TEST(MergeLandscapes, ConflictsBySourceAndPreference)
{
    const std::string lSecond = R"(<Landscape><Services><Service uuid="11111111-1111-4111-8111-111111111111"
name="PRD" client="200"/></Services></Landscape>)";
    const std::string lThird = R"(<Landscape><Services><Service uuid="11111111-1111-4111-8111-111111111111"
name="PRD" client="300"/></Services></Landscape>)";
    struct Case {
        tyMergePreference preference;
        std::int32_t client;
        std::size_t secondKeptSource; // the second conflict: which file's record was kept
    };
    // The first file has client 100, the second 200 and the third 300. With None or First, 100
    // stays and the third file clashes with source 0. With Last, the second file's record wins the
    // first clash, so the second clash is between source 1 and source 2, and 300 ends up in the
    // result.
    for (const Case& c : {Case{tyMergePreference::None, 100, 0}, Case{tyMergePreference::First, 100, 0},
                          Case{tyMergePreference::Last, 300, 1}}) {
        tyLandscapeMerger lMerger(Read(kFirst), c.preference);
        lMerger.Add(Read(lSecond));
        lMerger.Add(Read(lThird));
        // Every clashing Add reports a conflict whatever the preference; the preference only picks
        // which values stay.
        ASSERT_EQ(lMerger.Conflicts().size(), 2u);
        const tyMergeConflict& lConflict = lMerger.Conflicts()[1];
        EXPECT_EQ(lConflict.KeptSource, c.secondKeptSource);
        EXPECT_EQ(lConflict.OtherSource, 2u);
        // Only the client differs, so the difference holds a single field.
        ASSERT_EQ(lConflict.Difference.Fields.size(), 1u);
        EXPECT_EQ(lConflict.Difference.Fields[0].Field, "Client");
        EXPECT_EQ(lMerger.Result().Services[0].Client, c.client);
        EXPECT_EQ(lMerger.Result().Services[0].Origin, 0); // keeps the first file's element
    }
}

TEST(MergeLandscapes, WorkspaceTreesByUuid)
{
    // The second file repeats w1, n1 and i1, and adds item i2, a subfolder n2 holding i3, and a
    // new workspace w2. Elements with matching UUIDs merge into the existing tree, and every new
    // element gets Origin -1.
    tyLandscapeMerger lMerger(Read(kFirst), tyMergePreference::None);
    lMerger.Add(Read(R"(<Landscape><Workspaces><Workspace uuid="w1" name="Local"><Node uuid="n1" name="F">
<Item uuid="i1" serviceid="s"/><Item uuid="i2" serviceid="t"/><Node uuid="n2" name="G"><Item uuid="i3"/></Node>
</Node></Workspace><Workspace uuid="w2" name="Other"/></Workspaces></Landscape>)"));
    const tyWorkspaces& lTrees = lMerger.Result().Workspaces;
    ASSERT_EQ(lTrees.size(), 2u);
    ASSERT_EQ(lTrees[0].Node.size(), 1u);
    const tyNode& lFolder = lTrees[0].Node[0];
    ASSERT_EQ(lFolder.Item.size(), 2u);
    EXPECT_EQ(lFolder.Item[1].UUID, "i2");
    EXPECT_EQ(lFolder.Item[1].Origin, -1);
    ASSERT_EQ(lFolder.Node.size(), 1u);
    EXPECT_EQ(lFolder.Node[0].Item.size(), 1u);
    EXPECT_EQ(lTrees[1].Origin, -1);
    EXPECT_TRUE(lMerger.Conflicts().empty());
}
