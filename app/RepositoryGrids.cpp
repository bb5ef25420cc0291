// How each repository grid is filled from its array: the columns, their
// headers and cell texts, and the refresh itself.
#include "app/RepositoryGrids.h"

#include "widgets/StringGrid.h"
#include "widgets/StringGridModel.h"
#include "model/uTools.h"

#include <array>
#include <charconv>
#include <string_view>
#include <vector>

namespace {

// One grid column: its header and how a record's cell text is made (empty
// when the field's presence flag is false).
// Room for the decimal text of a 32-bit integer.
using TNumberText = std::array<char, 12>;

// One grid column: its header and how a record's cell text is made (empty
// when the field's presence flag is false). The text is a view of the record
// or of `number`, copied into the grid at once, so no string is built per cell.
template <class TRecord>
struct TColumn {
    const char* Header;
    std::string_view (*Text)(const TRecord&, TNumberText& number);
};

std::string_view numberText(bool present, std::int32_t value, TNumberText& number)
{
    const char* end = std::to_chars(number.data(), number.data() + number.size(), value).ptr;
    return IIF(present, std::string_view(number.data(), std::size_t(end - number.data())), {});
}

// Rebuilds `grid` from `records`. Column 0 of a grid with a UUID column stays
// at width 0 while the UUIDs are not to be shown. An empty repository leaves
// the header texts as one ordinary row and the column widths as they were.
template <class TRecord>
void fillRepositoryGrid(TStringGrid* grid, const std::vector<TColumn<TRecord>>& columns,
                        const std::vector<TRecord>& records, bool hideUUIDColumn, const QFont& font)
{
    const int colCount = int(columns.size());
    {
        const TStringGridUpdate update(grid);
        grid->setColCount(colCount);
        grid->setRowCount(int(records.size()) + 1);
        for (int col = 0; col < colCount; ++col)
            grid->setCell(col, 0, QString::fromLatin1(columns[std::size_t(col)].Header));
        if (hideUUIDColumn)
            grid->setColWidth(0, 0);
        if (records.empty())
            return;
        grid->setFixedRows(1);
        TNumberText number;
        std::size_t chars = 0;
        for (const TRecord& record : records)
            for (const TColumn<TRecord>& column : columns)
                chars += column.Text(record, number).size();
        grid->reserveText(chars);
        for (std::size_t i = 0; i < records.size(); ++i)
            for (int col = 0; col < colCount; ++col)
                grid->setCellUtf8(col, int(i) + 1, columns[std::size_t(col)].Text(records[i], number));
    }
    // A hidden UUID column would get its fitted width only to lose it again:
    // it is not measured.
    grid->fitColumnWidths(font, 8, hideUUIDColumn ? 1 : 0);
}

const std::vector<TColumn<tyMessageServer>>& messageServerColumns()
{
    static const std::vector<TColumn<tyMessageServer>> columns{
        {"UUID", [](const tyMessageServer& r, TNumberText&) { return IIF(r.hasUUID, r.UUID, {}); }},
        {"Name", [](const tyMessageServer& r, TNumberText&) { return IIF(r.hasName, r.Name, {}); }},
        {"Host", [](const tyMessageServer& r, TNumberText&) { return IIF(r.hasHost, r.Host, {}); }},
        {"Port", [](const tyMessageServer& r, TNumberText& n) { return numberText(r.hasPort, r.Port, n); }},
        {"Description", [](const tyMessageServer& r, TNumberText&) { return IIF(r.hasDescription, r.Description, {}); }},
        {"Router ID", [](const tyMessageServer& r, TNumberText&) { return IIF(r.hasRouterID, r.RouterID, {}); }},
        {"LDAP ID", [](const tyMessageServer& r, TNumberText&) { return IIF(r.hasLdapID, r.LdapID, {}); }},
        {"HTTP Port", [](const tyMessageServer& r, TNumberText& n) { return numberText(r.hasHttpPort, r.HttpPort, n); }},
    };
    return columns;
}

const std::vector<TColumn<tyRouter>>& routerColumns()
{
    static const std::vector<TColumn<tyRouter>> columns{
        {"UUID", [](const tyRouter& r, TNumberText&) { return IIF(r.hasUUID, r.UUID, {}); }},
        {"Name", [](const tyRouter& r, TNumberText&) { return IIF(r.hasName, r.Name, {}); }},
        {"Router", [](const tyRouter& r, TNumberText&) { return IIF(r.hasRouter, r.Router, {}); }},
        {"Description", [](const tyRouter& r, TNumberText&) { return IIF(r.hasDescription, r.Description, {}); }},
    };
    return columns;
}

const std::vector<TColumn<tyLDAP>>& ldapColumns()
{
    static const std::vector<TColumn<tyLDAP>> columns{
        {"UUID", [](const tyLDAP& r, TNumberText&) { return IIF(r.hasUUID, r.UUID, {}); }},
        {"Name", [](const tyLDAP& r, TNumberText&) { return IIF(r.hasName, r.Name, {}); }},
        {"Description", [](const tyLDAP& r, TNumberText&) { return IIF(r.hasDescription, r.Description, {}); }},
        {"Server", [](const tyLDAP& r, TNumberText&) { return IIF(r.hasServer, r.Server, {}); }},
        {"Mode", [](const tyLDAP& r, TNumberText&) { return IIF(r.hasMode, r.Mode, {}); }},
        {"Node", [](const tyLDAP& r, TNumberText&) { return IIF(r.hasNode, r.Node, {}); }},
        {"Options", [](const tyLDAP& r, TNumberText&) { return IIF(r.hasOptions, r.Options, {}); }},
    };
    return columns;
}

const std::vector<TColumn<tyInclude>>& includeColumns()
{
    static const std::vector<TColumn<tyInclude>> columns{
        {"Index", [](const tyInclude& r, TNumberText& n) { return numberText(r.hasIndex, r.Index, n); }},
        {"URL", [](const tyInclude& r, TNumberText&) { return IIF(r.hasURL, r.URL, {}); }},
        {"Name", [](const tyInclude& r, TNumberText&) { return IIF(r.hasName, r.Name, {}); }},
        {"Description", [](const tyInclude& r, TNumberText&) { return IIF(r.hasDescription, r.Description, {}); }},
    };
    return columns;
}

// The parameter record has no timestamp: that column keeps its header only.
const std::vector<TColumn<tyParameter>>& configurationColumns()
{
    static const std::vector<TColumn<tyParameter>> columns{
        {"Key", [](const tyParameter& r, TNumberText&) { return IIF(r.hasKey, r.Key, {}); }},
        {"Value", [](const tyParameter& r, TNumberText&) { return IIF(r.hasValue, r.Value, {}); }},
        {"Timestamp", [](const tyParameter&, TNumberText&) { return std::string_view(); }},
    };
    return columns;
}

} // namespace

void FillMessageServerGrid(TStringGrid* grid, const tyMessageServers& records, bool hideUUID, const QFont& font)
{
    fillRepositoryGrid(grid, messageServerColumns(), records, hideUUID, font);
}

void FillRouterGrid(TStringGrid* grid, const tyRouters& records, bool hideUUID, const QFont& font)
{
    fillRepositoryGrid(grid, routerColumns(), records, hideUUID, font);
}

void FillLDAPGrid(TStringGrid* grid, const tyLDAPS& records, bool hideUUID, const QFont& font)
{
    fillRepositoryGrid(grid, ldapColumns(), records, hideUUID, font);
}

void FillIncludeGrid(TStringGrid* grid, const tyIncludes& records, const QFont& font)
{
    fillRepositoryGrid(grid, includeColumns(), records, false, font);
}

void FillConfigurationGrid(TStringGrid* grid, const tyConfiguration& records, const QFont& font)
{
    fillRepositoryGrid(grid, configurationColumns(), records, false, font);
}
