/*
 * Builds a synthetic landscape XML document with a requested number of services, byte-identical
 * from run to run because every varying choice comes from one fixed-seed generator.
 * GenerateLandscapeXml clamps the count and hands it to a Writer, whose Run draws the ids of
 * message servers, routers and services first, then writes the workspace tree, services, message
 * servers and routers, followed by fixed include and configuration sections. The order matters:
 * workspace items and services refer to ids drawn up front, and every draw advances the one shared
 * generator, so reordering any step changes all later output. Lines are joined by CR LF written
 * before each line's text, so the document ends without a line break.
 */
#include "bench/LandscapeGenerator.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// A fixed-seed xorshift generator: the standard distributions may differ
// between library versions, this does not.
class Random {
  public:
    // Three shift-xor steps on the 64-bit state; each step is invertible, so a nonzero state never
    // becomes zero and the sequence cannot get stuck.
    std::uint64_t Next()
    {
        FState ^= FState << 13;
        FState ^= FState >> 7;
        FState ^= FState << 17;
        return FState;
    }
    // Plain modulo reduction into [0, pLimit); pLimit must be above zero.
    std::size_t Below(std::size_t pLimit) { return static_cast<std::size_t>(Next() % pLimit); }
    template <class T, std::size_t N> const T& Pick(const std::array<T, N>& pItems)
    {
        // N is the array's compile-time size, so the index is always in range.
        return pItems[Below(N)];
    }

  private:
    // Each Random starts from this same nonzero state, so each Writer, and so each call with the
    // same count, yields the same sequence.
    std::uint64_t FState = 0x9E3779B97F4A7C15ull;
};

// Twelve areas times six roles give the 72 workspace subfolders; the ampersand is written already
// escaped because Attr inserts values verbatim.
constexpr std::array<std::string_view, 12> kAreas = {
    "Finance", "Energía",  "Logistik", "Qualitätssicherung", "Human Resources", "Vertrieb", "Produktion",
    "R&amp;D", "Contrôle", "Einkauf",  "生産管理",           "Treasury",
};
constexpr std::array<std::string_view, 6> kRoles = {"Production", "Quality",  "Development",
                                                    "Sandbox",    "Training", "Migration"};
constexpr std::array<std::string_view, 6> kLanguages = {"DE", "EN", "FR", "ES", "JA", "IT"};
constexpr std::array<std::string_view, 4> kMemoLines = {
    "Wartungsfenster jeden Samstag ab 22:00 Uhr",
    "Contact the basis team before changing client settings",
    "Nur für Key-User &amp; Support freigegeben",
    "Système de consolidation, accès en lecture seule",
};

// Writes 32 lowercase hex digits from two draws, with dashes before digits 8, 12, 16 and 20,
// giving 8-4-4-4-12 groups. Digit i takes nibble i%16 of lHigh for i below 16 and of lLow after,
// low nibble first: digit 0 is lHigh & 0xF.
void AppendUuid(std::string& pOut, Random& pRandom)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const std::uint64_t lHigh = pRandom.Next();
    const std::uint64_t lLow = pRandom.Next();
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20)
            pOut += '-';
        const std::uint64_t lWord = i < 16 ? lHigh : lLow;
        pOut += kHex[(lWord >> ((i % 16) * 4)) & 0xF];
    }
}

// For message servers sid is the system id; for routers it holds the name "routerN".
struct Ids {
    std::string uuid;
    std::string sid;
};

class Writer {
  public:
    explicit Writer(int pServiceCount) : FServices(pServiceCount) {}

