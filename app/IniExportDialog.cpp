/*
 * Asks where to write a saplogon.ini export and then writes it. TfrmIniExport only collects the
 * target path, the encoding and whether sapmsg.ini is written too, and keeps OK enabled only while
 * the path is not blank. ExportToSapLogonIni proposes a path beside the landscape file and runs
 * the dialog. It then builds both files' contents, checks that the targets can be replaced, and
 * writes them. Any exception on that way ends in one error message instead of the summary.
 */
#include "app/IniExportDialog.h"

#include "model/ini/IniExport.h"
#include "model/write/SafeFile.h"
#include "widgets/Guarded.h"
#include "widgets/Named.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Turns a Qt path into the local 8-bit file name that the model's file functions take.
std::string NativeName(const QString& pFile)
{
    return QFile::encodeName(pFile).toStdString();
}

QString Utf8(const std::string& pText)
{
    // Model text and exception messages are read as UTF-8, and the explicit length also carries
    // embedded null bytes.
    return QString::fromUtf8(pText.data(), qsizetype(pText.size()));
}

// The services left out, one a line, at most a screenful.
QString NotExportedText(const std::vector<std::string>& pServices)
{
    // At most 20 names are listed, each cut to 120 characters. With 25 left out, 20 lines are
    // followed by "... and 5 more".
    constexpr std::size_t kMax = 20;
    QStringList lLines;
    for (std::size_t i = 0; i < pServices.size() && i < kMax; ++i)
        lLines << Utf8(pServices[i]).left(120);
    if (pServices.size() > kMax)
        lLines << QObject::tr("... and %1 more").arg(pServices.size() - kMax);
    return lLines.join(QLatin1Char('\n'));
}

} // namespace

TfrmIniExport::TfrmIniExport(const QString& pProposed, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIniExport"));
    setWindowTitle(tr("Export to saplogon.ini"));
    auto* lLabel = makeNamed<QLabel>(this, "lblIniTarget", tr("saplogon.ini to write"));
    edtIniTarget = makeNamed<QLineEdit>(this, "edtIniTarget");
    edtIniTarget->setText(pProposed);
    lLabel->setBuddy(edtIniTarget);
    bbtIniBrowse = makeNamed<QToolButton>(this, "bbtIniBrowse");
    bbtIniBrowse->setText(QStringLiteral("..."));
    chkIniUtf16 =
        makeNamed<QCheckBox>(this, "chkIniUtf16", tr("UTF-16 (for names Windows-1252 cannot hold)"));
    chkIniSapMsg = makeNamed<QCheckBox>(this, "chkIniSapMsg", tr("Also write sapmsg.ini beside it"));
    bbtOk = makeNamed<QPushButton>(this, "bbtOk", tr("OK"));
    bbtOk->setDefault(true);
    bbtCancel = makeNamed<QPushButton>(this, "bbtCancel", tr("Cancel"));

    auto* lTarget = new QHBoxLayout;
    lTarget->addWidget(edtIniTarget, 1);
    lTarget->addWidget(bbtIniBrowse);
    auto* lButtons = new QHBoxLayout;
    lButtons->addStretch(1);
    lButtons->addWidget(bbtOk);
    lButtons->addWidget(bbtCancel);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addWidget(lLabel);
    lLayout->addLayout(lTarget);
    lLayout->addWidget(chkIniUtf16);
    lLayout->addWidget(chkIniSapMsg);
    lLayout->addStretch(1);
    lLayout->addLayout(lButtons);
    // The width is fixed at 520, and the height is the layout's natural height.
    resize(520, sizeHint().height());

    connectGuarded(bbtIniBrowse, &QToolButton::clicked, this, &TfrmIniExport::bbtIniBrowseClick);
    connectGuarded(edtIniTarget, &QLineEdit::textChanged, this, &TfrmIniExport::updateEnabled);
    connect(bbtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets OK's state for the proposed path before anything is typed.
    updateEnabled();
}

QString TfrmIniExport::Target() const
{
    // Surrounding blanks are dropped, so a path of spaces only counts as empty and keeps OK off.
    return edtIniTarget->text().trimmed();
}

bool TfrmIniExport::Utf16() const
{
    return chkIniUtf16->isChecked();
}

bool TfrmIniExport::WithSapMsg() const
{
    return chkIniSapMsg->isChecked();
}

void TfrmIniExport::bbtIniBrowseClick()
{
    QFileDialog lDialog(this, tr("Export to saplogon.ini"));
    lDialog.setOption(QFileDialog::DontUseNativeDialog);
    lDialog.setAcceptMode(QFileDialog::AcceptSave);
    lDialog.setNameFilters({tr("ini files (*.ini)"), tr("All files (*.*)")});
    // The browser opens in the folder of the current path with its file name preselected; a
    // relative path resolves against the working directory.
    lDialog.setDirectory(QFileInfo(Target()).absolutePath());
    lDialog.selectFile(QFileInfo(Target()).fileName());
    // Only the first selected file is taken, written with native separators.
    if (lDialog.exec() == QDialog::Accepted && !lDialog.selectedFiles().isEmpty())
        edtIniTarget->setText(QDir::toNativeSeparators(lDialog.selectedFiles().constFirst()));
}

void TfrmIniExport::updateEnabled()
{
    bbtOk->setEnabled(!Target().isEmpty());
}

void ExportToSapLogonIni(const tyLandscape& pLandscape, const QString& pLandscapeFile, QWidget* pParent)
{
    const QString lFolder =
        pLandscapeFile.isEmpty() ? QDir::homePath() : QFileInfo(pLandscapeFile).absolutePath();
    TfrmIniExport lDialog(QDir(lFolder).filePath(QStringLiteral("saplogon.ini")), pParent);
    if (lDialog.exec() != QDialog::Accepted)
        return;
    const QString lTarget = lDialog.Target();
    // sapmsg.ini always goes into the folder of the chosen saplogon.ini, whatever that file is
    // named.
    const QString lSapMsg = QFileInfo(lTarget).absoluteDir().filePath(QStringLiteral("sapmsg.ini"));
    tyIniExport lExport;
    try {
        // The contents are built before any file is checked or touched, so if building throws,
        // nothing has been written.
        lExport = ExportSapLogonIni(pLandscape,
                                    lDialog.Utf16() ? tyIniEncoding::Utf16LE : tyIniEncoding::Windows1252);
        // Both files are checked before either is written.
        CheckReplaceable(NativeName(lTarget));
        if (lDialog.WithSapMsg())
            CheckReplaceable(NativeName(lSapMsg));
        // Writing starts only after every target passed its check.
        ReplaceFileContents(NativeName(lTarget), lExport.SapLogon);
        if (lDialog.WithSapMsg())
            ReplaceFileContents(NativeName(lSapMsg), lExport.SapMsg);
    } catch (const std::exception& lError) {
        QMessageBox::critical(pParent, QObject::tr("Export to saplogon.ini"),
                              QObject::tr("Nothing was exported: %1").arg(Utf8(lError.what())));
        return;
    }
    // The count is of the entries written; the services the export left out follow below it.
    QString lText = QObject::tr("%1 entries exported to %2.").arg(lExport.Entries.size()).arg(lTarget);
    if (!lExport.NotExported.empty())
        lText += QStringLiteral("\n\n") + QObject::tr("Not exported (not SAP GUI connections):") +
                 QStringLiteral("\n") + NotExportedText(lExport.NotExported);
    QMessageBox::information(pParent, QObject::tr("Export to saplogon.ini"), lText);
}
