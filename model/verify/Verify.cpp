// Runs the rule table over one index of the landscape and puts the findings
// in the order they are listed.
#include "model/verify/Verify.h"

#include "model/verify/VerifyRules.h"

#include <algorithm>
#include <tuple>

namespace {

tyFinding ToFinding(const tyVerifyIndex& pIndex, const tyRule& pRule, tyRawFinding& pRaw)
{
    tyFinding lFinding;
    lFinding.Severity = pRule.Severity;
    lFinding.Kind = pRule.Kind;
    lFinding.Repository = pRaw.Record.Repository;
    lFinding.Index = pRaw.Record.Index;
    if (pRaw.Record.Repository == tyRepository::Workspaces)
        pIndex.TreePath(pRaw.Record.Index, lFinding.Index, lFinding.NodePath, lFinding.Item);
    lFinding.Where = pIndex.Where(pRaw.Record);
    lFinding.Sentence = std::move(pRaw.Sentence);
    return lFinding;
}

} // namespace

std::vector<tyFinding> VerifyLandscape(const tyLandscape& pLandscape)
{
    const tyVerifyIndex lIndex(pLandscape);
    const std::span<const tyRule> lRules = RuleTable();
    std::vector<tyRawFinding> lRaw;
    for (std::size_t r = 0; r < lRules.size(); ++r)
        lRules[r].Check(lIndex, tyReport(lRaw, static_cast<std::int32_t>(r)));

    // Tree entries are numbered in file order, so the record index orders
    // workspace findings too; the stable sort keeps a check's own order.
    const auto lKey = [&](const tyRawFinding& f) {
        return std::tuple(lRules[static_cast<std::size_t>(f.Rule)].Severity, f.Record.Repository, f.Record.Index,
                          f.Rule);
    };
    std::stable_sort(lRaw.begin(), lRaw.end(),
                     [&](const tyRawFinding& a, const tyRawFinding& b) { return lKey(a) < lKey(b); });

    std::vector<tyFinding> lFindings;
    lFindings.reserve(lRaw.size());
    for (tyRawFinding& lOne : lRaw)
        lFindings.push_back(ToFinding(lIndex, lRules[static_cast<std::size_t>(lOne.Rule)], lOne));
    return lFindings;
}

std::string_view SeverityText(tySeverity pSeverity)
{
    return pSeverity == tySeverity::Error ? "error" : "warning";
}

std::string_view RepositoryCaption(tyRepository pRepository)
{
    switch (pRepository) {
    case tyRepository::Workspaces:
        return "Workspaces";
    case tyRepository::Services:
        return "Services";
    case tyRepository::MessageServers:
        return "Message Servers";
    case tyRepository::Routers:
        return "Routers";
    case tyRepository::LDAPS:
        return "LDAP";
    case tyRepository::Includes:
        return "Include";
    case tyRepository::Configuration:
        return "Configuration";
    }
    return {};
}

std::vector<tyRuleInfo> VerificationRules()
{
    std::vector<tyRuleInfo> lRules;
    for (const tyRule& lRule : RuleTable())
        lRules.push_back({lRule.Severity, lRule.Kind});
    return lRules;
}
