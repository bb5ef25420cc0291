// libFuzzer target: the writer's output as an XML parser sees it. For input
// that the parser takes as well formed, a save that adds a router and a
// service with a memo and removes a message server must give output the
// parser also takes, with the elements of each record kind counted by the
// parser changed by exactly what was added and removed. A record written where
// parsers do not see it (inside a CDATA section, a comment or a processing
// instruction that the reader took for markup) breaks the counts.
#include "model/read/ElementKind.h"
#include "model/uTools.h"
#include "model/write/Writer.h"

#include <pugixml.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Require(bool pCondition)
{
    if (!pCondition)
        __builtin_trap();
}

constexpr std::array kKinds = {tyElementKind::Service, tyElementKind::MessageServer, tyElementKind::Router,
                               tyElementKind::Include, tyElementKind::LDAP};
using tyCounts = std::array<long, kKinds.size()>;

// The elements of each record kind in pBytes, by the parser; false when the
// parser refuses pBytes or sees no document of one Landscape element. A NUL,
// which XML does not allow, ends the parser's view of the text, so it is
// refused here.
bool CountElements(std::string_view pBytes, tyCounts& pCounts)
{
    pugi::xml_document lDocument;
    if (pBytes.find('\0') != std::string_view::npos ||
        !lDocument.load_buffer(pBytes.data(), pBytes.size(), pugi::parse_default, pugi::encoding_utf8))
        return false;
    int lElements = 0;
    for (const pugi::xml_node& lChild : lDocument.children())
        lElements += lChild.type() == pugi::node_element;
    if (lElements != 1 || ClassifyElement(lDocument.document_element().name()) != tyElementKind::Landscape)
        return false;
    pCounts.fill(0);
    struct Counter : pugi::xml_tree_walker {
        tyCounts* counts = nullptr;
        bool for_each(pugi::xml_node& pNode) override
        {
            if (pNode.type() != pugi::node_element)
                return true;
            const tyElementKind lKind = ClassifyElement(pNode.name());
            for (std::size_t i = 0; i < kKinds.size(); ++i)
                if (kKinds[i] == lKind)
                    ++(*counts)[i];
            return true;
        }
    } lCounter;
    lCounter.counts = &pCounts;
    lDocument.traverse(lCounter);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    const std::string_view lSource(reinterpret_cast<const char*>(pData), pSize);
    tyCounts lBefore{};
    if (pSize == 0 || !CountElements(lSource, lBefore))
        return 0;
    tyLandscape lLandscape;
    try {
        lLandscape = LoadLandscapeFromBuffer(lSource);
    } catch (const EConvertError&) {
        return 0;
    } catch (const ELandscapeRefused&) {
        return 0;
    }
    tyRouter lRouter;
    lRouter.Name = "added";
    lRouter.hasName = true;
    lLandscape.Routers.push_back(lRouter);
    tyService lService;
    lService.Name = "added";
    lService.hasName = true;
    lService.Memo = "a memo with <Router name=\"x\"/> and ]]> inside";
    lService.hasMemo = true;
    lLandscape.Services.push_back(lService);
    const bool lRemoves = !lLandscape.MessageServers.empty();
    if (lRemoves)
        lLandscape.MessageServers.erase(lLandscape.MessageServers.begin());
    std::string lWritten;
    try {
        lWritten = WriteLandscapeText(lSource, lLandscape);
        ProveRoundTrip(lWritten, lLandscape);
    } catch (const ESaveError&) {
        return 0; // a refusal writes nothing, which is allowed
    }
    tyCounts lAfter{};
    Require(CountElements(lWritten, lAfter));
    const tyCounts lDelta = {1, lRemoves ? -1 : 0, 1, 0, 0};
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        Require(lAfter[i] - lBefore[i] == lDelta[i]);
    return 0;
}
