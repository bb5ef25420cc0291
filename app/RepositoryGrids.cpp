// How each repository grid is filled from its array: the columns, their
// headers and cell texts, and the refresh itself.
#include "app/RepositoryGrids.h"

#include "app/StringGrid.h"
#include "model/uTools.h"

#include <string>
#include <vector>

namespace {

// One grid column: its header and how a record's cell text is made (empty
// when the field's presence flag is false).
template <class TRecord>
struct TColumn {
    const char* Header;
    std::string (*Text)(const TRecord&);
};

std::string intText(bool present, std::int32_t value) { return IIF(present, std::to_string(value), std::string()); }

// Rebuilds `grid` from `records`. Column 0 of a grid with a UUID column stays
// at width 0 while the UUIDs are not to be shown. An empty repository leaves
// the header texts as one ordinary row and the column widths as they were.
template <class TRecord>
void fillRepositoryGrid(TStringGrid* grid, const std::vector<TColumn<TRecord>>& columns,
                        const std::vector<TRecord>& records, bool hideUUIDColumn, const QFont& font)
{
    const int colCount = int(columns.size());
    grid->beginUpdate();
    grid->setColCount(colCount);
    grid->setRowCount(int(records.size()) + 1);
    for (int col = 0; col < colCount; ++col)
        grid->setCell(col, 0, QString::fromLatin1(columns[std::size_t(col)].Header));
    if (hideUUIDColumn)
        grid->setColWidth(0, 0);
    if (records.empty()) {
        grid->endUpdate();
        return;
    }
    grid->setFixedRows(1);
    for (std::size_t i = 0; i < records.size(); ++i)
        for (int col = 0; col < colCount; ++col)
            grid->setCellUtf8(col, int(i) + 1, columns[std::size_t(col)].Text(records[i]));
    grid->endUpdate();
    grid->fitColumnWidths(font, 8);
    if (hideUUIDColumn)
        grid->setColWidth(0, 0);
}

const std::vector<TColumn<tyMessageServer>>& messageServerColumns()
{
    static const std::vector<TColumn<tyMessageServer>> columns{
        {"UUID", [](const tyMessageServer& r) { return IIF(r.hasUUID, r.UUID, std::string()); }},
        {"Name", [](const tyMessageServer& r) { return IIF(r.hasName, r.Name, std::string()); }},
        {"Host", [](const tyMessageServer& r) { return IIF(r.hasHost, r.Host, std::string()); }},
        {"Port", [](const tyMessageServer& r) { return intText(r.hasPort, r.Port); }},
        {"Description", [](const tyMessageServer& r) { return IIF(r.hasDescription, r.Description, std::string()); }},
        {"Router ID", [](const tyMessageServer& r) { return IIF(r.hasRouterID, r.RouterID, std::string()); }},
        {"LDAP ID", [](const tyMessageServer& r) { return IIF(r.hasLdapID, r.LdapID, std::string()); }},
        {"HTTP Port", [](const tyMessageServer& r) { return intText(r.hasHttpPort, r.HttpPort); }},
    };
    return columns;
}

const std::vector<TColumn<tyRouter>>& routerColumns()
{
    static const std::vector<TColumn<tyRouter>> columns{
        {"UUID", [](const tyRouter& r) { return IIF(r.hasUUID, r.UUID, std::string()); }},
        {"Name", [](const tyRouter& r) { return IIF(r.hasName, r.Name, std::string()); }},
        {"Router", [](const tyRouter& r) { return IIF(r.hasRouter, r.Router, std::string()); }},
        {"Description", [](const tyRouter& r) { return IIF(r.hasDescription, r.Description, std::string()); }},
    };
    return columns;
}

const std::vector<TColumn<tyLDAP>>& ldapColumns()
{
    static const std::vector<TColumn<tyLDAP>> columns{
        {"UUID", [](const tyLDAP& r) { return IIF(r.hasUUID, r.UUID, std::string()); }},
        {"Name", [](const tyLDAP& r) { return IIF(r.hasName, r.Name, std::string()); }},
        {"Description", [](const tyLDAP& r) { return IIF(r.hasDescription, r.Description, std::string()); }},
        {"Server", [](const tyLDAP& r) { return IIF(r.hasServer, r.Server, std::string()); }},
        {"Mode", [](const tyLDAP& r) { return IIF(r.hasMode, r.Mode, std::string()); }},
        {"Node", [](const tyLDAP& r) { return IIF(r.hasNode, r.Node, std::string()); }},
        {"Options", [](const tyLDAP& r) { return IIF(r.hasOptions, r.Options, std::string()); }},
    };
    return columns;
}

const std::vector<TColumn<tyInclude>>& includeColumns()
{
    static const std::vector<TColumn<tyInclude>> columns{
        {"Index", [](const tyInclude& r) { return intText(r.hasIndex, r.Index); }},
        {"URL", [](const tyInclude& r) { return IIF(r.hasURL, r.URL, std::string()); }},
        {"Name", [](const tyInclude& r) { return IIF(r.hasName, r.Name, std::string()); }},
        {"Description", [](const tyInclude& r) { return IIF(r.hasDescription, r.Description, std::string()); }},
    };
    return columns;
}

// The parameter record has no timestamp: that column keeps its header only.
const std::vector<TColumn<tyParameter>>& configurationColumns()
{
    static const std::vector<TColumn<tyParameter>> columns{
        {"Key", [](const tyParameter& r) { return IIF(r.hasKey, r.Key, std::string()); }},
        {"Value", [](const tyParameter& r) { return IIF(r.hasValue, r.Value, std::string()); }},
        {"Timestamp", [](const tyParameter&) { return std::string(); }},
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
