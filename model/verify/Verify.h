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
    std::string Where;    // "Message Servers, row 3"
    std::string Sentence; // what is wrong, one sentence without final stop
};

// Every finding of every rule: errors first, then warnings; each group in
// the order of the repositories above, then of the records, then of the
// rules. An empty result means nothing was found.
std::vector<tyFinding> VerifyLandscape(const tyLandscape& pLandscape);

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
