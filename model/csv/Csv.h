// model/csv/: landscape repositories as CSV files for spreadsheet programs;
// may use the model's top folder, compare/ and verify/.
//
// CSV text: writing cells with RFC 4180 quoting, and reading rows through
// libcsv with the separator taken from the header row.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A CSV text that cannot be read (quotes that do not close, say); what()
// names the row.
class ECsvError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Appends pCell to pLine, quoted (inner quotes doubled) when it holds a
// comma, a quote, a line feed or a carriage return.
void AppendCsvCell(std::string& pLine, std::string_view pCell);

// ',' or ';': the one that occurs more often outside quotes in the first row
// of pText, a comma when neither does.
char CsvSeparatorOf(std::string_view pText);

// Reads pText (a leading UTF-8 byte-order mark is skipped) row by row, with
// the separator of CsvSeparatorOf; quoted cells may hold separators, doubled
// quotes and line breaks. pRow receives each row's number (the first row is
// 1) and its cells, which it may move from. Empty lines are no rows. Cells
// are not trimmed. Raises ECsvError for a quote that does not close or a
// stray quote inside an unquoted cell.
void ReadCsv(std::string_view pText,
             const std::function<void(std::size_t pRowNumber, std::vector<std::string>& pCells)>& pRow);
