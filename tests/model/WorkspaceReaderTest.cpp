// The workspace trees: nesting, attributes, Origin and broken trees.
#include "model/uTools.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A workspace as name[children], a folder as name(children), an item as its
// serviceid; children separated by blanks, workspaces by commas.
template <class Folder> std::string DescribeChildren(const Folder& pFolder)
{
    // Builds the text recursively from the two member lists: first every child folder, as its name
    // with its own contents in parentheses, then every item's serviceid. Folders therefore print
    // before items whatever their order in the file, so a workspace holding item 3 and then folder
    // A with B(1) and 2 would still read "A(B(1) 2) 3".
    std::string lText;
    // Puts a blank before every entry but the first, so an empty folder leaves an empty string and
    // shows as "A()".
    const auto lNext = [&] {
        if (!lText.empty())
            lText += ' ';
    };
    // Works for workspaces and folders alike, since it is called with both and uses only their
    // Node and Item lists.
    for (const tyNode& lNode : pFolder.Node) {
        lNext();
        // Recurses into the folder, so the nesting of parentheses follows the depth of the tree.
        lText.append(lNode.Name).append("(").append(DescribeChildren(lNode)).append(")");
    }
    for (const tyItem& lItem : pFolder.Item) {
        lNext();
        // An item is described by its serviceid alone; its UUID and flags are not part of the
        // text.
        lText += lItem.ServiceID;
    }
    return lText;
}

// Loads the whole buffer and joins the workspaces with commas, each as name[children]. When
// pServices is given, the names of all services read are appended to it with no separator, so "st"
// means services s and t, in that order.
std::string DescribeTrees(std::string_view pXml, std::string* pServices = nullptr)
{
    const tyLandscape lLandscape = LoadLandscapeFromBuffer(pXml);
    std::string lText;
    for (const tyWorkspace& lWorkspace : lLandscape.Workspaces) {
        // The comma goes only between workspaces, so no workspace gives an empty string and a
        // single one gives no comma.
        if (!lText.empty())
            lText += ',';
        lText.append(lWorkspace.Name).append("[").append(DescribeChildren(lWorkspace)).append("]");
    }
    // Services are collected only on request, since most cases check the trees alone.
    if (pServices)
        for (const tyService& lService : lLandscape.Services)
            pServices->append(lService.Name);
    return lText;
}

} // namespace

// Each case feeds one small buffer and compares the described trees: broken markup must still give
// the trees the text implies, and elements outside any workspace must not appear.
TEST(WorkspaceReader, NestedAndBrokenTrees)
{
    struct Case {
        const char* name;
        const char* xml;
        const char* trees;
    };
    // Traced: in "missing </Node>", the </Workspace> of W also closes the open folder A, so V
    // starts as a second tree; in "missing </Workspace>", the next <Workspace> ends W before V
    // begins.
    const Case lCases[] = {
        {"nested folders",
         R"(<Workspaces><Workspace name="W"><Node name="A"><Node name="B"><Item serviceid="1"/></Node>)"
         R"(<Item serviceid="2"/></Node><Item serviceid="3"/></Workspace></Workspaces>)",
         "W[A(B(1) 2) 3]"},
        {"self-closing workspace and folder",
         R"(<Workspace name="W"/><Workspace name="V"><Node name="A"/><Item serviceid="1"/></Workspace>)",
         "W[],V[A() 1]"},
        {"names in any case, item with an end tag",
         R"(<WORKSPACE name="W"><node name="A"><item serviceid="1"></item></NODE></workspace>)", "W[A(1)]"},
        {"commented-out item", R"(<Workspace name="W"><!-- <Item serviceid="x"/> --><Item serviceid="1"/></Workspace>)",
         "W[1]"},
        {"item outside any workspace",
         R"(<Workspaces><Item serviceid="x"/><Workspace name="W"></Workspace></Workspaces><Item serviceid="y"/>)",
         "W[]"},
        {"folder outside any workspace, with its content",
         R"(<Node name="N"><Item serviceid="x"/><Node name="M"/></Node><Workspace name="W"><Item serviceid="1"/></Workspace>)",
         "W[1]"},
        {"missing </Node>",
         R"(<Workspace name="W"><Node name="A"><Item serviceid="1"/></Workspace><Workspace name="V"><Item serviceid="2"/></Workspace>)",
         "W[A(1)],V[2]"},
        {"missing </Workspace>",
         R"(<Workspace name="W"><Node name="A"><Item serviceid="1"/></Node><Workspace name="V"><Item serviceid="2"/></Workspace>)",
         "W[A(1)],V[2]"},
        {"end tags that close nothing",
         R"(<Workspace name="W"></Node><Item serviceid="1"/></Workspace></Workspace></Node><Item serviceid="x"/>)",
         "W[1]"},
        {"</Workspaces> closes open folders",
         R"(<Workspace name="W"><Node name="A"></Workspaces><Item serviceid="x"/>)", "W[A()]"},
        {"</Landscape> closes the tree",
         R"(<Landscape><Workspace name="W"><Item serviceid="1"/></Landscape><Item serviceid="x"/>)", "W[1]"},
        {"file cut inside a folder", R"(<Workspace name="W"><Node name="A"><Item serviceid="1"/>)", "W[A(1)]"},
    };
    // The case name goes into the failure message so a mismatch points at its row.
    for (const Case& lCase : lCases)
        EXPECT_EQ(DescribeTrees(lCase.xml), lCase.trees) << lCase.name;
}

