/*
 * Turns one repository of a landscape into CSV text and plans the record changes a CSV text of
 * that repository would make. Export writes a byte-order mark, a header of field names in model
 * order and one CRLF-ended row per record. Import feeds ReadCsv's rows to a tyImporter. The
 * importer maps header cells to fields and finds each row's record by its key column: UUID, or URL
 * for includes and Key for parameters. It then counts the row unchanged, records a problem, or
 * appends a change or add step to the tyCsvImport.
 */
#include "model/csv/RepositoryCsv.h"

#include "model/AsciiCase.h"
#include "model/compare/LandscapeDiff.h"
#include "model/csv/Csv.h"
#include "model/uTools.h"
#include "model/verify/VerifyIndex.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <type_traits>
#include <unordered_map>

namespace {

// --- Export --------------------------------------------------------------------

void AppendValue(std::string& pLine, const std::string& pValue)
{
    AppendCsvCell(pLine, pValue);
}
// Every field kind other than text goes through FieldText before it is quoted.
template <class T> void AppendValue(std::string& pLine, const T& pValue)
{
    AppendCsvCell(pLine, FieldText(pValue));
}

template <class Rec> void AppendHeader(std::string& pText)
{
    bool lFirst = true;
    VisitFieldsOf<Rec>([&](std::string_view pName, std::string_view, auto, bool Rec::*) {
        if (!lFirst)
            pText += ',';
        lFirst = false;
        AppendCsvCell(pText, pName);
    });
    pText += "\r\n";
}

template <class Rec> void AppendRow(std::string& pText, const Rec& pRecord)
{
    bool lFirst = true;
    VisitFieldsOf<Rec>([&](std::string_view, std::string_view, auto pMember, bool Rec::*pFlag) {
        if (!lFirst)
            pText += ',';
        lFirst = false;
        // A field whose flag is false gets an empty cell whatever its member holds; fields without
        // a flag are always written.
        if (pFlag == nullptr || pRecord.*pFlag)
            AppendValue(pText, pRecord.*pMember);
    });
    pText += "\r\n";
}

template <class Rec> std::string CsvOf(const std::vector<Rec>& pRecords, const std::vector<std::int32_t>* pIndexes)
{
    // ReadCsv skips this mark again, so an exported text reads back.
    std::string lText(kUtf8Bom);
    AppendHeader<Rec>(lText);
    if (pIndexes == nullptr) {
        for (const Rec& lRecord : pRecords)
            AppendRow(lText, lRecord);
    } else {
        // Indexes outside the array are skipped without a problem, so the text may hold fewer rows
        // than pIndexes has entries.
        for (const std::int32_t i : *pIndexes)
            if (i >= 0 && static_cast<std::size_t>(i) < pRecords.size())
                AppendRow(lText, pRecords[static_cast<std::size_t>(i)]);
    }
    return lText;
}

// --- Import ----------------------------------------------------------------------

// What a cell that is not of its field's kind is not.
std::string_view KindWord(const std::string&)
{
    return "text";
}
std::string_view KindWord(bool)
{
    return "true or false";
}
std::string_view KindWord(tyServiceType)
{
    return "a service type name";
}
std::string_view KindWord(tyCanvasAppType)
{
    return "a canvas application type name";
}
// Integral types other than bool land here; bool takes the exact overload above.
template <class T> std::string_view KindWord(T) requires std::is_integral_v<T>
{
    return "a number in the field's range";
}

// Sets a field of a record from a cell: an empty cell clears it. On a cell
// that is not of the field's kind, returns the kind it should be.
template <class Rec> using tyCellSetter = std::function<std::optional<std::string_view>(Rec&, std::string_view)>;

template <class Rec, class Member> tyCellSetter<Rec> SetterOf(Member pMember, bool Rec::*pFlag)
{
    return [pMember, pFlag](Rec& pRecord, std::string_view pCell) -> std::optional<std::string_view> {
        using T = std::remove_reference_t<decltype(pRecord.*pMember)>;
        // For text that is already empty the flag is left alone, so a text set to empty, which
        // exports as an empty cell, reads back unchanged.
        if (pCell.empty()) {
            if constexpr (std::is_same_v<T, std::string>)
                if ((pRecord.*pMember).empty())
                    return std::nullopt; // an empty text stays set or unset as it was
            pRecord.*pMember = T{};
            if (pFlag != nullptr)
                pRecord.*pFlag = false;
            return std::nullopt;
        }
        // Parsing into a fresh value leaves the record as it was when the cell is refused, and
        // KindWord picks its words by that value's type.
        T lValue{};
        if (!FieldFromText(pCell, lValue))
            return KindWord(lValue);
        pRecord.*pMember = std::move(lValue);
        if (pFlag != nullptr)
            pRecord.*pFlag = true;
        return std::nullopt;
    };
}

// Whether a cell holds what a field of the record already holds: its text
// where the field is set, nothing where it is not. False is only a hint that
// the record may change (a Boolean written "1" is the same as "true").
template <class Rec> using tyCellCheck = std::function<bool(const Rec&, std::string_view)>;

template <class Rec, class Member> tyCellCheck<Rec> CheckOf(Member pMember, bool Rec::*pFlag)
{
    // Text is compared as it stands, other kinds by their FieldText form, so a cell spelled
    // another way is only found equal later, by FieldDifferences in Change.
    return [pMember, pFlag](const Rec& pRecord, std::string_view pCell) {
        using T = std::remove_cvref_t<decltype(pRecord.*pMember)>;
        if constexpr (std::is_same_v<T, std::string>)
            return (pFlag == nullptr || pRecord.*pFlag) ? pRecord.*pMember == pCell : pCell.empty();
        else
            return (pFlag == nullptr || pRecord.*pFlag) ? FieldText(pRecord.*pMember) == pCell : pCell.empty();
    };
}

// Every field of Rec: its name, setter and check, in model order.
template <class Rec> struct tyCsvField {
    std::string_view Name;
    tyCellSetter<Rec> Set;
    tyCellCheck<Rec> Holds;
};
template <class Rec> const std::vector<tyCsvField<Rec>>& CsvFields()
{
    // Built once per record type on first use; a field's position in this vector is the field
    // place that FColumns holds.
    static const std::vector<tyCsvField<Rec>> kFields = [] {
        std::vector<tyCsvField<Rec>> lFields;
        VisitFieldsOf<Rec>([&](std::string_view pName, std::string_view, auto pMember, bool Rec::*pFlag) {
            lFields.push_back({pName, SetterOf<Rec>(pMember, pFlag), CheckOf<Rec>(pMember, pFlag)});
        });
        return lFields;
    }();
    return kFields;
}

template <class Rec> constexpr std::string_view kKeyColumn = "UUID";
template <> constexpr std::string_view kKeyColumn<tyInclude> = "URL";
template <> constexpr std::string_view kKeyColumn<tyParameter> = "Key";
// Only UUID keys are lowercased and checked for the 8-4-4-4-12 form; URLs and parameter keys are
// matched exactly.
template <class Rec> constexpr bool kKeyIsUuid = !std::is_same_v<Rec, tyInclude> && !std::is_same_v<Rec, tyParameter>;

template <class Rec> const std::string& KeyOf(const Rec& pRecord)
{
    if constexpr (std::is_same_v<Rec, tyInclude>)
        return pRecord.URL;
    else if constexpr (std::is_same_v<Rec, tyParameter>)
        return pRecord.Key;
    else
        return pRecord.UUID;
}

// Lowercases ASCII letters only for UUID keys, so a UUID written in capitals finds the same record
// as one in small letters.
std::string Normal(std::string_view pKey, bool pUuid)
{
    std::string lKey(pKey);
    if (pUuid)
        for (char& c : lKey)
            c = LowerAscii(c);
    return lKey;
}

std::string Quote(std::string_view pText)
{
    std::string lText = "\"";
    lText.append(pText);
    lText += '"';
    return lText;
}

template <class Rec> class tyImporter {
  public:
    tyImporter(const std::vector<Rec>& pRecords, tyRepositoryKind pRepository, tyCsvImport& pResult)
        : FRecords(pRecords), FRepository(pRepository), FResult(pResult)
    {
        FIndex.reserve(pRecords.size());
        FSeenRow.assign(pRecords.size(), 0);
        for (std::size_t i = 0; i < pRecords.size(); ++i) {
            // Keys are viewed in place where they are already in normal form.
            const std::string& lKey = KeyOf(pRecords[i]);
            std::string_view lNormal = lKey;
            // Lowered copies go into a deque, whose emplace_back keeps earlier elements in place,
            // so the string_views FIndex holds stay valid.
            if (kKeyIsUuid<Rec> && Normal(lKey, true) != lKey)
                lNormal = FLowered.emplace_back(Normal(lKey, true));
            // try_emplace keeps the first record when two share a normal key, so a row with that
            // key always reaches the first of them.
            FIndex.try_emplace(lNormal, static_cast<std::int32_t>(i));
        }
    }

    void Row(std::size_t pRow, const std::vector<std::string>& pCells)
    {
        // ReadCsv skips empty lines, so row 1 is the first non-empty one, and it is always taken
        // as the header.
        if (pRow == 1)
            Header(pCells);
        else
            Record(pRow, pCells);
    }

  private:
    void Problem(std::size_t pRow, std::string pReason) { FResult.Problems.push_back({pRow, std::move(pReason)}); }

    void Header(const std::vector<std::string>& pCells)
    {
        FHeader = pCells;
        FColumns.assign(pCells.size(), std::nullopt);
        const std::vector<tyCsvField<Rec>>& lFields = CsvFields<Rec>();
        for (std::size_t c = 0; c < pCells.size(); ++c) {
            for (std::size_t f = 0; f < lFields.size() && !FColumns[c]; ++f)
                if (EqualsIgnoringAsciiCase(lFields[f].Name, pCells[c]))
                    FColumns[c] = f;
            // Compares this column's field with those of earlier columns; earlier repeats were
            // already reset, so of three "Name" columns only the first keeps the field.
            if (FColumns[c] && std::find(FColumns.begin(), FColumns.begin() + static_cast<std::ptrdiff_t>(c),
                                         FColumns[c]) != FColumns.begin() + static_cast<std::ptrdiff_t>(c)) {
                // A second column of the same field would overwrite the first.
                Problem(1, "Column " + Quote(pCells[c]) + " appears twice");
                FColumns[c].reset();
                continue;
            }
            // Header problems do not stop the import: unknown columns stay unmapped, and only rows
            // with values in them are refused.
            if (!FColumns[c])
                Problem(1, "Unknown column " + Quote(pCells[c]));
            else if (EqualsIgnoringAsciiCase(pCells[c], kKeyColumn<Rec>))
                FKeyColumn = c;
        }
    }

    // The index of the record the row is about, or -1 for a new one. False
    // when the key is refused.
    bool Start(std::size_t pRow, const std::vector<std::string>& pCells, std::int32_t& pIndex)
    {
        pIndex = -1;
        // Without a key column, or when a row is too short to reach it, the key is empty and the
        // row becomes a new record.
        const std::string_view lKey =
            FKeyColumn && *FKeyColumn < pCells.size() ? std::string_view(pCells[*FKeyColumn]) : std::string_view();
        if (lKey.empty())
            return true;
        if (kKeyIsUuid<Rec> && !IsWellFormedUuid(lKey)) {
            Problem(pRow, "UUID " + Quote(lKey) + " is not 8-4-4-4-12 hexadecimal digits");
            return false;
        }
        // FKey holds the normal form used for lookup; messages quote the key as written.
        FKey.assign(lKey);
        if (kKeyIsUuid<Rec>)
            for (char& c : FKey)
                c = LowerAscii(c);
        const auto lAt = FIndex.find(FKey);
        // Keys of existing records are tracked per record and other keys in FSeenNew, so a key
        // given twice is refused whether or not a record holds it. Rows with an empty key are not
        // tracked, and each one adds a record.
        std::size_t& lSeenRow = lAt != FIndex.end() ? FSeenRow[static_cast<std::size_t>(lAt->second)]
                                                    : FSeenNew.try_emplace(FKey, 0).first->second;
        if (lSeenRow != 0) {
            Problem(pRow, std::string(kKeyColumn<Rec>) + " " + Quote(lKey) + " is in row " +
                              std::to_string(lSeenRow) + " already");
            return false;
        }
        // The key counts as seen even if the row is later refused for a bad cell, so a second row
        // with that key is still reported as a repeat.
        lSeenRow = pRow;
        if (lAt != FIndex.end())
            pIndex = lAt->second;
        return true;
    }

    // Whether every cell of the row holds what pRecord holds already, which
    // spares copying the record for the many rows an import leaves alone.
    bool Holds(const Rec& pRecord, const std::vector<std::string>& pCells) const
    {
        for (std::size_t c = 0; c < pCells.size(); ++c)
            if (FColumns[c] && !CsvFields<Rec>()[*FColumns[c]].Holds(pRecord, pCells[c]))
                return false;
        return true;
    }

    bool NoUnknownValue(const std::vector<std::string>& pCells) const
    {
        for (std::size_t c = 0; c < pCells.size(); ++c)
            if (!FColumns[c] && !pCells[c].empty())
                return false;
        return true;
    }

    void Record(std::size_t pRow, const std::vector<std::string>& pCells)
    {
        // A row shorter than the header is allowed: its missing columns keep the record's values,
        // or the defaults for a new record. This test comes before Start, so a row that is too
        // long does not mark its key as seen.
        if (pCells.size() > FColumns.size()) {
            Problem(pRow, std::to_string(pCells.size()) + " cells, but the header has " +
                              std::to_string(FColumns.size()) + " columns");
            return;
        }
        std::int32_t lIndex = -1;
        if (!Start(pRow, pCells, lIndex))
            return;
        // Only an existing record can be counted unchanged here; a row with a value in an unknown
        // column falls through so that it is reported below.
        if (lIndex >= 0 && NoUnknownValue(pCells) && Holds(FRecords[static_cast<std::size_t>(lIndex)], pCells)) {
            ++FResult.UnchangedCount;
            return;
        }
        // Cells are applied to a copy, so a row refused part-way leaves the records and the result
        // as they were.
        Rec lRecord = lIndex >= 0 ? FRecords[static_cast<std::size_t>(lIndex)] : Rec();
        for (std::size_t c = 0; c < pCells.size(); ++c) {
            if (!FColumns[c]) {
                if (!pCells[c].empty()) {
                    Problem(pRow, "A value in the unknown column " + Quote(FHeader[c]));
                    return;
                }
                continue;
            }
            const tyCsvField<Rec>& lField = CsvFields<Rec>()[*FColumns[c]];
            if (const auto lKind = lField.Set(lRecord, pCells[c])) {
                Problem(pRow, "Column " + std::string(lField.Name) + ": " + Quote(pCells[c]) + " is not " +
                                  std::string(*lKind));
                return;
            }
        }
        if (lIndex < 0)
            Add(lRecord);
        else
            Change(pRow, lIndex, std::move(lRecord));
    }

    void Add(Rec& pRecord)
    {
        // An added UUID record without a UUID cell gets a fresh one; includes and parameters keep
        // their key as given.
        if constexpr (kKeyIsUuid<Rec>)
            if (pRecord.UUID.empty()) {
                pRecord.UUID = GenerateUUID();
                pRecord.hasUUID = true;
            }
        pRecord.Origin = -1;
        // New records take the indexes after the existing ones, in row order: with 10 records, the
        // first two new rows get 10 and 11.
        const auto lIndex = static_cast<std::int32_t>(FRecords.size() + FResult.NewCount);
        ++FResult.NewCount;
        FResult.Changes.push_back({FRepository, lIndex, std::nullopt, tyAnyRecord(std::move(pRecord))});
    }

    void Change(std::size_t pRow, std::int32_t pIndex, Rec pRecord)
    {
        const Rec& lOld = FRecords[static_cast<std::size_t>(pIndex)];
        std::vector<tyFieldDifference> lFields = FieldDifferences(lOld, pRecord);
        // Cells that differ only in spelling, such as a Boolean written "1" for true, end here as
        // unchanged.
        if (lFields.empty()) {
            ++FResult.UnchangedCount;
            return;
        }
        // Changed lists the row for the user; Changes holds the step with the old and the new
        // record.
        FResult.Changed.push_back({pRow, pIndex, DisplayName(lOld), std::move(lFields)});
        FResult.Changes.push_back({FRepository, pIndex, tyAnyRecord(lOld), tyAnyRecord(std::move(pRecord))});
    }

    const std::vector<Rec>& FRecords;
    tyRepositoryKind FRepository;
    tyCsvImport& FResult;
    std::unordered_map<std::string_view, std::int32_t> FIndex; // normal key -> first record holding it
    std::deque<std::string> FLowered;                           // normal keys that differ from the record's
    std::vector<std::size_t> FSeenRow;                          // per record: the row that had its key, or 0
    std::unordered_map<std::string, std::size_t> FSeenNew;      // keys of no record -> the row that had it
    std::string FKey;                                           // the row's key in normal form
    std::vector<std::string> FHeader;
    std::vector<std::optional<std::size_t>> FColumns;     // header cell -> field place
    std::optional<std::size_t> FKeyColumn;
};

template <class Rec>
void PlanFor(const std::vector<Rec>& pRecords, tyRepositoryKind pRepository, std::string_view pCsv,
             tyCsvImport& pResult)
{
    tyImporter<Rec> lImporter(pRecords, pRepository, pResult);
    // An ECsvError from ReadCsv, or any exception from the importer, leaves PlanFor before the
    // partition and PlanCsvImport without a result.
    ReadCsv(pCsv, [&](std::size_t pRow, std::vector<std::string>& pCells) { lImporter.Row(pRow, pCells); });
    // New records are appended after every changed one is replaced, which
    // keeps every index valid in either order; changes come first here.
    std::stable_partition(pResult.Changes.begin(), pResult.Changes.end(),
                          [](const tyRecordStep& pChange) { return pChange.Old.has_value(); });
}

} // namespace

