/*
 * Maps an element name to its tyElementKind. The name is compared, with a-z raised to upper case,
 * against a fixed table of upper-case names, and no match gives Other.
 */
#include "model/read/ElementKind.h"

namespace {

// pUpper must already be upper case. Only a-z are raised, so other bytes must match exactly:
// "Node" matches "NODE", but "NODE " does not.
bool IsNamed(std::string_view pName, std::string_view pUpper)
{
    if (pName.size() != pUpper.size())
        return false;
    for (std::size_t i = 0; i < pName.size(); ++i) {
        const char c = pName[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != pUpper[i])
            return false;
    }
    return true;
}

} // namespace

tyElementKind ClassifyElement(std::string_view pName)
{
    struct Entry {
        std::string_view name;
        tyElementKind kind;
    };
    // The lengths must be equal, which keeps WORKSPACE and WORKSPACES apart whatever their order
    // in the table.
    static constexpr Entry kKinds[] = {
        {"CONFIGURATION", tyElementKind::Configuration},
        {"PARAMETER", tyElementKind::Parameter},
        {"LANDSCAPE", tyElementKind::Landscape},
        {"SERVICE", tyElementKind::Service},
        {"MEMO", tyElementKind::Memo},
        {"MESSAGESERVER", tyElementKind::MessageServer},
        {"ROUTER", tyElementKind::Router},
        {"INCLUDE", tyElementKind::Include},
        {"LDAP", tyElementKind::LDAP},
        {"WORKSPACES", tyElementKind::Workspaces},
        {"WORKSPACE", tyElementKind::Workspace},
        {"NODE", tyElementKind::Node},
        {"ITEM", tyElementKind::Item},
    };
    for (const Entry& lEntry : kKinds)
        if (IsNamed(pName, lEntry.name))
            return lEntry.kind;
    return tyElementKind::Other;
}