// A tree left open does not swallow what follows: the next record of another
// kind ends it, and stray items after it belong to no workspace.
TEST(WorkspaceReader, UnclosedTreeKeepsTheRestOfTheFile)
{
    // Must end as "st": both services are read even though an item without a workspace sits
    // between them inside <Services>.
    std::string lServices;
    // The workspace and folder are never closed, yet item x inside <Services> stays out of folder
    // A, so the tree still prints as W[A(1)].
    EXPECT_EQ(DescribeTrees(R"(<Workspaces><Workspace name="W"><Node name="A"><Item serviceid="1"/>)"
                            R"(<Services><Service name="s"><Memo>m</Memo></Service><Item serviceid="x"/>)"
                            R"(<Service name="t"/></Services>)",
                            &lServices),
              "W[A(1)]");
    EXPECT_EQ(lServices, "st");
}

// Every field is paired with a has flag that records whether the attribute was present, apart from
// its value: hidden="0" gives Hidden false but hasHidden true, and an absent attribute leaves its
// has flag false.
TEST(WorkspaceReader, AttributesAndFlags)
{
    // The workspace carries a character reference and a timestamp, the folder an attribute the
    // model has no field for, and the second workspace only a name.
    const tyLandscape lLandscape = LoadLandscapeFromBuffer(
        R"(<Workspace uuid="w1" name="Local" expanded="1" hidden="0" description="D &amp; E" timestamp="5">)"
        R"(<Node uuid="n1" name="F" expanded="0" hidden="1" other="x"><Item uuid="i1" serviceid="s1" hidden="1"/></Node>)"
        R"(<Item uuid="i2" serviceid="s2"/></Workspace><Workspace name="Bare"/>)");
    ASSERT_EQ(lLandscape.Workspaces.size(), 2u);
    const tyWorkspace& lLocal = lLandscape.Workspaces[0];
    EXPECT_EQ(lLocal.UUID, "w1");
    EXPECT_EQ(lLocal.Name, "Local");
    // expanded="1" both sets the value and marks it present.
    EXPECT_TRUE(lLocal.Expanded && lLocal.hasExpanded);
    EXPECT_TRUE(!lLocal.Hidden && lLocal.hasHidden);
    // The &amp; reference is decoded to a plain ampersand.
    EXPECT_EQ(lLocal.Description, "D & E");
    // The test expects a workspace's timestamp attribute not to be taken, so hasTimeStamp stays
    // false though the attribute is there.
    EXPECT_FALSE(lLocal.hasTimeStamp);
    ASSERT_EQ(lLocal.Node.size(), 1u);
    const tyNode& lFolder = lLocal.Node[0];
    EXPECT_EQ(lFolder.UUID, "n1");
    // expanded="0" reads as false yet present, which keeps a written 0 apart from no attribute at
    // all.
    EXPECT_TRUE(!lFolder.Expanded && lFolder.hasExpanded);
    EXPECT_TRUE(lFolder.Hidden && lFolder.hasHidden);
    EXPECT_FALSE(lFolder.hasDescription);
    ASSERT_EQ(lFolder.Item.size(), 1u);
    EXPECT_EQ(lFolder.Item[0].UUID, "i1");
    EXPECT_EQ(lFolder.Item[0].ServiceID, "s1");
    EXPECT_TRUE(lFolder.Item[0].Hidden && lFolder.Item[0].hasHidden);
    ASSERT_EQ(lLocal.Item.size(), 1u);
    // The item written without hidden has hasHidden false, while hasServiceID is true because
    // serviceid is present.
    EXPECT_FALSE(lLocal.Item[0].hasHidden);
    EXPECT_TRUE(lLocal.Item[0].hasServiceID);
    const tyWorkspace& lBare = lLandscape.Workspaces[1];
    EXPECT_TRUE(lBare.hasName);
    // A workspace with only a name sets hasName and none of the other has flags.
    EXPECT_FALSE(lBare.hasUUID || lBare.hasExpanded || lBare.hasHidden || lBare.hasDescription);
}

// Origin counts the elements of one name that became records, in file order,
// across workspaces; skipped elements take no number.
TEST(WorkspaceReader, OriginIsTheOrdinalAmongItsName)
{
    // The item and folder before the first workspace become no records, so numbering starts inside
    // W. Nodes in file order: A 0, B 1, C 2. Items: "0" 0, "1" 1, "2" 2, "3" 3. Workspaces: W 0, V
    // 1. Each element name keeps its own count, and nesting does not reset it.
    const tyLandscape lLandscape = LoadLandscapeFromBuffer(
        R"(<Item serviceid="skipped"/><Node name="skipped"/>)"
        R"(<Workspace name="W"><Node name="A"><Node name="B"><Item serviceid="0"/></Node></Node>)"
        R"(<Item serviceid="1"/></Workspace>)"
        R"(<Workspace name="V"><Item serviceid="2"/><Node name="C"><Item serviceid="3"/></Node></Workspace>)");
    ASSERT_EQ(lLandscape.Workspaces.size(), 2u);
    const tyWorkspace& lW = lLandscape.Workspaces[0];
    const tyWorkspace& lV = lLandscape.Workspaces[1];
    EXPECT_EQ(lW.Origin, 0);
    EXPECT_EQ(lV.Origin, 1);
    EXPECT_EQ(lW.Node[0].Origin, 0);
    // B follows A in the file, so it takes 1 though it is nested one level deeper.
    EXPECT_EQ(lW.Node[0].Node[0].Origin, 1);
    EXPECT_EQ(lV.Node[0].Origin, 2);
    // Item "0" lies inside B, which comes before item "1" of W, so file order gives it 0.
    EXPECT_EQ(lW.Node[0].Node[0].Item[0].Origin, 0);
    EXPECT_EQ(lW.Item[0].Origin, 1);
    EXPECT_EQ(lV.Item[0].Origin, 2);
    // The count runs on across workspaces: item "3" of V follows items 0 to 2.
    EXPECT_EQ(lV.Node[0].Item[0].Origin, 3);
}
