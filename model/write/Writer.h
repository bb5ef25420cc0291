// model/write/: writing landscapes back losslessly (matching, patching, read-back
// proof, safe file replacement); may use model/, read/ and compare/.
//
// The writer of landscape files: the bytes of the file as it was read, with
// the differences between its records and the landscape in memory applied.
#pragma once

#include "model/compare/LandscapeFingerprint.h"
#include "model/uTypes.h"

#include <stdexcept>
#include <string>
#include <string_view>

// A landscape that cannot be saved as it is; what() names the record and
// field or the reason.
class ESaveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file itself makes a change unsafe: an element whose tag a raw ">"
// inside a value cut short cannot be changed, removed or followed.
class EUnsafeElement : public ESaveError {
  public:
    using ESaveError::ESaveError;
};

// pSource as pLandscape: every byte outside the elements of changed, removed
// and added records stays as it is. Each record is matched to the element it
// was read from through its Origin. An empty pSource gives a new file.
// pRead, when given, holds the fingerprints of the landscape as read from
// pSource: a record whose fingerprint is unchanged is then copied without
// decoding its element again (the read-back check would still catch a
// fingerprint that lied). Raises ESaveError, and what the reader raises for a
// source it cannot read.
std::string WriteLandscapeText(std::string_view pSource, const tyLandscape& pLandscape,
                               const tyLandscapeFingerprint* pRead = nullptr);

// Reads pBytes back and raises ESaveError naming the first record and field
// that does not come back as in pExpected. pTrees, when given, receives the
// workspace trees as read back: equal to pExpected's, with the Origin each
// workspace, folder and entry has in pBytes.
void ProveRoundTrip(std::string_view pBytes, const tyLandscape& pExpected, tyWorkspaces* pTrees = nullptr);
