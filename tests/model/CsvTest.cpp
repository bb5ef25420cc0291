// CSV cells, rows and the import of a repository from a spreadsheet.
#include "model/csv/Csv.h"
#include "model/csv/RepositoryCsv.h"
#include "model/uTools.h"

#include <gtest/gtest.h>

namespace {

// Rows gathers every row ReadCsv reports. It checks that row numbers start at 1 and rise by one
// per reported row, so skipped empty lines use no row number.
std::vector<std::vector<std::string>> Rows(std::string_view pText)
{
    std::vector<std::vector<std::string>> lRows;
    ReadCsv(pText, [&](std::size_t pRow, std::vector<std::string>& pCells) {
        EXPECT_EQ(pRow, lRows.size() + 1);
        lRows.push_back(pCells);
    });
    return lRows;
}

// PRD holds a present but empty description, while QAS has neither client nor description. The
// import tests rely on both of these states.
const std::string kLandscape = R"(<Landscape><Services>
<Service uuid="11111111-1111-4111-8111-111111111111" name="PRD" systemid="PRD" client="100" description=""/>
<Service uuid="22222222-2222-4222-8222-222222222222" name="QAS" systemid="QAS"/>
</Services><Configuration key="A" value="1"/></Landscape>)";

} // namespace

// A cell is quoted only if it holds a comma, a semicolon, a quote, CR or LF, and inner quotes are
// doubled. Blanks at either end and non-ASCII text stay unquoted.
TEST(Csv, CellsQuotedWhereTheyMustBeAndReadBack)
{
    const std::vector<std::pair<std::string, std::string>> lCells = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"semi;colon", "\"semi;colon\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\nfeed", "\"line\nfeed\""},
        {"  spaces kept ", "  spaces kept "},
        {"Zürich", "Zürich"},
    };
    std::string lLine;
    for (const auto& [lCell, lQuoted] : lCells) {
        std::string lOne;
        AppendCsvCell(lOne, lCell);
        EXPECT_EQ(lOne, lQuoted);
        // A comma goes before every cell except the first element of lCells, found by address.
        if (!lLine.empty() || &lCell != &lCells.front().first)
            lLine += ',';
        AppendCsvCell(lLine, lCell);
    }
    // The joined line contains a quoted CR LF, so reading it back as one row shows that quoted
    // line breaks stay inside the cell.
    const auto lRows = Rows(lLine);
    ASSERT_EQ(lRows.size(), 1u);
    ASSERT_EQ(lRows[0].size(), lCells.size());
    for (std::size_t i = 0; i < lCells.size(); ++i)
        EXPECT_EQ(lRows[0][i], lCells[i].first);
}

// The separator depends on the text: a header with a semicolon makes the comma in "A,x" ordinary
// data. Semicolons inside quotes do not count. A BOM is dropped, and blank lines give no row,
// while a line of bare commas gives empty cells.
TEST(Csv, SeparatorByteOrderMarkAndLineEnds)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> rows;
    };
    const std::vector<Case> lCases = {
        {"comma, BOM, CR LF", "\xEF\xBB\xBFName,Client\r\nA,1\r\n", {{"Name", "Client"}, {"A", "1"}}},
        {"semicolon", "Name;Client\nA,x;1\n", {{"Name", "Client"}, {"A,x", "1"}}},
        {"semicolons inside quotes do not count", "\"a;b;c\",d\n", {{"a;b;c", "d"}}},
        {"quoted line break", "Memo,Name\n\"one\ntwo\",B\n", {{"Memo", "Name"}, {"one\ntwo", "B"}}},
        {"no final line end", "A\nb", {{"A"}, {"b"}}},
        {"empty cells", "A,B,C\n,,\n", {{"A", "B", "C"}, {"", "", ""}}},
        {"empty lines are no rows", "A\n\n\nb\n", {{"A"}, {"b"}}},
    };
    for (const Case& c : lCases)
        EXPECT_EQ(Rows(c.text), c.rows) << c.name;
    // An unclosed quote at the end of the text and a quote inside an unquoted cell both throw
    // ECsvError.
    EXPECT_THROW(Rows("A\n\"open"), ECsvError);
    EXPECT_THROW(Rows("A\nx\"y\"\n"), ECsvError);
}

