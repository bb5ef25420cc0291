// landscape-write's JSON reader: the quick reader reads what landscape-dump
// prints (and the escapes and characters a hand edit adds) exactly as the
// full parser does, leaves everything else to it, and values cut by the
// reader's chunks arrive whole.
#include "tools/JsonInput.h"
#include "tools/LandscapeBuilder.h"
#include "tools/LandscapeFromJson.h"
#include "tools/LandscapeJson.h"
#include "tools/QuickJsonReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// landscape-dump's JSON of a landscape with one router named "NAME" and one
// workspace entry whose TimeStamp is 0.
std::string DumpedJson()
{
    tyLandscape lLandscape;
    tyRouter lRouter;
    lRouter.Name = "NAME";
    lRouter.hasName = true;
    lLandscape.Routers.push_back(lRouter);
    lLandscape.Workspaces.emplace_back().Item.emplace_back();
    char* lText = nullptr;
    std::size_t lSize = 0;
    std::FILE* lOut = ::open_memstream(&lText, &lSize);
    WriteLandscapeJson(lLandscape, lOut);
    std::fclose(lOut);
    std::string lJson(lText, lSize);
    std::free(lText);
    return lJson;
}

std::string Replaced(std::string pText, const std::string& pFrom, const std::string& pTo)
{
    const std::size_t lAt = pText.find(pFrom);
    EXPECT_NE(lAt, std::string::npos) << pFrom;
    return lAt == std::string::npos ? pText : pText.replace(lAt, pFrom.size(), pTo);
}

bool QuickReaderTakes(const std::string& pJson)
{
    JsonInput lInput{std::string_view(pJson)};
    LandscapeBuilder lBuilder;
    return ReadJsonQuickly(lInput, lBuilder);
}

// The landscape's text, or "error: " and the message.
std::string NameRead(const std::string& pJson)
{
    try {
        return LandscapeFromJson(pJson).Routers.at(0).Name;
    } catch (const EJsonError& lError) {
        std::string lMessage = "error: ";
        lMessage += lError.what();
        return lMessage;
    }
}

} // namespace

TEST(JsonReader, StringsAsTheFullParserReadsThem)
{
    struct Case {
        std::string json; // the router's name as written in the JSON
        std::string name; // as read, or "error: " and the start of the message
        bool quick;       // read by the quick reader
    };
    const Case lCases[] = {
        {R"("plain")", "plain", true},
        {R"("a\"b\\c\/d\b\f\n\r\t")", "a\"b\\c/d\b\f\n\r\t", true},
        {R"("\u0000\u00e9\u20AC")", std::string("\0", 1) + "é€", true},
        {"\"Zürich € 😀\"", "Zürich € 😀", true},
        {R"("\ud83d\ude00")", "😀", false},
        {"\"a\tb\"", "error: not valid JSON", false},         // a control character
        {"\"\xC0\x80\"", "error: not valid JSON", false},      // an overlong form
        {"\"\xED\xA0\x80\"", "error: not valid JSON", false},  // a surrogate in UTF-8
        {"\"\xF4\x90\x80\x80\"", "error: not valid JSON", false}, // beyond U+10FFFF
        {"\"\xE2\x82\"", "error: not valid JSON", false},      // a sequence cut short
        {R"("\x")", "error: not valid JSON", false},
        {R"("\ud83d")", "error: not valid JSON", false},
        {R"(5)", "error: Routers[0].Name: not a string", true},
        {R"(null)", "error: Routers[0].Name: not a string", true},
        {R"({"a": [1, {}]})", "error: Routers[0].Name: not a string", true},
    };
    const std::string lDumped = DumpedJson();
    for (const Case& lCase : lCases) {
        const std::string lJson = Replaced(lDumped, "\"NAME\"", lCase.json);
        const std::string lRead = NameRead(lJson);
        if (lCase.name.starts_with("error: "))
            EXPECT_EQ(lRead.substr(0, lCase.name.size()), lCase.name) << lCase.json;
        else
            EXPECT_EQ(lRead, lCase.name) << lCase.json;
        EXPECT_EQ(QuickReaderTakes(lJson), lCase.quick) << lCase.json;
    }
}

TEST(JsonReader, NumbersAsTheFullParserReadsThem)
{
    struct Case {
        const char* json; // the entry's TimeStamp as written
        double value;     // as read, or the start of the message
        const char* error;
        bool quick;
    };
    const Case lCases[] = {
        {"0", 0.0, "", true},
        {"-0", 0.0, "", true},
        {"45123.25", 45123.25, "", true},
        {"-1.5e-3", -1.5e-3, "", true},
        {"123456789012345678", 123456789012345678.0, "", true},
        {"12345678901234567890123", 12345678901234567890123.0, "", false},
        {"1e999", 0, "not valid JSON", false},
        {"01", 0, "not valid JSON", false},
        {"1.", 0, "not valid JSON", false},
        {"-", 0, "not valid JSON", false},
        {"true", 0, "Workspaces[0].Item[0].TimeStamp: not a number", true},
    };
    const std::string lDumped = DumpedJson();
    for (const Case& lCase : lCases) {
        std::string lValue = "\"TimeStamp\": ";
        lValue += lCase.json;
        const std::string lJson = Replaced(lDumped, "\"TimeStamp\": 0", lValue);
        try {
            const tyLandscape lLandscape = LandscapeFromJson(lJson);
            EXPECT_EQ(*lCase.error, '\0') << lCase.json;
            EXPECT_EQ(lLandscape.Workspaces.at(0).Item.at(0).TimeStamp, lCase.value) << lCase.json;
        } catch (const EJsonError& lError) {
            EXPECT_EQ(std::string(lError.what()).rfind(lCase.error, 0), 0u) << lCase.json << ": " << lError.what();
        }
        EXPECT_EQ(QuickReaderTakes(lJson), lCase.quick) << lCase.json;
    }
}

// The file is read in chunks of 1 MiB: strings, escapes and characters cut
// at each place around a chunk's end arrive whole.
TEST(JsonReader, ValuesAcrossChunkEnds)
{
    const std::string lDumped = DumpedJson();
    const std::size_t lNameAt = lDumped.find("\"NAME\"") + 1;
    const std::string lTail = "é\\u00e9€😀"; // read as "éé€😀"
    char lPath[] = "/tmp/json-reader-test-XXXXXX";
    const int lFd = ::mkstemp(lPath);
    ASSERT_GE(lFd, 0);
    ::close(lFd);
    for (std::size_t lShift = 0; lShift < 12; ++lShift) {
        const std::size_t lFill = (std::size_t{1} << 20) - lNameAt - lShift;
        std::string lName = "\"";
        lName.append(lFill, 'x').append(lTail).append("\"");
        const std::string lJson = Replaced(lDumped, "\"NAME\"", lName);
        std::ofstream(lPath, std::ios::binary) << lJson;
        const tyLandscape lLandscape = LandscapeFromJsonFile(lPath);
        std::string lExpected(lFill, 'x');
        lExpected += "éé€😀";
        EXPECT_EQ(lLandscape.Routers.at(0).Name, lExpected) << lShift;
    }
    std::remove(lPath);
}
