// Matching records of two landscapes and listing their differences.
#include "model/compare/LandscapeDiff.h"
#include "model/uTools.h"

#include <gtest/gtest.h>

namespace {

// Lines turns each difference into one text line: kind name, repository text, key and name, then
// one "[Field: old > new]" per changed field, so a whole comparison can be checked with a single
// string.
std::string Lines(const std::vector<tyDifference>& pDifferences)
{
    std::string lText;
    for (const tyDifference& d : pDifferences) {
        // The separating spaces stay even when the key or name is empty, which is why some
        // expected lines end in a space or hold three spaces in a row.
        lText += std::string(DifferenceKindName(d.Kind)) + " " + RepositoryText(d) + " " + d.Key + " " + d.Name;
        for (const tyFieldDifference& f : d.Fields)
            lText += " [" + f.Field + ": " + f.Old.value_or("-") + " > " + f.New.value_or("-") + "]";
        lText += "\n";
    }
    return lText;
}

// The first text is the old side and the second the new side, so "added" means only pOther has the
// record and "removed" means only pThis has it.
std::string Diff(const std::string& pThis, const std::string& pOther)
{
    return Lines(CompareLandscapes(LoadLandscapeFromBuffer(pThis), LoadLandscapeFromBuffer(pOther)));
}

// Each case in AddedRemovedAndChangedByKey edits this text with a single replacement, so every
// search string used there occurs in it exactly once; for example, "value=\"1\"" cannot match
// inside version="1".
const std::string kBase = R"(<Landscape version="1">
<Services>
  <Service uuid="11111111-1111-4111-8111-111111111111" name="PRD" systemid="PRD" client="100"/>
  <Service uuid="22222222-2222-4222-8222-222222222222" name="QAS" systemid="QAS"/>
</Services>
<Routers><Router uuid="3333aaaa-3333-4333-8333-333333333333" name="R" router="/H/a/"/></Routers>
<Includes><Include url="file:///a.xml" index="0"/></Includes>
<Configuration key="A" value="1"/>
</Landscape>)";

} // namespace

// The other text adds an XML declaration, CR LF line ends and a comment, and reverses the order of
// elements and attributes. An empty result shows the comparison works on parsed records, not on
// text.
TEST(CompareLandscapes, LayoutCommentsAndAttributeOrderAreNoDifference)
{
    const std::string lOther = "<?xml version=\"1.0\"?>\r\n<!-- reordered -->\r\n<Landscape version=\"1\">"
                               "<Configuration value=\"1\" key=\"A\"/><Includes><Include index=\"0\" "
                               "url=\"file:///a.xml\"/></Includes><Routers><Router router=\"/H/a/\" name=\"R\" "
                               "uuid=\"3333aaaa-3333-4333-8333-333333333333\"/></Routers><Services>"
                               "<Service systemid=\"QAS\" name=\"QAS\" uuid=\"22222222-2222-4222-8222-222222222222\"/>"
                               "<Service client=\"100\" uuid=\"11111111-1111-4111-8111-111111111111\" name=\"PRD\" "
                               "systemid=\"PRD\"/></Services></Landscape>";
    EXPECT_EQ(Diff(kBase, lOther), "");
}

