// One repository of a landscape as a CSV file and back: a header row of the
// field names landscape-dump prints, then one row per record. Workspace
// trees have no CSV form.
#pragma once

#include "model/RecordChanges.h"
#include "model/compare/FieldDifferences.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// False for Workspaces.
bool HasCsvForm(tyRepositoryKind pRepository);

// The CSV of the records at pIndexes of pRepository (of every record, in
// order, without pIndexes): UTF-8 byte-order mark, comma-separated, RFC 4180
// quoting, CR LF line ends. Every field of the record kind is a column; a
// field that is not set is an empty cell.
std::string RepositoryCsv(const tyLandscape& pLandscape, tyRepositoryKind pRepository);
std::string RepositoryCsv(const tyLandscape& pLandscape, tyRepositoryKind pRepository,
                          const std::vector<std::int32_t>& pIndexes);

struct tyCsvProblem {
    std::size_t Row = 0; // the header is row 1
    std::string Reason;
};

struct tyCsvChangedRecord {
    std::size_t Row = 0;
    std::int32_t Index = 0; // in the repository
    std::string Name;
    std::vector<tyFieldDifference> Fields;
};

// What importing a CSV would do, before it is done.
struct tyCsvImport {
    std::size_t NewCount = 0;
    std::size_t UnchangedCount = 0;
    std::vector<tyCsvChangedRecord> Changed;
    std::vector<tyCsvProblem> Problems; // rows not taken, in row order
    // New records appended in row order, changed ones replaced in place.
    tyRecordSteps Changes;
};

// Reads pCsv (with or without byte-order mark; comma or semicolon separated,
// as its header row shows) against pRepository of pLandscape. Rows are
// matched by the UUID column (parameters by Key, includes by URL); a row
// without one is a new record (with a new UUID where the kind has one).
// Columns the CSV lacks keep the record's values; an empty cell clears the
// field (a text that is already empty stays as it is); records the CSV lacks
// are kept. A header cell that names no field, or a field a second time, is
// a problem of row 1 and its column is left out. Rows that cannot be taken
// (a value in such a column, a value
// that is not of its field's kind, a UUID of the wrong shape, a key that an
// earlier row already had, more cells than columns) are listed as problems
// and left out. Raises ECsvError for a text that is no CSV.
tyCsvImport PlanCsvImport(const tyLandscape& pLandscape, tyRepositoryKind pRepository, std::string_view pCsv);
