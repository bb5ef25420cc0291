/*
 * Carries out a repository's CSV export and import. AskFile shows a Qt file dialog. Export builds
 * the CSV text and replaces the chosen file with it. Import plans the changes against the
 * landscape without applying them, then shows TfrmImportPreview. The preview is filled by
 * ImportSummary and ImportDetails. The caller gets the planned changes only when the preview is
 * accepted and the changes are not empty.
 */
#include "widgets/CsvTransfer.h"

#include "model/write/SafeFile.h"
#include "widgets/Named.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Text(const std::string& pText)
{
    return QString::fromStdString(pText);
}

// A value that is set is quoted, so an empty value shows as "" and stays distinct from "(not
// set)".
QString Shown(const std::optional<std::string>& pValue)
{
    return pValue ? QStringLiteral("\"%1\"").arg(Text(*pValue)) : QObject::tr("(not set)");
}

// The file dialog of export and import, named for tests, never the
// platform's own so that it behaves alike everywhere.
QString AskFile(QWidget* pParent, const char* pName, const QString& pCaption, bool pSave,
                tyRepositoryKind pRepository)
{
    QFileDialog lDialog(pParent, pCaption);
    lDialog.setObjectName(QString::fromLatin1(pName));
    lDialog.setOption(QFileDialog::DontUseNativeDialog);
    lDialog.setAcceptMode(pSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    lDialog.setFileMode(pSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    lDialog.setNameFilters({QObject::tr("CSV files (*.csv)"), QObject::tr("All files (*)")});
    lDialog.setDefaultSuffix(QStringLiteral("csv"));
    // For a save the dialog proposes the repository's name with ".csv" as the file name.
    if (pSave)
        lDialog.selectFile(QString::fromLatin1(RepositoryName(pRepository).data(),
                                               static_cast<int>(RepositoryName(pRepository).size())) +
                           QStringLiteral(".csv"));
    // An empty string is how callers tell a cancelled dialog from a chosen file.
    if (lDialog.exec() != QDialog::Accepted || lDialog.selectedFiles().isEmpty())
        return {};
    return lDialog.selectedFiles().constFirst();
}

} // namespace

bool ExportRepositoryCsv(QWidget* pParent, const tyLandscape& pLandscape, tyRepositoryKind pRepository,
                         const std::vector<std::int32_t>* pIndexes)
{
    const QString lFile = AskFile(pParent, "ExportDialog", QObject::tr("Export"), true, pRepository);
    if (lFile.isEmpty())
        return false;
    // Without pIndexes the whole repository is exported; with them, only the records at those
    // indexes.
    const std::string lText =
        pIndexes ? RepositoryCsv(pLandscape, pRepository, *pIndexes) : RepositoryCsv(pLandscape, pRepository);
    // The whole text is built before the file is touched, so a failure while building it leaves
    // the file as it was.
    ReplaceFileContents(lFile.toStdString(), lText);
    return true;
}

bool ImportRepositoryCsv(QWidget* pParent, const tyLandscape& pLandscape, tyRepositoryKind pRepository,
                         tyRecordSteps& pChanges)
{
    const QString lFile = AskFile(pParent, "ImportDialog", QObject::tr("Import"), false, pRepository);
    if (lFile.isEmpty())
        return false;
    // Only a plan: pLandscape is const here, and the caller applies pChanges itself.
    tyCsvImport lImport = PlanCsvImport(pLandscape, pRepository, ReadWholeFile(lFile.toStdString()));
    TfrmImportPreview lPreview(pParent, lImport);
    // An accepted preview with no changes still returns false, so the caller never records an
    // empty step.
    if (lPreview.exec() != QDialog::Accepted || lImport.Changes.empty())
        return false;
    pChanges = std::move(lImport.Changes);
    return true;
}

QString ImportSummary(const tyCsvImport& pImport)
{
    // Each arg fills the lowest remaining placeholder, so the four counts go in the order shown.
    return QObject::tr("%1 new, %2 changed, %3 unchanged, %4 rows not taken")
        .arg(pImport.NewCount)
        .arg(pImport.Changed.size())
        .arg(pImport.UnchangedCount)
        .arg(pImport.Problems.size());
}

QString ImportDetails(const tyCsvImport& pImport)
{
    QStringList lLines;
    // Changed records come first, each followed by its indented field lines (old -> new), then the
    // rows not taken.
    for (const tyCsvChangedRecord& r : pImport.Changed) {
        lLines << QObject::tr("Row %1: \"%2\" changed").arg(r.Row).arg(Text(r.Name));
        for (const tyFieldDifference& f : r.Fields)
            lLines << QStringLiteral("    %1: %2 -> %3").arg(Text(f.Field), Shown(f.Old), Shown(f.New));
    }
    for (const tyCsvProblem& p : pImport.Problems)
        lLines << QObject::tr("Row %1 not taken: %2").arg(p.Row).arg(Text(p.Reason));
    return lLines.join(QLatin1Char('\n'));
}

TfrmImportPreview::TfrmImportPreview(QWidget* pParent, const tyCsvImport& pImport) : QDialog(pParent)
{
    setObjectName(QStringLiteral("frmImportPreview"));
    setWindowTitle(tr("Import"));
    lblImportSummary = makeNamed<QLabel>(this, "lblImportSummary", ImportSummary(pImport));
    memImportDetails = makeNamed<QPlainTextEdit>(this, "memImportDetails");
    memImportDetails->setReadOnly(true);
    memImportDetails->setPlainText(ImportDetails(pImport));
    bbtOk = makeNamed<QPushButton>(this, "bbtOk", tr("OK"));
    bbtCancel = makeNamed<QPushButton>(this, "bbtCancel", tr("Cancel"));
    bbtOk->setDefault(true);
    // With nothing to change, OK is disabled and the preview can only be cancelled.
    bbtOk->setEnabled(!pImport.Changes.empty());
    connect(bbtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* lButtons = new QHBoxLayout;
    lButtons->addStretch(1);
    lButtons->addWidget(bbtOk);
    lButtons->addWidget(bbtCancel);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addWidget(lblImportSummary);
    lLayout->addWidget(memImportDetails, 1);
    lLayout->addLayout(lButtons);
    resize(640, 420);
}
