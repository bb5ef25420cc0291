// Merging landscapes into one: the records of each further landscape are
// added to the first, matched as CompareLandscapes matches them. A matched
// record with equal content is skipped; with different content it is a
// conflict, settled by the preference given.
#pragma once

#include "model/compare/LandscapeDiff.h"

#include <array>
#include <cstddef>
#include <vector>

enum class tyMergePreference : std::uint8_t { None, First, Last };

struct tyMergeConflict {
    std::size_t KeptSource = 0;  // the landscape (0 is the first) whose record is in the result
    std::size_t OtherSource = 0; // the landscape whose record differs
    std::string OtherName;       // the other record's name
    // Repository, key and the kept record's name; Fields from the kept
    // record (Old) to the other (New). ThisIndex is the record's index in
    // the result (its workspace's, for a folder or an entry).
    tyDifference Difference;
    bool TookOther = false; // preference Last: the other record replaced the kept one
};

class tyLandscapeMerger {
  public:
    // The result starts as pFirst, whose header and records keep their
    // Origins, so that it can be written over pFirst's bytes.
    tyLandscapeMerger(tyLandscape pFirst, tyMergePreference pPreference);

    // Adds the records of the next landscape. Records added get no Origin:
    // they are new to the first landscape's file. Workspaces are merged by
    // workspace UUID, their folders and entries by UUID (without one: by name,
    // or by service, under the same folder).
    void Add(const tyLandscape& pOther);

    const tyLandscape& Result() const { return FResult; }
    // Every conflict, in the order met; with preference None the result
    // should not be written when there is one.
    const std::vector<tyMergeConflict>& Conflicts() const { return FConflicts; }

  private:
    template <class Rec> void AddArray(tyRepositoryKind pRepository, std::vector<Rec>& pInto,
                                       std::vector<std::size_t>& pSources, const std::vector<Rec>& pOther);
    void MergeTree(tyWorkspace& pInto, const tyWorkspace& pOther, std::size_t pWorkspace);
    template <class Into, class Other> void SettleChildren(Into& pInto, const Other& pOther, tyWorkspace& pRoot,
                                                           std::size_t pWorkspace);
    template <class Other> void AddMissing(tyWorkspace& pRoot, const Other& pOther, std::vector<const tyNode*>& pPath);
    template <class Rec> bool Settle(Rec& pKept, const Rec& pOther, tyTreePart pPart, tyRepositoryKind pRepository,
                                     std::size_t pKeptSource, std::size_t pIndex);

    tyLandscape FResult;
    tyMergePreference FPreference;
    std::size_t FSource = 0; // the landscape being added
    // The landscape each record of the result came from, per repository.
    std::array<std::vector<std::size_t>, kRepositoryKindCount> FSources;
    std::vector<tyMergeConflict> FConflicts;
};

// Clears the Origin of a record and, for a workspace or folder, of
// everything below it: it is new to the file it goes to.
void ForgetOrigins(tyWorkspace& pWorkspace);
void ForgetOrigins(tyNode& pNode);
template <class Rec> void ForgetOrigins(Rec& pRecord)
{
    pRecord.Origin = -1;
}
