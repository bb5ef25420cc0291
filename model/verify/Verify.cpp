// Runs the rule table over one index of the landscape and puts the findings
// in the order they are listed.
#include "model/verify/Verify.h"

#include "model/verify/CrossFiles.h"
#include "model/verify/VerifyRules.h"

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

tyFinding ToFinding(const tyVerifyIndex& pIndex, const tyRule& pRule, tyRawFinding& pRaw)
{
    tyFinding lFinding;
    lFinding.Severity = pRule.Severity;
    lFinding.Kind = pRule.Kind;
    lFinding.Repository = pRaw.Record.Repository;
    lFinding.Index = pRaw.Record.Index;
    // For workspaces Record.Index is an entry of the index's tree. TreePath turns it into the
    // workspace's index, the node path and the item, and this overwrites Index.
    if (pRaw.Record.Repository == tyRepository::Workspaces)
        pIndex.TreePath(pRaw.Record.Index, lFinding.Index, lFinding.NodePath, lFinding.Item);
    lFinding.Where = pIndex.Where(pRaw.Record);
    // Moved, since each raw finding is converted once and then dropped.
    lFinding.Sentence = std::move(pRaw.Sentence);
    return lFinding;
}

// Every rule over one index, the findings in the order they are listed.
std::vector<tyFinding> RunRules(const tyVerifyIndex& pIndex)
{
    const std::span<const tyRule> lRules = RuleTable();
    std::vector<tyRawFinding> lRaw;
    for (std::size_t r = 0; r < lRules.size(); ++r)
        lRules[r].Check(pIndex, tyReport(lRaw, static_cast<std::int32_t>(r)));

    // Tree entries are numbered in file order, so the record index orders
    // workspace findings too; the stable sort keeps a check's own order.
    const auto lKey = [&](const tyRawFinding& f) {
        // Tuples compare field by field. Example: an error of rule 9 on Routers row 0 sorts before
        // a warning of rule 5 on Services row 2, because Error precedes Warning.
        return std::tuple(lRules[static_cast<std::size_t>(f.Rule)].Severity, f.Record.Repository, f.Record.Index,
                          f.Rule);
    };
    std::stable_sort(lRaw.begin(), lRaw.end(),
                     [&](const tyRawFinding& a, const tyRawFinding& b) { return lKey(a) < lKey(b); });

    std::vector<tyFinding> lFindings;
    lFindings.reserve(lRaw.size());
    for (tyRawFinding& lOne : lRaw)
        lFindings.push_back(ToFinding(pIndex, lRules[static_cast<std::size_t>(lOne.Rule)], lOne));
    return lFindings;
}

} // namespace

std::vector<tyFinding> VerifyLandscape(const tyLandscape& pLandscape)
{
    return RunRules(tyVerifyIndex(pLandscape));
}

std::vector<tyFinding> VerifyLandscape(const tyLandscape& pLandscape, const tyVerifyIncludes& pIncludes)
{
    // File numbers: 0 the landscape, then the includes that were read.
    std::vector<std::unique_ptr<tyVerifyIndex>> lIndexes;
    // For each include position, its file number, or -1 while it stays unread.
    std::vector<std::int32_t> lFileOf(pIncludes.Files.size(), -1);
    tyCrossFiles lFiles;
    lIndexes.push_back(std::make_unique<tyVerifyIndex>(pLandscape));
    // File 0 is the verified landscape, and its name stays empty.
    lFiles.Names.emplace_back();
    for (std::size_t i = 0; i < pIncludes.Files.size(); ++i) {
        const tyVerifiedInclude& lInclude = pIncludes.Files[i];
        if (!lInclude.Landscape)
            continue;
        lFileOf[i] = static_cast<std::int32_t>(lIndexes.size());
        lIndexes.push_back(std::make_unique<tyVerifyIndex>(*lInclude.Landscape));
        lFiles.Names.push_back(lInclude.Name);
    }
    lFiles.Unread.resize(lIndexes.size());
    for (const tyVerifiedInclude& lInclude : pIncludes.Files) {
        // Only includes that were not read and carry a Problem are listed; one without a URL has
        // no Problem and is left to other rules.
        if (lInclude.Landscape || lInclude.Problem.empty())
            continue;
        const std::int32_t lParent =
            lInclude.Parent < 0 ? 0 : lFileOf[static_cast<std::size_t>(lInclude.Parent)];
        if (lParent >= 0)
            lFiles.Unread[static_cast<std::size_t>(lParent)].push_back(
                {lInclude.Include, lInclude.Loop, lInclude.Name, lInclude.Problem});
        // AllRead stays true only while every unread include is a loop. A single unread include
        // that is not a loop clears it for good.
        lFiles.AllRead = lFiles.AllRead && lInclude.Loop;
    }
    for (std::size_t f = 0; f < lIndexes.size(); ++f) {
        // Every index points to lFiles, a local, so the indexes and the table are both valid only
        // for this call.
        lIndexes[f]->Files = &lFiles;
        lIndexes[f]->FileNo = static_cast<std::int32_t>(f);
        lFiles.Indexes.push_back(lIndexes[f].get());
    }
    // Called only after every index is in Indexes, because the table is built from them.
    lFiles.IndexUuids();

    std::vector<tyFinding> lFindings;
    for (std::size_t f = 0; f < lIndexes.size(); ++f)
        for (tyFinding& lFinding : RunRules(*lIndexes[f])) {
            // Only findings of included files get a File, and their Where is prefixed with that
            // file's name.
            if (f > 0) {
                lFinding.File = lFiles.Names[f];
                lFinding.Where = lFinding.File + ": " + lFinding.Where;
            }
            lFindings.push_back(std::move(lFinding));
        }
    return lFindings;
}

std::string_view SeverityText(tySeverity pSeverity)
{
    // Every severity other than Error reads as warning.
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
    // Reached only by a value outside the listed enumerators, and gives an empty text.
    return {};
}

std::vector<tyRuleInfo> VerificationRules()
{
    std::vector<tyRuleInfo> lRules;
    // Listed in table order, the same order as the rule numbers used when sorting.
    for (const tyRule& lRule : RuleTable())
        lRules.push_back({lRule.Severity, lRule.Kind});
    return lRules;
}