// Each case replaces the first occurrence of `from` in kBase with `to` and compares the base
// against the result.
TEST(CompareLandscapes, AddedRemovedAndChangedByKey)
{
    struct Case {
        const char* name;
        std::string from, to, expected;
    };
    // From these cases: UUID matching ignores letter case but still reports the UUID text as
    // changed, a new UUID gives a removal followed by an addition, parameters match by Key (shown
    // as both key and name), and includes match by URL, so a new URL is a removal plus an
    // addition.
    const std::vector<Case> lCases = {
        {"field changed", "systemid=\"PRD\" client=\"100\"", "systemid=\"PRD\" client=\"200\"",
         "changed Services 11111111-1111-4111-8111-111111111111 PRD [Client: 100 > 200]\n"},
        {"field removed", " client=\"100\"", "",
         "changed Services 11111111-1111-4111-8111-111111111111 PRD [Client: 100 > -]\n"},
        {"empty is not absent", "client=\"100\"", "client=\"100\" description=\"\"",
         "changed Services 11111111-1111-4111-8111-111111111111 PRD [Description: - > ]\n"},
        {"UUID in other letter case: the same record, its UUID changed",
         "3333aaaa-3333-4333-8333-333333333333\" name", "3333AAAA-3333-4333-8333-333333333333\" name",
         "changed Routers 3333aaaa-3333-4333-8333-333333333333 R [UUID: 3333aaaa-3333-4333-8333-333333333333 > "
         "3333AAAA-3333-4333-8333-333333333333]\n"},
        {"new UUID: removed and added", "22222222-2222-4222-8222-222222222222",
         "44444444-4444-4444-8444-444444444444",
         "removed Services 22222222-2222-4222-8222-222222222222 QAS\n"
         "added Services 44444444-4444-4444-8444-444444444444 QAS\n"},
        {"parameter matched by key", "value=\"1\"", "value=\"2\"", "changed Configuration A A [Value: 1 > 2]\n"},
        {"include matched by URL", "file:///a.xml", "file:///b.xml",
         "removed Includes file:///a.xml \nadded Includes file:///b.xml \n"},
    };
    for (const Case& c : lCases) {
        std::string lOther = kBase;
        // If `from` were not found, find would return npos and std::string::replace would throw
        // std::out_of_range.
        lOther.replace(lOther.find(c.from), c.from.size(), c.to);
        EXPECT_EQ(Diff(kBase, lOther), c.expected) << c.name;
    }
}

// Records without a UUID match by name, and equal names pair up in their order. This pairs A(1)
// with A(1), so there is no difference; A(2) pairs with A(3), giving "Router: 2 > 3"; the fourth A
// has no partner and is added. B matches even though its position moved.
TEST(CompareLandscapes, RecordsWithoutUuidMatchByNameAndDuplicatesPairInOrder)
{
    const std::string lThis = "<Landscape><Routers><Router name=\"A\" router=\"1\"/><Router name=\"A\" router=\"2\"/>"
                              "<Router name=\"B\"/></Routers></Landscape>";
    const std::string lOther = "<Landscape><Routers><Router name=\"B\"/><Router name=\"A\" router=\"1\"/>"
                               "<Router name=\"A\" router=\"3\"/><Router name=\"A\"/></Routers></Landscape>";
    EXPECT_EQ(Diff(lThis, lOther), "changed Routers A A [Router: 2 > 3]\nadded Routers A A\n");
}

// n1 moves from directly under w1 to under n2, which shows as a change of its Parent rather than
// as a removal and an addition. The removed item i1 is named "PRD" through its serviceid s1.
// Workspaces are listed before nodes, and nodes before items.
TEST(CompareLandscapes, WorkspaceTreesByUuidWithMovedFolders)
{
    const std::string lThis = R"(<Landscape><Services><Service uuid="s1" name="PRD"/></Services><Workspaces>
<Workspace uuid="w1" name="Local"><Node uuid="n1" name="F1"><Item uuid="i1" serviceid="s1"/></Node>
<Node uuid="n2" name="F2"/></Workspace></Workspaces></Landscape>)";
    const std::string lOther = R"(<Landscape><Services><Service uuid="s1" name="PRD"/></Services><Workspaces>
<Workspace uuid="w1" name="Lokal"><Node uuid="n2" name="F2"><Node uuid="n1" name="F1"/></Node></Workspace>
<Workspace uuid="w2" name="New"/></Workspaces></Landscape>)";
    EXPECT_EQ(Diff(lThis, lOther), "changed Workspaces w1 Local [Name: Local > Lokal]\n"
                                   "added Workspaces w2 New\n"
                                   "changed Workspaces.Node n1 F1 [Parent: w1 > n2]\n"
                                   "removed Workspaces.Item i1 PRD\n");
}

// The header compares as one record of kind "Landscape" with an empty key and name. The generator
// that is absent on the old side shows as "-".
TEST(CompareLandscapes, HeaderFields)
{
    EXPECT_EQ(Diff("<Landscape version=\"1\"/>", "<Landscape version=\"2\" generator=\"x\"/>"),
              "changed Landscape   [Generator: - > x] [Version: 1 > 2]\n");
}
