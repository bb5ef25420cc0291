/*
 * Reads and writes CSV text, reading through libcsv's C callbacks. ReadCsv picks the separator,
 * starts a strict parser that keeps spaces, and lets CellDone gather cells into a reused vector
 * until RowDone hands the row to pRow. An exception from pRow is parked in the collector and
 * rethrown once libcsv has returned.
 */
#include "model/csv/Csv.h"

#include <csv.h>

#include <exception>
#include <memory>

namespace {

struct tyRowCollector {
    const std::function<void(std::size_t, std::vector<std::string>&)>* Row;
    std::vector<std::string> Cells;
    std::size_t Used = 0; // cells of the current row
    std::size_t Rows = 0;
    std::exception_ptr Failure; // raised by Row: no C frame of libcsv is unwound
};

void CellDone(void* pCell, std::size_t pSize, void* pData)
{
    auto* lCollector = static_cast<tyRowCollector*>(pData);
    if (lCollector->Failure)
        return;
    // The cells' strings are kept from row to row, so that their memory is
    // reused rather than allocated again for every cell.
    if (lCollector->Used < lCollector->Cells.size())
        lCollector->Cells[lCollector->Used].assign(static_cast<const char*>(pCell), pSize);
    else
        lCollector->Cells.emplace_back(static_cast<const char*>(pCell), pSize);
    ++lCollector->Used;
}

void RowDone(int, void* pData)
{
    auto* lCollector = static_cast<tyRowCollector*>(pData);
    ++lCollector->Rows;
    // Drops cells left over from a longer earlier row: after rows of 4 and then 2 cells, the
    // vector shrinks to 2 before pRow sees it.
    lCollector->Cells.resize(lCollector->Used);
    lCollector->Used = 0;
    if (!lCollector->Failure) {
        try {
            (*lCollector->Row)(lCollector->Rows, lCollector->Cells);
        } catch (...) {
            lCollector->Failure = std::current_exception();
        }
    }
}

// Spaces and tabs around a cell are part of its value.
int NoSpace(unsigned char)
{
    // Returning zero for every character tells libcsv that none is space to strip.
    return 0;
}

// Frees only libcsv's buffers; the parser struct itself lives on ReadCsv's stack.
struct tyParserFree {
    void operator()(csv_parser* pParser) const { csv_free(pParser); }
};

[[noreturn]] void Refuse(const tyRowCollector& pCollector)
{
    // Rows counts finished rows, so the row that failed is the next one.
    throw ECsvError("Row " + std::to_string(pCollector.Rows + 1) + ": a quote that does not close, or a quote " +
                    "inside a cell that does not begin with one");
}

} // namespace

void AppendCsvCell(std::string& pLine, std::string_view pCell)
{
    // Semicolons are quoted too, as the reader may take ';' for the separator.
    if (pCell.find_first_of(",;\"\n\r") == std::string_view::npos) {
        pLine.append(pCell);
        return;
    }
    pLine += '"';
    for (const char c : pCell) {
        if (c == '"')
            pLine += '"';
        pLine += c;
    }
    pLine += '"';
}

char CsvSeparatorOf(std::string_view pText)
{
    if (pText.starts_with(kUtf8Bom))
        pText.remove_prefix(kUtf8Bom.size());
    std::size_t lCommas = 0;
    std::size_t lSemicolons = 0;
    bool lQuoted = false;
    for (const char c : pText) {
        if (c == '"')
            lQuoted = !lQuoted;
        else if (lQuoted)
            continue;
        else if (c == '\n' || c == '\r')
            break;
        else if (c == ',')
            ++lCommas;
        else if (c == ';')
            ++lSemicolons;
    }
    // Ties go to the comma: a first row "a;b,c;d" gives ';', while "a;b,c" gives ','.
    return lSemicolons > lCommas ? ';' : ',';
}

void ReadCsv(std::string_view pText,
             const std::function<void(std::size_t pRowNumber, std::vector<std::string>& pCells)>& pRow)
{
    const char lSeparator = CsvSeparatorOf(pText);
    if (pText.starts_with(kUtf8Bom))
        pText.remove_prefix(kUtf8Bom.size());
    csv_parser lParserData;
    if (csv_init(&lParserData, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw ECsvError("Cannot start the CSV reader");
    std::unique_ptr<csv_parser, tyParserFree> lParser(&lParserData);
    csv_set_delim(lParser.get(), static_cast<unsigned char>(lSeparator));
    csv_set_space_func(lParser.get(), NoSpace);
    tyRowCollector lCollector{&pRow, {}, 0, 0, nullptr};
    // csv_parse returns the bytes it consumed; fewer than the text holds means a malformed quote
    // stopped it.
    const bool lParsed = csv_parse(lParser.get(), pText.data(), pText.size(), CellDone, RowDone, &lCollector) ==
                         pText.size();
    if (lCollector.Failure)
        std::rethrow_exception(lCollector.Failure);
    // csv_fini ends a last row that has no line break, which may call pRow once more, hence the
    // check after it.
    if (!lParsed || csv_fini(lParser.get(), CellDone, RowDone, &lCollector) != 0)
        Refuse(lCollector);
    if (lCollector.Failure)
        std::rethrow_exception(lCollector.Failure);
}