    std::string Run()
    {
        // Estimated 640 bytes per service plus 4096 for the fixed parts, so appending rarely
        // reallocates.
        FOut.reserve(static_cast<std::size_t>(FServices) * 640 + 4096);
        // The header is the one line written without a leading line break.
        FOut += "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        Line("<Landscape updated=\"2024-05-02T10:15:00Z\" version=\"1\" generator=\"v8000\" "
             "origin=\"https://conf.example.com/SAPUILandscapeGlobal.xml\">");
        MakeIds();
        Workspaces();
        Services();
        MessageServers();
        Routers();
        Line("  <Includes>");
        Line("    <Include url=\"file:///opt/sap/SAPUILandscapeGlobal.xml\" index=\"0\" name=\"Global\"/>");
        Line("  </Includes>");
        Line("  <Configuration>");
        Line("    <Parameter key=\"LandscapeFormatEnabled\" value=\"1\"/>");
        Line("    <Parameter key=\"ShowTreeView\" value=\"1\"/>");
        Line("  </Configuration>");
        Line("</Landscape>");
        return std::move(FOut);
    }

  private:
    void Line(std::string_view pText)
    {
        FOut += "\r\n";
        FOut += pText;
    }

    // The value goes in unescaped, so callers pass text already escaped for XML.
    void Attr(std::string_view pName, std::string_view pValue)
    {
        FOut += ' ';
        FOut += pName;
        FOut += "=\"";
        FOut += pValue;
        FOut += '"';
    }

    void Attr(std::string_view pName, long long pValue) { Attr(pName, std::to_string(pValue)); }

    std::string Uuid()
    {
        std::string lUuid;
        AppendUuid(lUuid, FRandom);
        return lUuid;
    }

    // Two letters then a digit: index 27 gives "BB0" (27%26 = 1, 27/26 = 1), 676 gives "AA1";
    // names repeat after 6760 indices.
    static std::string SystemId(int pIndex)
    {
        std::string lSid(3, 'A');
        lSid[0] = static_cast<char>('A' + pIndex % 26);
        lSid[1] = static_cast<char>('A' + (pIndex / 26) % 26);
        lSid[2] = static_cast<char>('0' + (pIndex / 676) % 10);
        return lSid;
    }

    void MakeIds()
    {
        // One message server per ten services and one router per fifty, plus one each, so zero
        // services still get one of both; 120 services give 13 and 3. Service reads
        // FMessageServers[pIndex/10] and FRouters[pIndex/50], which these counts keep in range.
        for (int i = 0; i < FServices / 10 + 1; ++i)
            FMessageServers.push_back({Uuid(), SystemId(i)});
        for (int i = 0; i < FServices / 50 + 1; ++i)
            FRouters.push_back({Uuid(), "router" + std::to_string(i)});
        for (int i = 0; i < FServices; ++i)
            FServiceIds.push_back(Uuid());
    }

    // One workspace, a folder per area with a subfolder per role, and an item
    // per service, spread over the subfolders.
    void Workspaces()
    {
        Line("  <Workspaces>");
        FOut += "\r\n    <Workspace";
        Attr("uuid", Uuid());
        Attr("name", "Local");
        Attr("expanded", "1");
        FOut += '>';
        const std::size_t lFolders = kAreas.size() * kRoles.size();
        for (std::size_t a = 0; a < kAreas.size(); ++a) {
            FOut += "\r\n      <Node";
            Attr("uuid", Uuid());
            Attr("name", kAreas[a]);
            // Only the first area folder is written as expanded.
            Attr("expanded", a == 0 ? "1" : "0");
            FOut += '>';
            for (std::size_t r = 0; r < kRoles.size(); ++r) {
                FOut += "\r\n        <Node";
                Attr("uuid", Uuid());
                Attr("name", kRoles[r]);
                FOut += '>';
                // Subfolder (a, r) takes service a*6+r and every 72nd after it, so each service
                // lands in exactly one subfolder: area 1, role 2 gets services 8, 80, 152.
                for (std::size_t s = a * kRoles.size() + r; s < FServiceIds.size(); s += lFolders) {
                    FOut += "\r\n          <Item";
                    Attr("uuid", Uuid());
                    Attr("serviceid", FServiceIds[s]);
                    FOut += "/>";
                }
                Line("        </Node>");
            }
            Line("      </Node>");
        }
        Line("    </Workspace>");
        Line("  </Workspaces>");
    }

    void Services()
    {
        Line("  <Services>");
        for (int i = 0; i < FServices; ++i)
            Service(i);
        Line("  </Services>");
    }

    // Area, role and client are drawn before the switch, so every kind consumes the same draws
    // first; the client is one of 100, 200 … 900.
    void Service(int pIndex)
    {
        const Ids& lMs = FMessageServers[static_cast<std::size_t>(pIndex / 10)];
        const std::string_view lArea = FRandom.Pick(kAreas);
        const std::string_view lRole = FRandom.Pick(kRoles);
        const int lClient = 100 + static_cast<int>(FRandom.Below(9)) * 100;
        FOut += "\r\n    <Service";
        // Kind by pIndex%10: 0 and 1 web launchpads, 2 a shortcut, 3 to 9 GUI connections.
        switch (pIndex % 10) {
        case 0: // NWBC / Fiori launchpad by URL
        case 1:
            Attr("type", pIndex % 10 == 0 ? "NWBC" : "FIORI");
            Attr("uuid", FServiceIds[static_cast<std::size_t>(pIndex)]);
            Attr("name", std::string(lMs.sid).append(" ").append(lArea).append(" Launchpad"));
            Attr("url", "https://" + lMs.sid +
                            ".example.com:44300/sap/bc/ui2/flp?sap-client=" + std::to_string(lClient) +
                            "&amp;sap-language=" + std::string(FRandom.Pick(kLanguages)));
            Attr("description", std::string(lArea).append(" ").append(lRole).append(" (web)"));
            Attr("canvasapptype", "BrowserURL");
            Attr("client", lClient);
            Attr("language", FRandom.Pick(kLanguages));
            Attr("sso2", "1");
            Attr("reuse", "1");
            Attr("wan", "0");
            Attr("dcpg", 2);
            Attr("trace", 0);
            Attr("mnemonic", "FLP");
            Attr("protocol", "https");
            break;
        case 2: // shortcut to a transaction
            Attr("type", "Shortcut");
            Attr("uuid", FServiceIds[static_cast<std::size_t>(pIndex)]);
            Attr("name", std::string(lMs.sid).append(" SU01 ").append(lArea));
            // The shortcut points at service pIndex-1, which always exists and is the launchpad of
            // kind 1.
            Attr("sapguiid", FServiceIds[static_cast<std::size_t>(pIndex - 1)]);
            Attr("transaction", "SU01");
            Attr("shortcut", "1");
            Attr("client", lClient);
            Attr("user", "USER" + std::to_string(pIndex % 997));
            Attr("language", FRandom.Pick(kLanguages));
            Attr("description", std::string("User maintenance for ").append(lArea));
            Attr("canvasapptype", "SapguiTransaction");
            Attr("reuse", "1");
            Attr("expert", "0");
            Attr("winmax", "1");
            Attr("cmd", "-command=&quot;SU01&quot;");
            break;
        default: // SAP GUI connections, the bulk of every real file
            Attr("type", "SAPGUI");
            Attr("uuid", FServiceIds[static_cast<std::size_t>(pIndex)]);
            Attr("name", std::string(lMs.sid).append(" - ").append(lArea).append(" ").append(lRole).append(
                             " (" + std::to_string(lClient) + ")"));
            Attr("systemid", lMs.sid);
            Attr("msid", lMs.uuid);
            Attr("server", "PUBLIC");
            Attr("routerid", FRouters[static_cast<std::size_t>(pIndex / 50)].uuid);
            Attr("sncname", "p:CN=" + lMs.sid + ", OU=SAP, O=Example &amp; Co, C=DE");
            // Every third GUI connection gets -1, the rest 9.
            Attr("sncop", pIndex % 3 == 0 ? -1 : 9);
            Attr("sncnosso", "0");
            Attr("dcpg", 2);
            Attr("sapcpg", 1100);
            Attr("mode", 1);
            Attr("client", lClient);
            Attr("language", FRandom.Pick(kLanguages));
            Attr("description", std::string(lArea).append(" system for ").append(lRole).append(" use"));
            Attr("wan", pIndex % 7 == 0 ? "1" : "0");
            Attr("uncoff", "0");
            Attr("expert", "1");
            Attr("trace", 0);
            Attr("work_dir", "C:\\Users\\Public\\SAP\\Work");
            break;
        }
        // Every third service (pIndex%3 == 0) gets a Memo child of two drawn lines joined by CR
        // LF; the others close themselves.
        if (pIndex % 3 != 0) {
            FOut += "/>";
            return;
        }
        FOut += ">\r\n      <Memo>";
        FOut += FRandom.Pick(kMemoLines);
        FOut += "\r\n";
        FOut += FRandom.Pick(kMemoLines);
        FOut += "</Memo>";
        Line("    </Service>");
    }

    void MessageServers()
    {
        Line("  <Messageservers>");
        for (const Ids& lMs : FMessageServers) {
            FOut += "\r\n    <Messageserver";
            Attr("uuid", lMs.uuid);
            Attr("name", lMs.sid);
            Attr("host", "ms-" + lMs.sid + ".example.com");
            // Ports fall in 3600 to 3699.
            Attr("port", 3600 + static_cast<long long>(FRandom.Below(100)));
            Attr("description", "Message server " + lMs.sid);
            FOut += "/>";
        }
        Line("  </Messageservers>");
    }

    void Routers()
    {
        Line("  <Routers>");
        for (const Ids& lRouter : FRouters) {
            FOut += "\r\n    <Router";
            Attr("uuid", lRouter.uuid);
            Attr("name", "SAProuter " + lRouter.sid);
            Attr("router", "/H/" + lRouter.sid + ".example.com/S/3299/H/");
            Attr("description", "Route via " + lRouter.sid);
            FOut += "/>";
        }
        Line("  </Routers>");
    }

    int FServices;
    Random FRandom;
    std::string FOut;
    std::vector<Ids> FMessageServers;
    std::vector<Ids> FRouters;
    std::vector<std::string> FServiceIds;
};

} // namespace

std::string GenerateLandscapeXml(int pServiceCount)
{
    // A negative count is treated as zero, which still writes one message server and one router
    // but no services or items.
    return Writer(pServiceCount < 0 ? 0 : pServiceCount).Run();
}
