// Enumeration text forms, trimming, the integer conversion, display helpers,
// UUIDs and removal by index.
#include "model/uTools.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

// Service type text is matched after trimming whitespace, tabs included, and without regard to
// letter case.
TEST(EnumText, TextToMember)
{
    EXPECT_EQ(StrToServiceType(" \tSapGui\t "), stSAPGUI);
    EXPECT_EQ(StrToServiceType("FIORI"), stFIORI);
    EXPECT_EQ(StrToServiceType("ao"), stAO);
    EXPECT_EQ(StrToServiceType("nwbc"), stNWBC);
    // Fallbacks: empty, the filter's "*ALL*", a key with a character appended.
    EXPECT_EQ(StrToServiceType(""), stSAPGUI);
    EXPECT_EQ(StrToServiceType("*ALL*"), stSAPGUI);
    // Only the whole key matches: one extra character falls back to stSAPGUI, just as empty text
    // and "*ALL*" do.
    EXPECT_EQ(StrToServiceType("NWBCx"), stSAPGUI);
    EXPECT_EQ(StrToCanvasAppType("BROWSERURL"), catBrowserURL);
    // Canvas app types fall back to catEmpty, not to the first member, and the spaced form
    // "Browser URL" is not accepted.
    EXPECT_EQ(StrToCanvasAppType("Browser URL"), catEmpty);
    EXPECT_EQ(StrToCanvasAppType(""), catEmpty);
}

TEST(EnumText, EveryMemberRoundTrips)
{
    // The loop covers the values 0 through stAO and expects each to convert to text and back to
    // the same value.
    for (int i = 0; i <= stAO; ++i)
        EXPECT_EQ(StrToServiceType(ServiceTypeToStr(static_cast<tyServiceType>(i))), i);
    for (int i = 0; i <= catSapguiTransaction; ++i)
        EXPECT_EQ(StrToCanvasAppType(CanvasAppTypeToStr(static_cast<tyCanvasAppType>(i))), i);
    EXPECT_EQ(ServiceTypeToStr(stABAPmobile), "ABAPmobile");
    EXPECT_EQ(CanvasAppTypeToStr(catSapguiTransaction), "SapguiTransaction");
}

// Every character up to and including the blank is trimmed from both ends, including \x01 and
// \x1f. Inner blanks stay, and bytes above 0x7F, such as UTF-8 letters, are kept.
TEST(Conversions, TrimRemovesEverythingUpToBlank)
{
    EXPECT_EQ(Trim(" \t\r\n\x01 a b \x1f"), "a b");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Trim("\xC3\xA9"), "\xC3\xA9");
}

// The table shows the rules. Leading spaces are skipped, but a tab or any trailing character
// fails. Hex may start with $, x or 0x in either case. Hex takes up to 8 digits as a 32-bit
// pattern, so 0xFFFFFFFF gives -1, while $000000001 fails despite its leading zero. Decimal values
// outside int32 fail.
TEST(Conversions, TryStrToInt)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // int, so -2147483648 would not be an int expression.
    const Case lCases[] = {
        {"0", 0},
        {"12", 12},
        {"  12", 12},
        {"+7", 7},
        {"-1", -1},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FF", 255},
        {"$ff", 255},
        {"x1F", 31},
        {"X1f", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"-0x10", -16},
        {"-$10", -16},
        {"0xFFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"$00000001", 1},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"12 ", std::nullopt},
        {"\t12", std::nullopt},
        {"1 2", std::nullopt},
        {"- 1", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1.0", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$1FFFFFFFF", std::nullopt},
        {"$000000001", std::nullopt},
        {"$G", std::nullopt},
    };
    for (const Case& lCase : lCases) {
        // The value is seeded with 4242 and checked only when the conversion succeeds, so the test
        // makes no claim about what a failed call leaves there.
        std::int32_t lValue = 4242;
        const bool lOk = TryStrToInt(lCase.text, lValue);
        EXPECT_EQ(lOk, lCase.value.has_value()) << "'" << lCase.text << "'";
        if (lOk && lCase.value) {
            EXPECT_EQ(lValue, *lCase.value) << "'" << lCase.text << "'";
        }
    }
}

