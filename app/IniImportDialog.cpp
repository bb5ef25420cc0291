/*
 * Previews an import of a saplogon.ini before anything in the landscape changes. The dialog
 * proposes the sapmsg.ini and saproute.ini found beside it and reads all three files, then asks
 * PlanIniImport what would be added. Each companion file chosen through its browse dialog triggers
 * a new read and plan. OK is enabled only while the current plan adds something. PreviewIniImport
 * returns that plan and leaves applying it to the caller.
 */
#include "app/IniImportDialog.h"

#include "model/ini/IniText.h"

#include "widgets/FileNameEdit.h"
#include "widgets/Guarded.h"
#include "widgets/Named.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

std::string NativeName(const QString& pFile)
{
    return QFile::encodeName(pFile).toStdString();
}

std::string ReadIfNamed(const QString& pFile)
{
    // A blank companion box reads as empty text rather than failing, so an import works without
    // sapmsg.ini or saproute.ini.
    return pFile.isEmpty() ? std::string() : ReadIniFile(NativeName(pFile));
}

std::string BaseName(const QString& pFile)
{
    // Only the name part is passed on; /data/saplogon.ini gives saplogon.ini.
    return QFileInfo(pFile).fileName().toStdString();
}

QString Utf8(const std::string& pText)
{
    return QString::fromUtf8(pText.data(), qsizetype(pText.size()));
}

// A detail line with a value of any length cut to what a line can show.
QString Line(const QString& pText)
{
    constexpr qsizetype kMax = 300;
    // Lines longer than 300 characters are cut to 300 and get "..." after them.
    return pText.size() > kMax ? pText.left(kMax) + QStringLiteral("...") : pText;
}

} // namespace

// Only plain files are listed, and the first one whose name matches without regard to letter case
// is returned, so SAPMSG.INI is found for sapmsg.ini.
QString FileBeside(const QString& pBeside, const QString& pName)
{
    const QDir lFolder = QFileInfo(pBeside).absoluteDir();
    for (const QString& lEntry : lFolder.entryList(QDir::Files))
        if (lEntry.compare(pName, Qt::CaseInsensitive) == 0)
            return lFolder.filePath(lEntry);
    return {};
}

