// model/verify/: verification of a landscape in memory; may use the model's
// top folder and the standard library only.
//
// Verification of a landscape in memory: duplicate and malformed UUIDs,
// references that name no record of the right kind, incomplete records and
// clashing keys. Each check is one rule of the table in VerifyRules.cpp.
//
// A finding names its record by repository and index (for workspaces also by
// the path of nodes and the item), says where that is in words ("Message
// Servers, row 3": the row of the record in its grid, the header being row
// 0) and what is wrong in one sentence.
#pragma once

#include "model/Repository.h"
#include "model/uTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class tySeverity : std::uint8_t { Error, Warning };

// The repositories a finding can be about (model/Repository.h), in the
// order findings are listed.

struct tyFinding {
    tySeverity Severity = tySeverity::Error;
    std::string_view Kind; // a fixed word of the rule table, e.g. "duplicate-uuid"
    tyRepository Repository = tyRepository::Services;
    // The record's index in its array; for workspaces the workspace's index.
    std::int32_t Index = 0;
    // Workspaces only: the indexes of the nodes from the workspace down to
    // the record, and the item's index in the last of them (-1 when the
    // finding is about the workspace or a node itself).
    std::vector<std::int32_t> NodePath;
    std::int32_t Item = -1;
    std::string Where;    // "Message Servers, row 3"; "Global.xml: Message Servers, row 3"
    std::string Sentence; // what is wrong, one sentence without final stop
    // The included file the record is in, as Where names it; empty for the
    // verified file itself.
    std::string File;
};

// Every finding of every rule: errors first, then warnings; each group in
// the order of the repositories above, then of the records, then of the
// rules. An empty result means nothing was found.
std::vector<tyFinding> VerifyLandscape(const tyLandscape& pLandscape);

// The files a landscape includes, for verification across files.
struct tyVerifiedInclude {
    std::string Name;                       // how findings name the file
    const tyLandscape* Landscape = nullptr; // nullptr: the include was not read
    // The file whose Include this is: -1 for the verified landscape, else an
    // index in tyVerifyIncludes::Files; Include is the index in its Includes.
    std::int32_t Parent = -1;
    std::int32_t Include = 0;
    bool Loop = false;   // leads to a file read already
    // Why it was not read (or the loop). Empty for one read, and for one
    // with nothing to read (no URL), which other rules report.
    std::string Problem;
};
struct tyVerifyIncludes {
    std::vector<tyVerifiedInclude> Files;
};

// VerifyLandscape over the landscape and every file it includes, each
// verified with the records of all the others at hand: a reference found in
// any of them is no finding, one found nowhere is an error once every include
// was read and a warning otherwise; a UUID used in two files is an error;
// an include that was not read, or leads back, is a warning. Findings of
// included files carry their File and name it in Where; the verified file's
// come first, then those of the includes in reading order.
std::vector<tyFinding> VerifyLandscape(const tyLandscape& pLandscape, const tyVerifyIncludes& pIncludes);

// "error" or "warning".
std::string_view SeverityText(tySeverity pSeverity);

// The caption of a repository's page as the window shows it ("Message
// Servers", "Include").
std::string_view RepositoryCaption(tyRepository pRepository);

// The kind and severity of every rule, in table order.
struct tyRuleInfo {
    tySeverity Severity;
    std::string_view Kind;
};
std::vector<tyRuleInfo> VerificationRules();
