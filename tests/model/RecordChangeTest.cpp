// Record changes made and taken back: lists of edits, inserts and removals
// in several repositories, and changes that do not fit, which change nothing.
#include "model/RecordChange.h"

#include <gtest/gtest.h>

namespace {

tyRouter Router(const std::string& pName)
{
    tyRouter lRouter;
    lRouter.Name = pName;
    lRouter.hasName = true;
    return lRouter;
}

tyParameter Parameter(const std::string& pKey)
{
    tyParameter lParameter;
    lParameter.Key = pKey;
    lParameter.hasKey = true;
    return lParameter;
}

std::string Names(const tyLandscape& pLandscape)
{
    std::string lNames;
    for (const tyRouter& lRouter : pLandscape.Routers)
        lNames += lRouter.Name + ' ';
    lNames += '|';
    for (const tyParameter& lParameter : pLandscape.Configuration)
        lNames += ' ' + lParameter.Key;
    return lNames;
}

tyLandscape Sample()
{
    tyLandscape lLandscape;
    lLandscape.Routers = {Router("R1"), Router("R2"), Router("R3")};
    lLandscape.Configuration = {Parameter("K1")};
    return lLandscape;
}

} // namespace

// One step of several changes: each index is read in the state the changes
// before it left; taking the step back restores every record in its place.
TEST(RecordChange, ListIsMadeInOrderAndTakenBackInReverse)
{
    tyLandscape lLandscape = Sample();
    const std::vector<tyRecordChange> lChanges = {
        RemoveChange(std::size_t(0), Router("R1")),        // R2 R3
        InsertChange(std::size_t(2), Router("R4")),        // R2 R3 R4
        EditChange(std::size_t(0), Router("R2"), Router("R2b")),
        InsertChange(std::size_t(0), Parameter("K0")),
        RemoveChange(std::size_t(1), Parameter("K1")),
    };
    ApplyRecordChanges(lLandscape, lChanges, true);
    EXPECT_EQ(Names(lLandscape), "R2b R3 R4 | K0");
    ApplyRecordChanges(lLandscape, lChanges, false);
    EXPECT_EQ(Names(lLandscape), "R1 R2 R3 | K1");
    ApplyRecordChanges(lLandscape, lChanges, true);
    EXPECT_EQ(Names(lLandscape), "R2b R3 R4 | K0");
}

// A list with a change that does not fit is refused before anything changes.
TEST(RecordChange, ChangeThatDoesNotFitChangesNothing)
{
    const struct {
        const char* Case;
        std::vector<tyRecordChange> Changes;
    } lCases[] = {
        {"edit past the end", {EditChange(std::size_t(3), Router("x"), Router("y"))}},
        {"insert past the end", {InsertChange(std::size_t(4), Router("x"))}},
        {"remove past the end after a removal",
         {RemoveChange(std::size_t(2), Router("R3")), RemoveChange(std::size_t(2), Router("R3"))}},
        {"record of another kind", {tyRecordChange{tyRepository::Routers, 0, std::nullopt, Parameter("K")}}},
        {"no record", {tyRecordChange{tyRepository::Routers, 0, std::nullopt, std::nullopt}}},
        {"workspaces", {tyRecordChange{tyRepository::Workspaces, 0, std::nullopt, Router("x")}}},
        {"fine, then not", {InsertChange(std::size_t(0), Parameter("K0")), RemoveChange(std::size_t(5), Router("R"))}},
    };
    for (const auto& lCase : lCases) {
        tyLandscape lLandscape = Sample();
        EXPECT_THROW(CheckRecordChanges(lLandscape, lCase.Changes), tyChangeError) << lCase.Case;
        EXPECT_THROW(ApplyRecordChanges(lLandscape, lCase.Changes, true), tyChangeError) << lCase.Case;
        EXPECT_EQ(Names(lLandscape), "R1 R2 R3 | K1") << lCase.Case;
    }
}

TEST(RecordChange, HeaderRoundTrip)
{
    tyLandscape lLandscape;
    tyHeader lHeader;
    lHeader.Origin = "file:///x";
    lHeader.hasOrigin = true;
    lHeader.Version = 2;
    lHeader.hasVersion = true;
    SetHeader(lLandscape, lHeader);
    EXPECT_EQ(HeaderOf(lLandscape), lHeader);
    EXPECT_FALSE(lLandscape.hasGenerator);
}
