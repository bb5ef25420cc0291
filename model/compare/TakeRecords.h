// Taking records of another landscape into this one: the plan of record
// changes for the differences a user selected, with the records they refer to
// that this landscape lacks, and the records that cannot be taken.
#pragma once

#include "model/RecordChanges.h"
#include "model/compare/LandscapeDiff.h"

#include <string>
#include <vector>

struct tyTakePlan {
    tyRecordSteps Changes;
    // One sentence per record taken because a taken record refers to it.
    std::vector<std::string> AlsoTaken;
    // One sentence per selected record that is not taken, naming why.
    std::vector<std::string> Refused;
};

// For each of pSelected (differences from CompareLandscapes(pThis, pOther)):
// a record only in the other landscape is added with its UUID; a record that
// differs gets the other's values and keeps its place in this file; a record
// only in this landscape, or the header, has nothing to take. A folder or
// entry takes its whole workspace, merged into this one's by UUID. Records a
// taken one refers to (message server, router, LDAP entry, SAP GUI
// connection or linked service, the service of a workspace entry) that this
// landscape lacks and the other has are taken too. A record whose UUID
// another record here already holds is refused.
tyTakePlan PlanTake(const tyLandscape& pThis, const tyLandscape& pOther, const std::vector<tyDifference>& pSelected);
