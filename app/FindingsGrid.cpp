/*
 * Fills a string grid with a verification's findings under a header row, and builds the line that
 * counts errors and warnings.
 */
#include "app/FindingsGrid.h"

#include "widgets/StringGrid.h"

#include <QObject>

#include <algorithm>

namespace {

// The column order of the grid.
constexpr int SeverityCol = 0;
constexpr int KindCol = 1;
constexpr int WhereCol = 2;
constexpr int SentenceCol = 3;
constexpr int ColCount = 4;

QString severityCaption(tySeverity severity)
{
    // Any severity other than Error is shown as a warning.
    return severity == tySeverity::Error ? QObject::tr("Error") : QObject::tr("Warning");
}

} // namespace

void FillFindingsGrid(TStringGrid* grid, const std::vector<tyFinding>& findings, const QFont& font)
{
    grid->beginUpdate();
    grid->setColCount(ColCount);
    grid->setRowCount(int(findings.size()) + 1);
    grid->setCell(SeverityCol, 0, QObject::tr("Severity"));
    grid->setCell(KindCol, 0, QObject::tr("Kind"));
    grid->setCell(WhereCol, 0, QObject::tr("Where"));
    grid->setCell(SentenceCol, 0, QObject::tr("Finding"));
    // The header is fixed only when findings follow it.
    if (!findings.empty())
        grid->setFixedRows(1);
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const tyFinding& finding = findings[i];
        const int row = int(i) + 1;
        grid->setCell(SeverityCol, row, severityCaption(finding.Severity));
        grid->setCellUtf8(KindCol, row, finding.Kind);
        grid->setCellUtf8(WhereCol, row, finding.Where);
        grid->setCellUtf8(SentenceCol, row, finding.Sentence);
    }
    grid->endUpdate();
    grid->fitColumnWidths(font);
}

QString FindingsSummary(const std::vector<tyFinding>& findings)
{
    if (findings.empty())
        return QObject::tr("No problems found");
    const auto errors = std::count_if(findings.begin(), findings.end(),
                                      [](const tyFinding& f) { return f.Severity == tySeverity::Error; });
    // Every finding that is not an Error counts as a warning.
    const auto warnings = qsizetype(findings.size()) - errors;
    // A zero count reads "0 errors" or "0 warnings". The summary always names both counts.
    const QString errorText = errors == 1 ? QObject::tr("1 error") : QObject::tr("%1 errors").arg(errors);
    const QString warningText = warnings == 1 ? QObject::tr("1 warning") : QObject::tr("%1 warnings").arg(warnings);
    return errorText + QStringLiteral(", ") + warningText;
}
