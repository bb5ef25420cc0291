// Taking records of another landscape: added with their UUID, changed in
// place, what they refer to taken too, a UUID held here refused.
#include "model/compare/TakeRecords.h"
#include "model/uTools.h"

#include <gtest/gtest.h>

namespace {

// This landscape holds PRD with client 100, and a router whose UUID the other landscape gives to
// its service Clash.
const std::string kThis = R"(<Landscape><Services>
<Service uuid="11111111-1111-4111-8111-111111111111" name="PRD" client="100"/>
</Services><Routers><Router uuid="99999999-9999-4999-8999-999999999999" name="Here"/></Routers></Landscape>)";

// Differs in three services: PRD with client 200, the new QAS naming message server MS, which
// names router R, and Clash, whose UUID is this landscape's router Here. The one workspace entry
// names QAS.
const std::string kOther = R"(<Landscape><Services>
<Service uuid="11111111-1111-4111-8111-111111111111" name="PRD" client="200"/>
<Service uuid="22222222-2222-4222-8222-222222222222" name="QAS" msid="33333333-3333-4333-8333-333333333333"/>
<Service uuid="99999999-9999-4999-8999-999999999999" name="Clash"/>
</Services><Messageservers>
<Messageserver uuid="33333333-3333-4333-8333-333333333333" name="MS" routerid="44444444-4444-4444-8444-444444444444"/>
</Messageservers><Routers><Router uuid="44444444-4444-4444-8444-444444444444" name="R"/></Routers>
<Workspaces><Workspace uuid="w1" name="W"><Item uuid="i1" serviceid="22222222-2222-4222-8222-222222222222"/>
</Workspace></Workspaces></Landscape>)";

} // namespace

TEST(TakeRecords, AddsChangesTakesReferencesAndRefusesHeldUuids)
{
    tyLandscape lThis = LoadLandscapeFromBuffer(kThis);
    const tyLandscape lOther = LoadLandscapeFromBuffer(kOther);
    // Only the Services differences are planned here, and the test requires exactly three of them,
    // one for each service of kOther.
    const std::vector<tyDifference> lAll = CompareLandscapes(lThis, lOther);
    std::vector<tyDifference> lServices;
    for (const tyDifference& d : lAll)
        if (d.Repository == tyRepositoryKind::Services)
            lServices.push_back(d);
    ASSERT_EQ(lServices.size(), 3u);

    const tyTakePlan lPlan = PlanTake(lThis, lOther, lServices);
    // Clash is refused, and the refusal names both the service and the router that already holds
    // its UUID.
    ASSERT_EQ(lPlan.Refused.size(), 1u);
    EXPECT_NE(lPlan.Refused[0].find("service \"Clash\""), std::string::npos) << lPlan.Refused[0];
    EXPECT_NE(lPlan.Refused[0].find("router \"Here\""), std::string::npos) << lPlan.Refused[0];
    // QAS brings MS, and MS brings R; the test expects them in that order.
    ASSERT_EQ(lPlan.AlsoTaken.size(), 2u);
    EXPECT_NE(lPlan.AlsoTaken[0].find("message server \"MS\""), std::string::npos);
    EXPECT_NE(lPlan.AlsoTaken[1].find("router \"R\""), std::string::npos);

    // PRD is expected to be changed in its row with Origin 0, and QAS appended with its own UUID
    // and Origin -1. Clash is not added, so two services remain; the routers are Here and R.
    ApplyRecordChanges(lThis, lPlan.Changes);
    ASSERT_EQ(lThis.Services.size(), 2u);
    EXPECT_EQ(lThis.Services[0].Client, 200);
    EXPECT_EQ(lThis.Services[0].Origin, 0);
    EXPECT_EQ(lThis.Services[1].UUID, "22222222-2222-4222-8222-222222222222");
    EXPECT_EQ(lThis.Services[1].Origin, -1);
    EXPECT_EQ(lThis.MessageServers.size(), 1u);
    EXPECT_EQ(lThis.Routers.size(), 2u);
}

TEST(TakeRecords, AnEntryTakesItsWorkspaceAndItsService)
{
    tyLandscape lThis = LoadLandscapeFromBuffer(kThis);
    const tyLandscape lOther = LoadLandscapeFromBuffer(kOther);
    std::vector<tyDifference> lEntries;
    for (const tyDifference& d : CompareLandscapes(lThis, lOther))
        if (d.Part == tyTreePart::Entry)
            lEntries.push_back(d);
    // The entry i1 in workspace W is the only difference of the entry kind, since this landscape
    // has no workspaces.
    ASSERT_EQ(lEntries.size(), 1u);
    const tyTakePlan lPlan = PlanTake(lThis, lOther, lEntries);
    // Taking the lone entry brings in its workspace, QAS and the message server, with three
    // records listed as also taken.
    ApplyRecordChanges(lThis, lPlan.Changes);
    ASSERT_EQ(lThis.Workspaces.size(), 1u);
    EXPECT_EQ(lThis.Workspaces[0].Item.size(), 1u);
    EXPECT_EQ(lThis.Services.size(), 2u); // QAS, which the entry names
    EXPECT_EQ(lThis.MessageServers.size(), 1u); // and QAS's message server
    EXPECT_EQ(lPlan.AlsoTaken.size(), 3u);
}