// Export begins with a UTF-8 BOM and a comma-separated header. Importing that output against the
// same landscape must find every record unchanged.
TEST(RepositoryCsv, ExportReadsBackUnchanged)
{
    tyLandscape lLandscape = LoadLandscapeFromBuffer(kLandscape);
    // The memo holds CR LF, a quote and a comma, so the round trip has to survive quoting and a
    // line break inside a cell.
    lLandscape.Services[1].Memo = "line 1\r\nline \"2\", end";
    lLandscape.Services[1].hasMemo = true;
    const std::string lCsv = RepositoryCsv(lLandscape, tyRepositoryKind::Services);
    EXPECT_TRUE(lCsv.starts_with("\xEF\xBB\xBFMemo,Auth,CanvasAppType,"));
    const tyCsvImport lImport = PlanCsvImport(lLandscape, tyRepositoryKind::Services, lCsv);
    EXPECT_EQ(lImport.UnchangedCount, 2u);
    EXPECT_EQ(lImport.NewCount, 0u);
    EXPECT_TRUE(lImport.Changed.empty());
    EXPECT_TRUE(lImport.Problems.empty());
    EXPECT_TRUE(lImport.Changes.empty());
    // Only the rows asked for.
    const std::string lOne = RepositoryCsv(lLandscape, tyRepositoryKind::Services, {1});
    EXPECT_EQ(std::count(lOne.begin(), lOne.end(), '\n'), 3); // header, and the memo's two lines
}

// Row numbers include the header, so PRD is row 2. The problems are: a 35-character UUID in row 5,
// a repeat of row 3's UUID in row 6, "12a" in an integer column in row 7, and five cells under a
// four-column header in row 8.
TEST(RepositoryCsv, ImportNewChangedUnchangedAndProblems)
{
    tyLandscape lLandscape = LoadLandscapeFromBuffer(kLandscape);
    const std::string lCsv = "UUID;Name;Client;Description\r\n"
                             "11111111-1111-4111-8111-111111111111;PRD;;\r\n"      // client cleared
                             "22222222-2222-4222-8222-222222222222;QAS;;\r\n"      // unchanged
                             ";New;7;\"a;b\"\r\n"                                   // new, new UUID
                             "33333333-3333-4333-8333-33333333333;Bad;;\r\n"       // UUID too short
                             "22222222-2222-4222-8222-222222222222;Twice;;\r\n"    // duplicate
                             ";Nan;12a;\r\n"                                         // not a number
                             ";Wide;1;2;3\r\n";                                     // too many cells
    // Rows with problems produce no change. Only PRD's cleared Client is a change, since its empty
    // Description cell leaves the present empty description as it is.
    const tyCsvImport lImport = PlanCsvImport(lLandscape, tyRepositoryKind::Services, lCsv);
    EXPECT_EQ(lImport.NewCount, 1u);
    EXPECT_EQ(lImport.UnchangedCount, 1u);
    ASSERT_EQ(lImport.Changed.size(), 1u);
    EXPECT_EQ(lImport.Changed[0].Row, 2u);
    ASSERT_EQ(lImport.Changed[0].Fields.size(), 1u);
    EXPECT_EQ(lImport.Changed[0].Fields[0].Field, "Client");
    std::vector<std::size_t> lProblemRows;
    for (const tyCsvProblem& p : lImport.Problems)
        lProblemRows.push_back(p.Row);
    EXPECT_EQ(lProblemRows, (std::vector<std::size_t>{5, 6, 7, 8}));
    EXPECT_NE(lImport.Problems[1].Reason.find("row 3"), std::string::npos) << lImport.Problems[1].Reason;
    EXPECT_EQ(lImport.Problems[2].Reason, "Column Client: \"12a\" is not a number in the field's range");

    // Applying the planned steps adds the one new record and changes PRD. Of the existing records,
    // PRD keeps Origin 0, while the new record gets Origin -1 and a generated 36-character UUID.
    ApplyRecordChanges(lLandscape, lImport.Changes);
    ASSERT_EQ(lLandscape.Services.size(), 3u);
    EXPECT_FALSE(lLandscape.Services[0].hasClient);
    EXPECT_TRUE(lLandscape.Services[0].hasDescription); // an empty text stays as it was
    EXPECT_EQ(lLandscape.Services[0].Origin, 0);
    const tyService& lNew = lLandscape.Services[2];
    EXPECT_EQ(lNew.Name, "New");
    EXPECT_EQ(lNew.Description, "a;b");
    EXPECT_EQ(lNew.Client, 7);
    EXPECT_EQ(lNew.UUID.size(), 36u);
    EXPECT_EQ(lNew.Origin, -1);
    // Columns the CSV lacks kept their values.
    EXPECT_EQ(lLandscape.Services[0].SystemID, "PRD");

    // InverseOf undoes the steps: the added record goes and PRD gets its client back.
    ApplyRecordChanges(lLandscape, InverseOf(lImport.Changes));
    EXPECT_EQ(lLandscape.Services.size(), 2u);
    EXPECT_TRUE(lLandscape.Services[0].hasClient);
}

