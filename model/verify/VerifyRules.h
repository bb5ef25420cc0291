// The table of verification rules. A rule has a fixed severity and kind and
// one check that reports the records it finds fault with, each with a
// sentence; VerifyLandscape runs the table and orders the findings.
#pragma once

#include "model/verify/VerifyIndex.h"

#include <span>
#include <string>
#include <vector>

struct tyRawFinding {
    std::int32_t Rule; // index in the rule table
    tyRecordRef Record;
    std::string Sentence;
};

// Hands a check's findings to the list, marked with the rule that found them.
class tyReport {
  public:
    tyReport(std::vector<tyRawFinding>& pFindings, std::int32_t pRule) : FFindings(pFindings), FRule(pRule) {}
    void operator()(tyRecordRef pRecord, std::string pSentence) const
    {
        FFindings.push_back({FRule, pRecord, std::move(pSentence)});
    }

  private:
    std::vector<tyRawFinding>& FFindings;
    std::int32_t FRule;
};

struct tyRule {
    tySeverity Severity;
    std::string_view Kind;
    void (*Check)(const tyVerifyIndex& pIndex, const tyReport& pReport);
};

std::span<const tyRule> RuleTable();
