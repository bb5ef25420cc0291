#include "model/csv/RepositoryCsv.h"

#include "model/AsciiCase.h"
#include "model/compare/LandscapeDiff.h"
#include "model/csv/Csv.h"
#include "model/uTools.h"
#include "model/verify/VerifyIndex.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <unordered_map>

namespace {

// --- Export --------------------------------------------------------------------

void AppendValue(std::string& pLine, const std::string& pValue)
{
    AppendCsvCell(pLine, pValue);
}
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
        if (pFlag == nullptr || pRecord.*pFlag)
            AppendValue(pText, pRecord.*pMember);
    });
    pText += "\r\n";
}

template <class Rec> std::string CsvOf(const std::vector<Rec>& pRecords, const std::vector<std::int32_t>* pIndexes)
{
    std::string lText(kUtf8Bom);
    AppendHeader<Rec>(lText);
    if (pIndexes == nullptr) {
        for (const Rec& lRecord : pRecords)
            AppendRow(lText, lRecord);
    } else {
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
template <class T> std::string_view KindWord(T) requires std::is_integral_v<T>
{
    return "a number in the field's range";
}

// Sets field number pField of pRecord from pCell: an empty cell clears it.
// On a cell that is not of the field's kind, returns the kind it should be.
template <class Rec>
std::optional<std::string_view> SetField(Rec& pRecord, std::size_t pField, std::string_view pCell)
{
    std::optional<std::string_view> lProblem;
    std::size_t lPlace = 0;
    VisitFieldsOf<Rec>([&](std::string_view, std::string_view, auto pMember, bool Rec::*pFlag) {
        if (lPlace++ != pField)
            return;
        using T = std::remove_reference_t<decltype(pRecord.*pMember)>;
        if (pCell.empty()) {
            if constexpr (std::is_same_v<T, std::string>)
                if ((pRecord.*pMember).empty())
                    return; // an empty text stays set or unset as it was
            pRecord.*pMember = T{};
            if (pFlag != nullptr)
                pRecord.*pFlag = false;
            return;
        }
        T lValue{};
        if (!FieldFromText(pCell, lValue)) {
            lProblem = KindWord(lValue);
            return;
        }
        pRecord.*pMember = std::move(lValue);
        if (pFlag != nullptr)
            pRecord.*pFlag = true;
    });
    return lProblem;
}

template <class Rec> constexpr std::string_view kKeyColumn = "UUID";
template <> constexpr std::string_view kKeyColumn<tyInclude> = "URL";
template <> constexpr std::string_view kKeyColumn<tyParameter> = "Key";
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
        for (std::size_t i = 0; i < pRecords.size(); ++i)
            FIndex.try_emplace(Normal(KeyOf(pRecords[i]), kKeyIsUuid<Rec>), static_cast<std::int32_t>(i));
    }

    void Row(std::size_t pRow, const std::vector<std::string>& pCells)
    {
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
        for (std::size_t c = 0; c < pCells.size(); ++c) {
            std::size_t lPlace = 0;
            VisitFieldsOf<Rec>([&](std::string_view pName, std::string_view, auto, bool Rec::*) {
                if (!FColumns[c] && EqualsIgnoringAsciiCase(pName, pCells[c]))
                    FColumns[c] = lPlace;
                ++lPlace;
            });
            if (!FColumns[c])
                Problem(1, "Unknown column " + Quote(pCells[c]));
            else if (EqualsIgnoringAsciiCase(pCells[c], kKeyColumn<Rec>))
                FKeyColumn = c;
        }
    }

    // The record the row is about: the matched one, or a new one. False when
    // the key is refused.
    bool Start(std::size_t pRow, const std::vector<std::string>& pCells, Rec& pRecord, std::int32_t& pIndex)
    {
        pIndex = -1;
        const std::string_view lKey =
            FKeyColumn && *FKeyColumn < pCells.size() ? std::string_view(pCells[*FKeyColumn]) : std::string_view();
        if (lKey.empty())
            return true;
        if (kKeyIsUuid<Rec> && !IsWellFormedUuid(lKey)) {
            Problem(pRow, "UUID " + Quote(lKey) + " is not 8-4-4-4-12 hexadecimal digits");
            return false;
        }
        const std::string lNormal = Normal(lKey, kKeyIsUuid<Rec>);
        const auto [lSeen, lFirst] = FSeen.try_emplace(lNormal, pRow);
        if (!lFirst) {
            Problem(pRow, std::string(kKeyColumn<Rec>) + " " + Quote(lKey) + " is in row " +
                              std::to_string(lSeen->second) + " already");
            return false;
        }
        const auto lAt = FIndex.find(lNormal);
        if (lAt != FIndex.end()) {
            pIndex = lAt->second;
            pRecord = FRecords[static_cast<std::size_t>(pIndex)];
        }
        return true;
    }

    void Record(std::size_t pRow, const std::vector<std::string>& pCells)
    {
        if (pCells.size() > FColumns.size()) {
            Problem(pRow, std::to_string(pCells.size()) + " cells, but the header has " +
                              std::to_string(FColumns.size()) + " columns");
            return;
        }
        Rec lRecord;
        std::int32_t lIndex = -1;
        if (!Start(pRow, pCells, lRecord, lIndex))
            return;
        for (std::size_t c = 0; c < pCells.size(); ++c) {
            if (!FColumns[c]) {
                if (!pCells[c].empty()) {
                    Problem(pRow, "A value in the unknown column " + Quote(FHeader[c]));
                    return;
                }
                continue;
            }
            if (const auto lKind = SetField(lRecord, *FColumns[c], pCells[c])) {
                Problem(pRow, "Column " + std::string(HeaderName(*FColumns[c])) + ": " + Quote(pCells[c]) +
                                  " is not " + std::string(*lKind));
                return;
            }
        }
        if (lIndex < 0)
            Add(lRecord);
        else
            Change(pRow, lIndex, std::move(lRecord));
    }

    static std::string_view HeaderName(std::size_t pField)
    {
        std::string_view lName;
        std::size_t lPlace = 0;
        VisitFieldsOf<Rec>([&](std::string_view pName, std::string_view, auto, bool Rec::*) {
            if (lPlace++ == pField)
                lName = pName;
        });
        return lName;
    }

    void Add(Rec& pRecord)
    {
        if constexpr (kKeyIsUuid<Rec>)
            if (pRecord.UUID.empty()) {
                pRecord.UUID = GenerateUUID();
                pRecord.hasUUID = true;
            }
        pRecord.Origin = -1;
        const auto lIndex = static_cast<std::int32_t>(FRecords.size() + FResult.NewCount);
        ++FResult.NewCount;
        FResult.Changes.push_back({FRepository, lIndex, std::nullopt, tyAnyRecord(std::move(pRecord))});
    }

    void Change(std::size_t pRow, std::int32_t pIndex, Rec pRecord)
    {
        const Rec& lOld = FRecords[static_cast<std::size_t>(pIndex)];
        std::vector<tyFieldDifference> lFields = FieldDifferences(lOld, pRecord);
        if (lFields.empty()) {
            ++FResult.UnchangedCount;
            return;
        }
        FResult.Changed.push_back({pRow, pIndex, DisplayName(lOld), std::move(lFields)});
        FResult.Changes.push_back({FRepository, pIndex, tyAnyRecord(lOld), tyAnyRecord(std::move(pRecord))});
    }

    const std::vector<Rec>& FRecords;
    tyRepositoryKind FRepository;
    tyCsvImport& FResult;
    std::unordered_map<std::string, std::int32_t> FIndex; // key -> first record holding it
    std::unordered_map<std::string, std::size_t> FSeen;   // key -> row that had it
    std::vector<std::string> FHeader;
    std::vector<std::optional<std::size_t>> FColumns;     // header cell -> field place
    std::optional<std::size_t> FKeyColumn;
};

template <class Rec>
void PlanFor(const std::vector<Rec>& pRecords, tyRepositoryKind pRepository, std::string_view pCsv,
             tyCsvImport& pResult)
{
    tyImporter<Rec> lImporter(pRecords, pRepository, pResult);
    ReadCsv(pCsv, [&](std::size_t pRow, std::vector<std::string>& pCells) { lImporter.Row(pRow, pCells); });
    // New records are appended after every changed one is replaced, which
    // keeps every index valid in either order; changes come first here.
    std::stable_partition(pResult.Changes.begin(), pResult.Changes.end(),
                          [](const tyRecordChange& pChange) { return pChange.Old.has_value(); });
}

} // namespace

bool HasCsvForm(tyRepositoryKind pRepository)
{
    return pRepository != tyRepositoryKind::Workspaces;
}

std::string RepositoryCsv(const tyLandscape& pLandscape, tyRepositoryKind pRepository)
{
    return WithRepository(pLandscape, pRepository, [](const auto& pArray) { return CsvOf(pArray, nullptr); });
}

std::string RepositoryCsv(const tyLandscape& pLandscape, tyRepositoryKind pRepository,
                          const std::vector<std::int32_t>& pIndexes)
{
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
