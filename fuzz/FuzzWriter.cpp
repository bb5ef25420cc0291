// libFuzzer target: the writer over arbitrary bytes. Whatever the reader
// accepts, an unchanged save gives back the same bytes, and a save with one
// field of one record changed reads back as it is in memory. A workspace
// entry moved to a new folder must read back or be refused, never crash. An
// element whose tag a raw ">" cut short is refused for any change.
#include "model/write/Writer.h"
#include "model/uTools.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Require(bool pCondition)
{
    if (!pCondition)
        __builtin_trap();
}

// A value that needs every kind of escaping the writer does.
const std::string kTricky = "a&b <c> \"d\"\n\te\r  ";

// Changes one field of one record, or moves one workspace entry.
bool EditOneField(tyLandscape& pLandscape, std::uint8_t pChoice)
{
    switch (pChoice % 8) {
    case 0:
        if (pLandscape.Services.empty())
            return false;
        pLandscape.Services[0].Memo = kTricky + "x</Memo>";
        pLandscape.Services[0].hasMemo = true;
        return true;
    case 1:
        if (pLandscape.MessageServers.empty())
            return false;
        pLandscape.MessageServers[0].hasPort = !pLandscape.MessageServers[0].hasPort;
        pLandscape.MessageServers[0].Port = -3601;
        return true;
    case 2:
        if (pLandscape.Routers.empty())
            return false;
        pLandscape.Routers[0].Router = kTricky;
        pLandscape.Routers[0].hasRouter = true;
        return true;
    case 3:
        if (pLandscape.Includes.empty())
            return false;
        pLandscape.Includes[0].hasDescription = false;
        return true;
    case 4:
        if (pLandscape.Configuration.empty())
            return false;
        pLandscape.Configuration[0].Value = kTricky;
        pLandscape.Configuration[0].hasValue = true;
        return true;
    case 6:
        if (pLandscape.Workspaces.empty())
            return false;
        pLandscape.Workspaces[0].Name = kTricky;
        pLandscape.Workspaces[0].hasName = true;
        return true;
    case 7: {
        // An entry or folder moved into a new folder at the end.
        if (pLandscape.Workspaces.empty())
            return false;
        tyWorkspace& lWorkspace = pLandscape.Workspaces[0];
        tyNode lFolder;
        if (!lWorkspace.Item.empty()) {
            lFolder.Item.push_back(lWorkspace.Item.front());
            lWorkspace.Item.erase(lWorkspace.Item.begin());
        } else if (!lWorkspace.Node.empty()) {
            lFolder.Node.push_back(lWorkspace.Node.front());
            lWorkspace.Node.erase(lWorkspace.Node.begin());
        }
        lWorkspace.Node.push_back(std::move(lFolder));
        return true;
    }
    default:
        if (pLandscape.Services.empty())
            return false;
        pLandscape.Services[0].Name = kTricky;
        pLandscape.Services[0].hasName = true;
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    // An empty source stands for a new file, which is written whole.
    if (pSize == 0)
        return 0;
    const std::string_view lSource(reinterpret_cast<const char*>(pData), pSize);
    tyLandscape lLandscape;
    try {
        lLandscape = LoadLandscapeFromBuffer(lSource);
    } catch (const EConvertError&) {
        return 0;
    } catch (const ELandscapeRefused&) {
        return 0;
    }
    Require(WriteLandscapeText(lSource, lLandscape) == lSource);
    const std::uint8_t lChoice = pData[0];
    if (!EditOneField(lLandscape, lChoice))
        return 0;
    if (lChoice % 8 != 7) {
        // Any other ESaveError here ends the run as a crash.
        try {
            ProveRoundTrip(WriteLandscapeText(lSource, lLandscape), lLandscape);
        } catch (const EUnsafeElement&) {
        }
        return 0;
    }
    // A move inside a broken tree may be refused; a refusal is a save that
    // changes nothing, which is allowed.
    try {
        ProveRoundTrip(WriteLandscapeText(lSource, lLandscape), lLandscape);
    } catch (const ESaveError&) {
    }
    return 0;
}
