/*
 * Gathers the UUID holders of every file's verify index into one table keyed by the UUID text with
 * each character passed through LowerAscii, each entry listing its holders as file and holder
 * numbers. IndexUuids must run once Indexes is complete. Find and FindLater then look up such an
 * entry and walk its list, which runs in file order and, within a file, in holder order.
 */
#include "model/verify/CrossFiles.h"

#include "model/AsciiCase.h"

namespace {

std::string Lowered(std::string_view pText)
{
    std::string lText(pText);
    for (char& c : lText)
        c = LowerAscii(c);
    return lText;
}

} // namespace

void tyCrossFiles::IndexUuids()
{
    // Cleared first, so a second call rebuilds the table instead of listing each holder twice.
    FByUuid.clear();
    for (std::size_t f = 0; f < Indexes.size(); ++f) {
        const tyVerifyIndex& lIndex = *Indexes[f];
        for (std::size_t h = 0; h < lIndex.Holders.size(); ++h)
            if (!lIndex.Holders[h].UUID.empty())
                FByUuid[Lowered(lIndex.Holders[h].UUID)].push_back(
                    {static_cast<std::int32_t>(f), static_cast<std::int32_t>(h)});
    }
}

std::optional<tyForeignHolder> tyCrossFiles::Find(std::string_view pUUID, std::int32_t pFile,
                                                  std::optional<tyRepository> pKind) const
{
    // The lookup lowers pUUID the same way the keys were lowered.
    const auto lAt = FByUuid.find(Lowered(pUUID));
    if (lAt == FByUuid.end())
        return std::nullopt;
    // Example: with holders {0,5} and {2,1}, Find(u, 0) gives {2,1} and Find(u, 2) gives {0,5}.
    for (const tyForeignHolder& h : lAt->second)
        if (h.File != pFile && (!pKind || HolderOf(h).Record.Repository == *pKind))
            return h;
    return std::nullopt;
}

std::optional<tyForeignHolder> tyCrossFiles::FindLater(std::string_view pUUID, std::int32_t pFile) const
{
    const auto lAt = FByUuid.find(Lowered(pUUID));
    if (lAt == FByUuid.end())
        return std::nullopt;
    // With holders {0,5} and {2,1}, FindLater(u, 1) gives {2,1} and FindLater(u, 2) gives nothing.
    for (const tyForeignHolder& h : lAt->second)
        if (h.File > pFile)
            return h;
    return std::nullopt;
}
