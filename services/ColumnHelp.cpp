/*
 * Gives each column of the services grid its header tooltip. The column's key comes from
 * ServiceColumns and is looked up in a fixed table of attribute descriptions by a linear scan;
 * when the table has an entry, the tooltip is the key followed by that text, and otherwise a plain
 * "service attribute" label with the key. The tooltip therefore follows the grid's fixed column
 * index, and a new column gets a usable tooltip even before the table describes it.
 */
#include "services/ColumnHelp.h"

#include "services/ServiceColumns.h"

#include <string_view>

namespace {

// One table row: the key it describes and the text shown after it. Key is compared with the
// column's Key exactly, case included, so "Memo" matches only because both tables spell it with a
// capital M.
struct TColumnHelp {
    std::string_view Key;
    const char* Text;
};

// What the landscape file's documentation and real files tell of a service
// attribute; an attribute missing here is named only.
constexpr TColumnHelp kHelp[] = {
    {"uuid", "ID of the service, which workspace items and other services point to"},
    {"name", "name of the service as SAP Logon lists it"},
    {"type", "service type: SAPGUI, NWBC, FIORI, URL, Search, Reference and others"},
    {"description", "text describing the service"},
    {"Memo", "free text kept with the service"},
    {"systemid", "system ID (SID) of the SAP system"},
    {"mode", "connection mode; seen as 1, with the server given as host:port"},
    {"server", "application server as host:port, or a logon group such as PUBLIC or SPACE together with the "
               "message server"},
    {"msid", "message server of the connection, by its name (its UUID in the cell's tooltip)"},
    {"routerid", "SAP router of the connection, by its name (its UUID in the cell's tooltip)"},
    {"sncname", "SNC name of the system"},
    {"sncop", "SNC operation: -1, 0, 3 or 9"},
    {"sapcpg", "SAP code page, such as 1100, 8000 or 8300"},
    {"dcpg", "SAP GUI code page for data"},
    {"clocale", "client locale, such as EN, JA, FR or ZF"},
    {"protocol", "network protocol, such as ni"},
    {"url", "web address the service opens; {0} in a search service stands for the text searched"},
    {"client", "SAP client, such as 001"},
    {"user", "user name for the logon"},
    {"language", "logon language"},
    {"sapguiid", "SAP GUI service (by its UUID) that this service goes with"},
    {"slc", "true or false"},
    {"canvasapptype", "kind of application the service shows, such as BrowserURL"},
    {"link", "the service (by its UUID) this reference points to"},
    {"shortcut", "1 when the reference is an SAP shortcut"},
};

} // namespace

// Columns outside 0 to 47 get an empty tooltip. For example, column 5 has the key clocale, which
// the table lists, giving "clocale: client locale, such as ..."; column 2, cencoding, has no entry
// and gives "service attribute cencoding".
QString ServiceColumnToolTip(int pColumn)
{
    const auto& columns = ServiceColumns();
    if (pColumn < 0 || pColumn >= kServiceColumnCount)
        return {};
    const std::string_view key = columns[std::size_t(pColumn)].Key;
    const QString name = QString::fromLatin1(key.data(), qsizetype(key.size()));
    for (const TColumnHelp& help : kHelp)
        if (help.Key == key)
            return name + QStringLiteral(": ") + QString::fromLatin1(help.Text);
    return QStringLiteral("service attribute ") + name;
}
