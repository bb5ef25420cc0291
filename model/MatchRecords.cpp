#include "model/MatchRecords.h"

#include "model/Fingerprint.h"
#include "model/RecordCompare.h"

#include <unordered_map>
#include <vector>

namespace {

template <class Rec> std::string_view UUIDOf(const Rec& pRecord)
{
    if constexpr (requires { pRecord.UUID; })
        return pRecord.hasUUID ? std::string_view(pRecord.UUID) : std::string_view();
    else
        return {};
}

template <class Rec> void Match(const std::vector<Rec>& pOriginal, std::vector<Rec>& pEdited)
{
    std::vector<bool> lTaken(pOriginal.size(), false);
    const auto lTake = [&](Rec& pRecord, std::size_t pIndex) {
        lTaken[pIndex] = true;
        pRecord.Origin = static_cast<std::int32_t>(pIndex);
    };
    for (Rec& lRecord : pEdited)
        lRecord.Origin = -1;

    std::unordered_multimap<std::string_view, std::size_t> lByUUID;
    for (std::size_t i = pOriginal.size(); i-- > 0;)
        if (!UUIDOf(pOriginal[i]).empty())
            lByUUID.emplace(UUIDOf(pOriginal[i]), i);
    for (Rec& lRecord : pEdited) {
        if (UUIDOf(lRecord).empty())
            continue;
        auto [lFirst, lLast] = lByUUID.equal_range(UUIDOf(lRecord));
        std::size_t lBest = pOriginal.size();
        for (auto it = lFirst; it != lLast; ++it)
            if (!lTaken[it->second] && it->second < lBest)
                lBest = it->second;
        if (lBest < pOriginal.size())
            lTake(lRecord, lBest);
    }

    std::unordered_multimap<std::uint64_t, std::size_t> lByContent;
    for (std::size_t i = 0; i < pOriginal.size(); ++i)
        if (!lTaken[i])
            lByContent.emplace(Fingerprint(pOriginal[i]), i);
    for (Rec& lRecord : pEdited) {
        if (lRecord.Origin >= 0)
            continue;
        auto [lFirst, lLast] = lByContent.equal_range(Fingerprint(lRecord));
        std::size_t lBest = pOriginal.size();
        for (auto it = lFirst; it != lLast; ++it)
            if (!lTaken[it->second] && it->second < lBest && SameRecord(pOriginal[it->second], lRecord))
                lBest = it->second;
        if (lBest < pOriginal.size())
            lTake(lRecord, lBest);
    }

    std::size_t lNext = 0;
    for (Rec& lRecord : pEdited) {
        if (lRecord.Origin >= 0 || !UUIDOf(lRecord).empty())
            continue;
        while (lNext < pOriginal.size() && (lTaken[lNext] || !UUIDOf(pOriginal[lNext]).empty()))
            ++lNext;
        if (lNext == pOriginal.size())
            break;
        lTake(lRecord, lNext);
    }
}

} // namespace

void MatchOrigins(const tyLandscape& pOriginal, tyLandscape& pEdited)
{
    Match(pOriginal.Services, pEdited.Services);
    Match(pOriginal.MessageServers, pEdited.MessageServers);
    Match(pOriginal.Routers, pEdited.Routers);
    Match(pOriginal.LDAPS, pEdited.LDAPS);
    Match(pOriginal.Includes, pEdited.Includes);
    Match(pOriginal.Configuration, pEdited.Configuration);
}
