/*
 * Builds the fixed table of the grid's 48 columns, each with a header, a layout key and a function
 * that turns one field of a service into cell text. The functions are template instances bound to
 * member pointers of a field and of its presence flag, so one template serves every field of a
 * kind. Strings come straight from the field, while integers, booleans and the two enumerations
 * are converted into the caller's buffer. A caller can reuse one buffer across cells, but must use
 * each returned text before the next call that writes the buffer.
 */
#include "services/ServiceColumns.h"

#include "model/uTools.h"

namespace {

// Cell texts of one field: IIF on the field's presence flag. Texts are views
// of the service's own strings (or of the buffer holding a converted value),
// so a grid of 100,000 services copies no string per cell; a value is
// converted only when it will be shown.
using S = tyService;

// The buffer is not touched, so a text returned earlier from the buffer survives this call.
template <std::string S::*pField, bool S::*pFlag> std::string_view Text(const S& s, std::string&)
{
    return IIF(s.*pFlag, s.*pField, {});
}

// Integers in base ten, negative ones with their minus sign.
template <auto pField, bool S::*pFlag> std::string_view Decimal(const S& s, std::string& pBuffer)
{
    // The value is cast to a 32-bit int before formatting, so every integer field prints as its
    // int32 value: 1100 gives "1100" and -1 gives "-1". The buffer is written only when the flag
    // is set.
    if (s.*pFlag)
        pBuffer = std::to_string(static_cast<std::int32_t>(s.*pField));
    return IIF(s.*pFlag, pBuffer, {});
}

template <bool S::*pField, bool S::*pFlag> std::string_view Boolean(const S& s, std::string& pBuffer)
{
    // As with the other converters, an absent field leaves the buffer unchanged and yields an
    // empty text.
    if (s.*pFlag)
        pBuffer = Boolean2Str(s.*pField);
    return IIF(s.*pFlag, pBuffer, {});
}

std::string_view CanvasAppType(const S& s, std::string& pBuffer)
{
    if (s.hasCanvasAppType)
        pBuffer = CanvasAppTypeToStr(s.CanvasAppType);
    return IIF(s.hasCanvasAppType, pBuffer, {});
}

std::string_view ServiceType(const S& s, std::string& pBuffer)
{
    if (s.hasServiceType)
        pBuffer = ServiceTypeToStr(s.ServiceType);
    return IIF(s.hasServiceType, pBuffer, {});
}

} // namespace

const std::array<TServiceColumn, kServiceColumnCount>& ServiceColumns()
{
    // The position in this list is the grid's column index: inserting or moving an entry shifts
    // every later index, including those ServiceColumnOfKey returns, while layouts and user
    // settings refer to columns by key. Keys must stay unique, because lookups take the first
    // match. The table is built once, on the first call.
    static const std::array<TServiceColumn, kServiceColumnCount> columns = {{
        {"Memo", "Memo", Text<&S::Memo, &S::hasMemo>},
        {"Canvas App Type", "canvasapptype", CanvasAppType},
        {"Cencoding", "cencoding", Text<&S::CEncoding, &S::hasCEncoding>},
        {"Client", "client", Decimal<&S::Client, &S::hasClient>},
        {"Client Type", "client_type", Text<&S::ClientType, &S::hasClientType>},
        {"C Locale", "clocale", Text<&S::CLocale, &S::hasCLocale>},
        {"Cmd", "cmd", Text<&S::Cmd, &S::hasCmd>},
        {"Cmd Type", "cmd_type", Text<&S::CmdType, &S::hasCmdType>},
        {"Con ID", "conid", Text<&S::ConID, &S::hasConID>},
        {"dcpg", "dcpg", Decimal<&S::DCpg, &S::hasDCpg>},
        {"Def", "def", Decimal<&S::Def, &S::hasDef>},
        {"Description", "description", Text<&S::Description, &S::hasDescription>},
        {"Encoding", "encoding", Text<&S::Encoding, &S::hasEncoding>},
        {"Expert", "expert", Boolean<&S::Expert, &S::hasExpert>},
        {"GUI Param", "guiparam", Text<&S::GUIparam, &S::hasGUIparam>},
        {"Host Spec", "hostspec", Text<&S::HostSpec, &S::hasHostSpec>},
        {"Language", "language", Text<&S::Language, &S::hasLanguage>},
        {"Link", "link", Text<&S::Link, &S::hasLink>},
        {"Mnemonic", "mnemonic", Text<&S::Mnemonic, &S::hasMnemonic>},
        {"Mode", "mode", Decimal<&S::Mode, &S::hasMode>},
        {"Message server", "msid", Text<&S::MSID, &S::hasMSID>},
        {"Name", "name", Text<&S::Name, &S::hasName>},
        {"Parameters", "parameters", Text<&S::Parameters, &S::hasParameters>},
        {"Protocol", "protocol", Text<&S::Protocol, &S::hasProtocol>},
        {"Reuse", "reuse", Boolean<&S::Reuse, &S::hasReuse>},
        {"RFC ID", "rfcid", Text<&S::RFCID, &S::hasRFCID>},
        {"Router", "routerid", Text<&S::RouterID, &S::hasRouterID>},
        {"Sap Cpg", "sapcpg", Decimal<&S::SAPcpg, &S::hasSAPcpg>},
        {"SapGUI ID", "sapguiid", Text<&S::SAPGuiID, &S::hasSAPGuiID>},
        {"Shortcut", "shortcut", Boolean<&S::Shortcut, &S::hasShortcut>},
        {"Server", "server", Text<&S::Server, &S::hasServer>},
        {"SLC", "slc", Boolean<&S::SLC, &S::hasSLC>},
        {"SNC Name", "sncname", Text<&S::SNCname, &S::hasSNCname>},
        {"SNC No Sso", "sncnosso", Boolean<&S::SNCnoSSO, &S::hasSNCnoSSO>},
        {"SNC Op", "sncop", Decimal<&S::SNCop, &S::hasSNCop>},
        {"SSO 2", "sso2", Text<&S::SSO2, &S::hasSSO2>},
        {"System ID", "systemid", Text<&S::SystemID, &S::hasSystemID>},
        {"Trace", "trace", Decimal<&S::Trace, &S::hasTrace>},
        {"Transaction", "transaction", Text<&S::Transaction, &S::hasTransaction>},
        {"Type", "type", ServiceType},
        {"uncoff", "uncoff", Boolean<&S::UNCoff, &S::hasUNCoff>},
        {"URL", "url", Text<&S::URL, &S::hasURL>},
        {"User", "user", Text<&S::User, &S::hasUser>},
        {"UUID", "uuid", Text<&S::UUID, &S::hasUUID>},
        {"Wan", "wan", Boolean<&S::Wan, &S::hasWan>},
        {"Win Max", "winmax", Text<&S::WinMax, &S::hasWinMax>},
        {"Work dir", "work_dir", Text<&S::WorkDir, &S::hasWorkDir>},
        {"WP", "wp", Boolean<&S::WP, &S::hasWP>},
    }};
    return columns;
}