bool HasCsvForm(tyRepositoryKind pRepository)
{
    // Workspaces are the only repository kind without a CSV form.
    return pRepository != tyRepositoryKind::Workspaces;
}

std::string RepositoryCsv(const tyLandscape& pLandscape, tyRepositoryKind pRepository)
{
    // Exports every record of the repository in array order.
    return WithRepository(pLandscape, pRepository, [](const auto& pArray) { return CsvOf(pArray, nullptr); });
}

std::string RepositoryCsv(const tyLandscape& pLandscape, tyRepositoryKind pRepository,
                          const std::vector<std::int32_t>& pIndexes)
{
    // Exports only the records at pIndexes, in their order; a repeated index gives a repeated row.
    return WithRepository(pLandscape, pRepository, [&](const auto& pArray) { return CsvOf(pArray, &pIndexes); });
}

tyCsvImport PlanCsvImport(const tyLandscape& pLandscape, tyRepositoryKind pRepository, std::string_view pCsv)
{
    tyCsvImport lResult;
    if (!HasCsvForm(pRepository))
        throw ECsvError("Workspaces have no CSV form");
    // Workspaces never get here; the branch only gives every alternative a body.
    WithRepository(pLandscape, pRepository, [&](const auto& pArray) {
        using Rec = typename std::decay_t<decltype(pArray)>::value_type;
        if constexpr (!std::is_same_v<Rec, tyWorkspace>)
            PlanFor(pArray, pRepository, pCsv, lResult);
    });
    return lResult;
}