// StrToInt accepts the same forms as TryStrToInt, here a leading space and a signed hex value, and
// throws EConvertError whose message quotes the text unchanged.
TEST(Conversions, StrToIntNamesTheText)
{
    EXPECT_EQ(StrToInt(" -$1"), -1);
    try {
        StrToInt("12 ");
        // This line is reached only if StrToInt returned instead of throwing.
        FAIL() << "no error";
    } catch (const EConvertError& lError) {
        EXPECT_STREQ(lError.what(), "'12 ' is not a valid integer value");
    }
}

TEST(Display, IIFAndBoolean2Str)
{
    EXPECT_EQ(IIF(false, "shown", "hidden"), "hidden");
    EXPECT_EQ(IIF(true, "", "hidden"), "");
    EXPECT_EQ(Boolean2Str(true), "True/Yes");
    EXPECT_EQ(Boolean2Str(false), "False/No");
}

// Each generated UUID must be 36 characters long, with hyphens at 8, 13, 18 and 23, lowercase hex
// elsewhere, '4' at 14 and one of 8, 9, a or b at 19. Three calls must give three different
// values.
TEST(Uuid, RandomVersion4InLowerCase)
{
    std::set<std::string> lSeen;
    for (int i = 0; i < 3; ++i) {
        const std::string lUuid = GenerateUUID();
        ASSERT_EQ(lUuid.size(), 36u);
        for (std::size_t k = 0; k < lUuid.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23)
                EXPECT_EQ(lUuid[k], '-') << lUuid;
            else
                EXPECT_TRUE((lUuid[k] >= '0' && lUuid[k] <= '9') || (lUuid[k] >= 'a' && lUuid[k] <= 'f'))
                    << lUuid;
        }
        EXPECT_EQ(lUuid[14], '4') << lUuid;
        EXPECT_NE(std::string("89ab").find(lUuid[19]), std::string::npos) << lUuid;
        lSeen.insert(lUuid);
    }
    EXPECT_EQ(lSeen.size(), 3u);
}

// DeleteRoutersIndex removes one entry and keeps the order of the rest. An index past the end or a
// negative index leaves the list unchanged, and a call on an empty list does nothing.
TEST(Removal, ByIndexKeepsOrderAndIgnoresBadIndex)
{
    const auto lRouters = [](std::initializer_list<const char*> pNames) {
        tyRouters lList;
        // Since C++17, emplace_back returns a reference to the new element, so its name can be set
        // in the same expression.
        for (const char* lName : pNames)
            lList.emplace_back().Name = lName;
        return lList;
    };
    const auto lNames = [](const tyRouters& pList) {
        std::string lText;
        for (const tyRouter& lRouter : pList)
            lText += lRouter.Name;
        return lText;
    };
    struct Case {
        std::int32_t index;
        const char* left;
    };
    for (const Case& lCase : {Case{0, "bc"}, Case{1, "ac"}, Case{2, "ab"}, Case{3, "abc"}, Case{-1, "abc"}}) {
        tyRouters lList = lRouters({"a", "b", "c"});
        DeleteRoutersIndex(lList, lCase.index);
        EXPECT_EQ(lNames(lList), lCase.left) << lCase.index;
    }
    tyRouters lOne = lRouters({"a"});
    DeleteRoutersIndex(lOne, 0);
    EXPECT_TRUE(lOne.empty());
    DeleteRoutersIndex(lOne, 0);
    EXPECT_TRUE(lOne.empty());
}

// Copying a landscape copies the nested Node vectors down to the third level, so renaming in the
// copy leaves the original's name as "deep".
TEST(Model, DeepCopyOfNestedWorkspace)
{
    tyLandscape lOriginal;
    tyWorkspace& lWorkspace = lOriginal.Workspaces.emplace_back();
    lWorkspace.Node.emplace_back().Node.emplace_back().Node.emplace_back().Name = "deep";
    tyLandscape lCopy = lOriginal;
    lCopy.Workspaces[0].Node[0].Node[0].Node[0].Name = "changed";
    EXPECT_EQ(lOriginal.Workspaces[0].Node[0].Node[0].Node[0].Name, "deep");
    // tySNCOp must be able to hold -1, which is the value decoders use for an SNC setting of 255.
    tySNCOp lSncOp = -1;
    EXPECT_EQ(lSncOp, -1);
}
