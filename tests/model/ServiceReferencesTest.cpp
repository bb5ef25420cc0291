// Counting what refers to a service before it is removed.
#include "model/verify/ServiceReferences.h"

#include <gtest/gtest.h>

namespace {

// The UUID whose references the tests count, held by Services[0] of Sample. Its 35-character
// look-alike in the first workspace differs only by one missing digit and must not count.
const std::string kTarget = "11111111-1111-4111-8111-111111111111";
const std::string kOther = "22222222-2222-4222-8222-222222222222";

// Builds an item naming pServiceID. With pPresent false the value stays set but its flag says
// absent, and the count must then ignore it, as the top folder's item in Sample shows.
tyItem Item(const std::string& pServiceID, bool pPresent = true)
{
    tyItem lItem;
    lItem.ServiceID = pServiceID;
    lItem.hasServiceID = pPresent;
    return lItem;
}

tyService Service(const std::string& pUUID)
{
    tyService lService;
    lService.UUID = pUUID;
    lService.hasUUID = true;
    return lService;
}

// Items at the top of a workspace and three folders deep, services that
// refer through either field, and look-alikes that must not count.
tyLandscape Sample()
{
    // Items naming kTarget with the flag set: one at the top of the first workspace, one in lDeep
    // three folders down, and one in the second workspace. The unflagged item and the look-alike
    // are left out, so the expected count is 3.
    tyLandscape l;
    tyNode lDeep;
    lDeep.Item = {Item(kTarget), Item(kOther)};
    tyNode lMiddle;
    lMiddle.Node = {lDeep};
    tyNode lTop;
    lTop.Node = {lMiddle};
    lTop.Item = {Item(kTarget, false)}; // its ServiceID was never given
    tyWorkspace lFirst;
    lFirst.Item = {Item(kTarget), Item("11111111-1111-4111-8111-11111111111")};
    lFirst.Node = {lTop};
    tyWorkspace lSecond;
    lSecond.Item = {Item(kTarget)};
    l.Workspaces = {lFirst, lSecond};

    // Services naming kTarget: the NWBC one through SAPGuiID, lReference through Link, and lBoth
    // through both fields, which counts once. lAbsent and lTarget do not count, so the expected
    // count is 3.
    tyService lNWBC = Service(kOther);
    lNWBC.SAPGuiID = kTarget, lNWBC.hasSAPGuiID = true;
    tyService lReference = Service("r");
    lReference.Link = kTarget, lReference.hasLink = true;
    tyService lBoth = Service("b");
    lBoth.SAPGuiID = kTarget, lBoth.hasSAPGuiID = true;
    lBoth.Link = kTarget, lBoth.hasLink = true;
    tyService lAbsent = Service("a");
    lAbsent.SAPGuiID = kTarget; // flag false
    tyService lTarget = Service(kTarget);
    lTarget.SAPGuiID = kTarget, lTarget.hasSAPGuiID = true; // itself: not another service
    l.Services = {lTarget, lNWBC, lReference, lBoth, lAbsent};
    return l;
}

} // namespace

// Index 1 is the NWBC service with kOther: only the item in lDeep names kOther, and no service
// refers to it.
TEST(ServiceReferences, CountsItemsAtAnyDepthAndOtherServicesOnce)
{
    const tyServiceReferences lCount = CountServiceReferences(Sample(), 0);
    EXPECT_EQ(lCount.Items, 3u);
    EXPECT_EQ(lCount.Services, 3u);

    const tyServiceReferences lOther = CountServiceReferences(Sample(), 1);
    EXPECT_EQ(lOther.Items, 1u);
    EXPECT_EQ(lOther.Services, 0u);
}

TEST(ServiceReferences, NoneWithoutUUIDOrOutsideTheArray)
{
    tyLandscape l = Sample();
    l.Services[0].hasUUID = false;
    EXPECT_EQ(CountServiceReferences(l, 0).Items, 0u);
    l.Services[0].hasUUID = true;
    // With the UUID cleared, the appended item's empty ServiceID equals it as text, yet both
    // counts must be zero. An index past the five services also gives zero instead of failing.
    l.Services[0].UUID.clear();
    l.Workspaces[0].Item.push_back(Item(""));
    EXPECT_EQ(CountServiceReferences(l, 0).Items, 0u);
    EXPECT_EQ(CountServiceReferences(l, 0).Services, 0u);
    EXPECT_EQ(CountServiceReferences(l, 99).Items, 0u);
}
