// A landscape and the files it includes, verified together: the index of
// each file that was read, every UUID of them in one table, and the
// includes that were not read, by the file whose Include they are.
#pragma once

#include "model/verify/VerifyIndex.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct tyForeignHolder {
    std::int32_t File;   // number of the file: 0 the verified landscape, then the includes read
    std::int32_t Holder; // in that file's index
};

// An Include of a file that was not read.
struct tyUnreadInclude {
    std::int32_t Include; // index in its file's Includes
    bool Loop;
    std::string Name;
    std::string Problem;
};

class tyCrossFiles {
  public:
    std::vector<const tyVerifyIndex*> Indexes;        // by file number
    std::vector<std::string> Names;                   // by file number; empty for the verified landscape
    std::vector<std::vector<tyUnreadInclude>> Unread; // by file number
    // Every include was read (a loop leads to a file read already).
    bool AllRead = true;

    // Builds the UUID table once Indexes are complete.
    void IndexUuids();

    // The first record of a file other than pFile whose UUID is pUUID
    // (letter case ignored), of kind pKind when one is given.
    std::optional<tyForeignHolder> Find(std::string_view pUUID, std::int32_t pFile,
                                        std::optional<tyRepository> pKind = std::nullopt) const;
    // The first record with pUUID in a file after pFile.
    std::optional<tyForeignHolder> FindLater(std::string_view pUUID, std::int32_t pFile) const;

    const tyUuidHolder& HolderOf(tyForeignHolder pHolder) const
    {
        return Indexes[static_cast<std::size_t>(pHolder.File)]
            ->Holders[static_cast<std::size_t>(pHolder.Holder)];
    }

  private:
    std::unordered_map<std::string, std::vector<tyForeignHolder>> FByUuid;
};
