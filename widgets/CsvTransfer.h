// "Export..." and "Import..." of a repository as a CSV file: the file
// dialogs, and before an import the preview of what it would change.
#pragma once

#include "model/RecordChanges.h"
#include "model/csv/RepositoryCsv.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class QLabel;

// Asks for a file and writes the CSV of pRepository's records at pIndexes
// (every record without pIndexes) to it, replacing it safely. False when the
// user cancelled. Errors are raised (EInOutError).
bool ExportRepositoryCsv(QWidget* pParent, const tyLandscape& pLandscape, tyRepositoryKind pRepository,
                         const std::vector<std::int32_t>* pIndexes = nullptr);

// Asks for a CSV file, reads it against pRepository and shows the preview;
// on OK fills pChanges with the changes to apply as one step and returns
// true. False when the user cancelled, or the file changes nothing.
bool ImportRepositoryCsv(QWidget* pParent, const tyLandscape& pLandscape, tyRepositoryKind pRepository,
                         tyRecordSteps& pChanges);

// The preview of an import: the counts of new, changed and unchanged
// records, the changed records with their fields, and the rows that cannot be
// taken with their row number and reason. OK is enabled when there is
// something to change.
class TfrmImportPreview : public QDialog {
    Q_OBJECT
  public:
    TfrmImportPreview(QWidget* pParent, const tyCsvImport& pImport);

    QLabel* lblImportSummary = nullptr;
    QPlainTextEdit* memImportDetails = nullptr;
    QPushButton* bbtOk = nullptr;
    QPushButton* bbtCancel = nullptr;
};

// The preview's summary line: "N new, N changed, N unchanged, N rows not taken".
QString ImportSummary(const tyCsvImport& pImport);
// The preview's details: each changed record with its fields, then each row
// not taken with its reason.
QString ImportDetails(const tyCsvImport& pImport);