// Parameters match by Key. Column names are compared without regard to case, so "value" duplicates
// "Value". Both header problems are reported on row 1.
TEST(RepositoryCsv, UnknownColumnsAndParametersByKey)
{
    const tyLandscape lLandscape = LoadLandscapeFromBuffer(kLandscape);
    const tyCsvImport lImport =
        PlanCsvImport(lLandscape, tyRepositoryKind::Configuration, "Key,Value,Colour,value\nA,2,,\nB,3,red,\n");
    ASSERT_EQ(lImport.Problems.size(), 3u);
    EXPECT_EQ(lImport.Problems[0].Row, 1u);
    EXPECT_EQ(lImport.Problems[0].Reason, "Unknown column \"Colour\"");
    EXPECT_EQ(lImport.Problems[1].Reason, "Column \"value\" appears twice");
    // Row 3 is reported as a problem and is not counted as new, so key B is not added.
    EXPECT_EQ(lImport.Problems[2].Row, 3u);
    ASSERT_EQ(lImport.Changed.size(), 1u);
    EXPECT_EQ(lImport.Changed[0].Fields[0].New, "2");
    EXPECT_EQ(lImport.NewCount, 0u);
}

// Each step gives a kind, an index, an old record and a new record. No old record means an insert,
// and no new record means a removal. Steps run in order: the router is inserted, service 0 is
// replaced, then service 1 is removed.
TEST(RecordChanges, ApplyAndInverseRestore)
{
    tyLandscape lLandscape = LoadLandscapeFromBuffer(kLandscape);
    const tyLandscape lBefore = lLandscape;
    tyRouter lRouter;
    lRouter.Name = "R";
    tyService lChanged = lLandscape.Services[0];
    lChanged.Name = "P2";
    const tyRecordSteps lChanges = {
        {tyRepositoryKind::Routers, 0, std::nullopt, tyAnyRecord(lRouter)},
        {tyRepositoryKind::Services, 0, tyAnyRecord(lLandscape.Services[0]), tyAnyRecord(lChanged)},
        {tyRepositoryKind::Services, 1, tyAnyRecord(lLandscape.Services[1]), std::nullopt},
    };
    ApplyRecordChanges(lLandscape, lChanges);
    EXPECT_EQ(lLandscape.Routers.size(), 1u);
    ASSERT_EQ(lLandscape.Services.size(), 1u);
    EXPECT_EQ(lLandscape.Services[0].Name, "P2");
    ApplyRecordChanges(lLandscape, InverseOf(lChanges));
    ASSERT_EQ(lLandscape.Services.size(), 2u);
    EXPECT_EQ(lLandscape.Services[0].Name, "PRD");
    EXPECT_EQ(lLandscape.Services[1].Name, "QAS");
    EXPECT_TRUE(lLandscape.Routers.empty());
    // Inserting at index 1 into the empty Routers list is out of range and throws
    // std::out_of_range.
    EXPECT_THROW(ApplyRecordChanges(lLandscape, {{tyRepositoryKind::Routers, 1, std::nullopt, tyAnyRecord(lRouter)}}),
                 std::out_of_range);
}