// FLandscape is held by reference, so the landscape must outlive the dialog.
TfrmIniImport::TfrmIniImport(const tyLandscape& pLandscape, const QString& pSapLogon, QWidget* parent)
    : QDialog(parent), FLandscape(pLandscape), FSapLogon(pSapLogon)
{
    setObjectName(QStringLiteral("frmIniImport"));
    setWindowTitle(tr("Import saplogon.ini"));
    lblIniFile = makeNamed<QLabel>(this, "lblIniFile", QDir::toNativeSeparators(pSapLogon));
    lblIniFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fnedtSapMsg = makeNamed<TFileNameEdit>(this, "fnedtSapMsg");
    // The box is empty when no such file lies beside saplogon.ini, and the import then goes
    // without it.
    fnedtSapMsg->setText(FileBeside(pSapLogon, QStringLiteral("sapmsg.ini")));
    fnedtSapRoute = makeNamed<TFileNameEdit>(this, "fnedtSapRoute");
    fnedtSapRoute->setText(FileBeside(pSapLogon, QStringLiteral("saproute.ini")));
    lblIniSummary = makeNamed<QLabel>(this, "lblIniSummary");
    lblIniSummary->setWordWrap(true);
    memIniDetails = makeNamed<QPlainTextEdit>(this, "memIniDetails");
    memIniDetails->setReadOnly(true);
    memIniDetails->setLineWrapMode(QPlainTextEdit::NoWrap);
    bbtOk = makeNamed<QPushButton>(this, "bbtOk", tr("OK"));
    bbtOk->setDefault(true);
    bbtCancel = makeNamed<QPushButton>(this, "bbtCancel", tr("Cancel"));

    auto* lFiles = new QFormLayout;
    lFiles->addRow(tr("saplogon.ini"), lblIniFile);
    lFiles->addRow(tr("sapmsg.ini"), fnedtSapMsg);
    lFiles->addRow(tr("saproute.ini"), fnedtSapRoute);
    auto* lButtons = new QHBoxLayout;
    lButtons->addStretch(1);
    lButtons->addWidget(bbtOk);
    lButtons->addWidget(bbtCancel);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addLayout(lFiles);
    lLayout->addWidget(lblIniSummary);
    lLayout->addWidget(memIniDetails, 1);
    lLayout->addLayout(lButtons);
    resize(640, 420);

    connectGuarded(fnedtSapMsg, &TFileNameEdit::afterDialog, this, &TfrmIniImport::fnedtAfterDialog);
    connectGuarded(fnedtSapRoute, &TFileNameEdit::afterDialog, this, &TfrmIniImport::fnedtAfterDialog);
    connect(bbtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Plans once before the dialog is shown, so it opens with either its preview or its error.
    Replan();
}

// The box takes the chosen file; the preview follows it.
void TfrmIniImport::fnedtAfterDialog(TFileNameEdit* Sender, QString& AName, bool& AAction)
{
    // When AAction is false, the box and the preview are left as they were.
    if (!AAction)
        return;
    Sender->setText(AName);
    Replan();
}

// A file that cannot be read, or that holds no entry, leaves the preview
// with its message and OK off.
void TfrmIniImport::Replan()
{
    // The plan is reset first, so after a failed read Plan() holds nothing rather than the plan
    // for files that are no longer chosen.
    FPlan = {};
    try {
        const tyIniSources lSources =
            ReadIniSources(BaseName(FSapLogon), ReadIniFile(NativeName(FSapLogon)),
                           BaseName(fnedtSapMsg->text()), ReadIfNamed(fnedtSapMsg->text()),
                           BaseName(fnedtSapRoute->text()), ReadIfNamed(fnedtSapRoute->text()));
        FPlan = PlanIniImport(FLandscape, lSources);
    } catch (const std::exception& lError) {
        lblIniSummary->setText(tr("Cannot import: %1").arg(Utf8(lError.what())));
        memIniDetails->clear();
        bbtOk->setEnabled(false);
        return;
    }
    ShowPlan();
}

void TfrmIniImport::ShowPlan()
{
    lblIniSummary->setText(tr("%1 services, %2 message servers, %3 routers to add")
                               .arg(FPlan.Services.size())
                               .arg(FPlan.MessageServers.size())
                               .arg(FPlan.Routers.size()));
    QStringList lLines;
    // Refused entries come first, then those already in the landscape, then notes.
    for (const tyIniSkipped& lSkipped : FPlan.Refused)
        lLines << Line(tr("Not taken: %1: %2").arg(Utf8(lSkipped.Entry), Utf8(lSkipped.Reason)));
    for (const tyIniSkipped& lSkipped : FPlan.AlreadyThere)
        lLines << Line(tr("Already there: %1").arg(Utf8(lSkipped.Entry)));
    for (const std::string& lNote : FPlan.Notes)
        lLines << Line(tr("Note: %1").arg(Utf8(lNote)));
    // More than 1000 detail lines are cut to 1000 plus a count, so 1003 lines end with "... and 3
    // more".
    constexpr qsizetype kMaxLines = 1000;
    if (lLines.size() > kMaxLines) {
        const qsizetype lMore = lLines.size() - kMaxLines;
        lLines.resize(kMaxLines);
        lLines << tr("... and %1 more").arg(lMore);
    }
    memIniDetails->setPlainText(lLines.join(QLatin1Char('\n')));
    // A plan that adds nothing keeps OK off.
    bbtOk->setEnabled(!FPlan.Empty());
}

std::optional<tyIniImport> PreviewIniImport(const tyLandscape& pLandscape, const QString& pSapLogon,
                                            QWidget* pParent)
{
    TfrmIniImport lDialog(pLandscape, pSapLogon, pParent);
    // The plan is checked again after exec, so an accepted dialog whose plan is empty still
    // returns nothing.
    if (lDialog.exec() != QDialog::Accepted || lDialog.Plan().Empty())
        return std::nullopt;
    return lDialog.Plan();
}
