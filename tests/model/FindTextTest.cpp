// Finding a text in a landscape: fields of every kind, letter case, the
// text around a match, workspace paths as the tree shows them, the limit.
#include "model/FindText.h"

#include <gtest/gtest.h>

TEST(FindText, IgnoresLetterCase)
{
    const struct {
        const char* Text;
        const char* Needle;
        std::size_t At;
    } lCases[] = {
        {"Production", "DUCT", 3},
        {"Energ\xC3\x8D" "a", "energ\xC3\xAD" "a", 0}, // Í found by í
        {"M\xC3\xBCller", "M\xC3\x9C", 0},             // ü found by Ü
        {"abc", "", std::string_view::npos},
        {"ab", "abc", std::string_view::npos},
        {"\xC3\x97", "\xC3\xB7", std::string_view::npos}, // × and ÷ are no letters
    };
    for (const auto& lCase : lCases)
        EXPECT_EQ(FindIgnoringCase(lCase.Text, lCase.Needle), lCase.At) << lCase.Text << " / " << lCase.Needle;
}

TEST(FindText, FindsEveryKindOfPlace)
{
    tyLandscape lLandscape;
    lLandscape.Origin = "file:///srv/Landscape.xml";
    lLandscape.hasOrigin = true;
    tyService lService;
    lService.Name = "PRD";
    lService.hasName = true;
    lService.ServiceType = stSAPGUI;
    lService.hasServiceType = true;
    lService.Client = 100;
    lService.hasClient = true;
    lService.Description = "landscape of production";
    lService.hasDescription = false; // absent: not searched
    lLandscape.Services.push_back(lService);
    tyRouter lRouter;
    lRouter.Name = "R1";
    lRouter.hasName = true;
    lRouter.Router = "/H/landscape.example.com/S/3299";
    lRouter.hasRouter = true;
    lLandscape.Routers.push_back(lRouter);
    tyWorkspace lWorkspace;
    lWorkspace.Name = "Local";
    lWorkspace.hasName = true;
    lWorkspace.Node.resize(2);
    lWorkspace.Node[1].Name = "Landscapes";
    lWorkspace.Node[1].hasName = true;
    tyItem lItem;
    lItem.ServiceID = "landscape-item"; // no such service: listed by its serviceid
    lItem.hasServiceID = true;
    lWorkspace.Node[1].Item.push_back(lItem);
    lLandscape.Workspaces.push_back(lWorkspace);

    const tyFindResult lResult = FindInLandscape(lLandscape, "LANDSCAPE");
    ASSERT_EQ(lResult.Hits.size(), 4u);
    EXPECT_EQ(lResult.Hits[0].Place, tyFindPlace::Workspace);
    EXPECT_EQ(lResult.Hits[0].TreePath, (std::vector<int>{0, 1}));
    EXPECT_EQ(lResult.Hits[1].TreePath, (std::vector<int>{0, 1, 0})); // the folder's first item
    EXPECT_EQ(lResult.Hits[1].Field, "ServiceID");
    EXPECT_EQ(lResult.Hits[1].Record, "landscape-item");
    EXPECT_EQ(lResult.Hits[2].Place, tyFindPlace::Router);
    EXPECT_EQ(lResult.Hits[2].Record, "R1");
    EXPECT_EQ(lResult.Hits[2].Context, "/H/landscape.example.com/S/3299");
    EXPECT_EQ(lResult.Hits[3].Place, tyFindPlace::Header);
    EXPECT_EQ(lResult.Hits[3].Field, "Origin");

    // An item of a service in this file is listed by the service's name.
    lLandscape.Services[0].UUID = "ABC-1";
    lLandscape.Workspaces[0].Item.push_back(lItem);
    lLandscape.Workspaces[0].Item.back().ServiceID = "abc-1";
    const tyFindResult lItems = FindInLandscape(lLandscape, "abc-1");
    ASSERT_EQ(lItems.Hits.size(), 1u); // the service's UUID is absent: not searched
    EXPECT_EQ(lItems.Hits[0].Record, "PRD");
    EXPECT_EQ(lItems.Hits[0].TreePath, (std::vector<int>{0, 2}));

    // Numbers in their decimal form, types in their text form.
    EXPECT_EQ(FindInLandscape(lLandscape, "100").Hits.at(0).Field, "Client");
    EXPECT_EQ(FindInLandscape(lLandscape, "sapgui").Hits.at(0).Field, "ServiceType");
}

TEST(FindText, ContextAndLimit)
{
    tyLandscape lLandscape;
    for (int i = 0; i < 5; ++i) {
        tyParameter lParameter;
        lParameter.Key = std::string(1, 'K').append(std::to_string(i));
        lParameter.hasKey = true;
        lParameter.Value.append(40, 'x').append("needle\n").append(40, 'y');
        lParameter.hasValue = true;
        lLandscape.Configuration.push_back(lParameter);
    }
    const tyFindResult lResult = FindInLandscape(lLandscape, "needle", 3);
    ASSERT_EQ(lResult.Hits.size(), 3u);
    EXPECT_TRUE(lResult.Truncated);
    EXPECT_EQ(lResult.Hits[2].Index, 2u);
    // 30 bytes either side, the line break shown as a blank.
    std::string lExpected = "...";
    lExpected.append(30, 'x').append("needle ").append(29, 'y').append("...");
    EXPECT_EQ(lResult.Hits[0].Context, lExpected);
}
