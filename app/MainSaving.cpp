// Saving the landscape from the main window: Save, Save As, the unsaved-changes
// mark in the title and the question before changes would be discarded.
#include "widgets/Application.h"
#include "widgets/FileNameEdit.h"
#include "app/uMain.h"
#include "widgets/LandscapeUndo.h"

#include <QUndoStack>

#include "model/write/SaveLandscape.h"
#include "model/uTools.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QTabWidget>

#include <set>
#include <string_view>

namespace {

std::string NativeName(const QString& pFile)
{
    return QFile::encodeName(pFile).toStdString();
}

// The records of a saved landscape stand in the new file in array order.
template <class Rec> void NumberInOrder(std::vector<Rec>& pRecords)
{
    for (std::size_t i = 0; i < pRecords.size(); ++i)
        pRecords[i].Origin = static_cast<std::int32_t>(i);
}

// A workspace, folder or entry is known by its ordinal among all elements of
// its name in the file, which depends on how the file interleaves folders and
// entries. After a save, the trees as read back from the new bytes (equal to
// the saved ones, as the save proved) carry those ordinals; the records in
// memory take them over, or the next save would give one record's element,
// unknown attributes and all, to another.
template <class NodeLike> void TakeTreeOrigins(NodeLike& pTo, const NodeLike& pFrom)
{
    pTo.Origin = pFrom.Origin;
    for (std::size_t i = 0; i < pTo.Node.size() && i < pFrom.Node.size(); ++i)
        TakeTreeOrigins(pTo.Node[i], pFrom.Node[i]);
    for (std::size_t i = 0; i < pTo.Item.size() && i < pFrom.Item.size(); ++i)
        pTo.Item[i].Origin = pFrom.Item[i].Origin;
}

void TakeTreeOrigins(tyWorkspaces& pTo, const tyWorkspaces& pFrom)
{
    for (std::size_t i = 0; i < pTo.size() && i < pFrom.size(); ++i)
        TakeTreeOrigins(pTo[i], pFrom[i]);
}

// The errors among the findings, warnings left out.
std::vector<tyFinding> ErrorsOf(std::vector<tyFinding> pFindings)
{
    std::erase_if(pFindings, [](const tyFinding& pFinding) { return pFinding.Severity != tySeverity::Error; });
    return pFindings;
}

// The errors of pNow that pBefore does not have, each error of pBefore
// answering for one equal error (same kind and sentence) of pNow: rows move
// with every insert or removal, the sentence names the record itself.
std::vector<const tyFinding*> NewErrors(const std::vector<tyFinding>& pNow, const std::vector<tyFinding>& pBefore)
{
    std::multiset<std::pair<std::string_view, std::string_view>> lBefore;
    for (const tyFinding& lError : pBefore)
        lBefore.emplace(lError.Kind, lError.Sentence);
    std::vector<const tyFinding*> lNew;
    for (const tyFinding& lError : pNow) {
        const auto lFound = lBefore.find({lError.Kind, lError.Sentence});
        if (lFound != lBefore.end())
            lBefore.erase(lFound);
        else
            lNew.push_back(&lError);
    }
    return lNew;
}

} // namespace

// A save that would add errors the landscape did not have when it was
// loaded or last saved asks first; on No the Tools page lists the findings.
bool TfrmMain::VerifyBeforeSave()
{
    const std::vector<tyFinding> lErrors = ErrorsOf(VerifyLandscape(FLandscape));
    const std::vector<const tyFinding*> lNew = NewErrors(lErrors, FSavedErrors);
    if (lNew.empty())
        return true;
    const QString lQuestion = tr("This save adds %1 errors (first: %2). Save anyway ?")
                                  .arg(lNew.size())
                                  .arg(QString::fromStdString(lNew.front()->Sentence));
    if (QMessageBox::question(this, tr("Confirm"), lQuestion, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
        QMessageBox::Yes)
        return true;
    BitBtn1Click();
    PageControl->setCurrentWidget(tshTools);
    return false;
}

// Every change is a step of the history, so the landscape differs from what
// was loaded or saved exactly while the history is away from that step.
void TfrmMain::LandscapeChanged()
{
    MarkVerificationOutdated();
    FModified = !FUndo->stack()->isClean();
    UpdateTitle();
    updateStatusCounts();
    refreshFindResults();
}

// "<file name> - Editor for ...", "*" first while there are unsaved
// changes; before any load the application's title alone.
void TfrmMain::UpdateTitle()
{
    QString lTitle = TApplication::title();
    if (!FLandscapeFile.isEmpty())
        lTitle = QFileInfo(FLandscapeFile).fileName() + QStringLiteral(" - ") + lTitle;
    setWindowTitle((FModified ? QStringLiteral("*") : QString()) + lTitle);
}

// The landscape now equals what was read from or saved to pFile.
void TfrmMain::LoadedFrom(const QString& pFile, std::string pBytes)
{
    FLandscapeFile = pFile;
    FSourceBytes = std::move(pBytes);
    FSourceStamp = StampOf(NativeName(pFile));
    FBackupKept = false;
    TakeAsSaved();
    FUndo->markClean();
    FSavedErrors = ErrorsOf(VerifyLandscape(FLandscape));
}

void TfrmMain::TakeAsSaved()
{
    FSaved = FingerprintOf(FLandscape);
    FModified = false;
    UpdateTitle();
}

bool TfrmMain::bbtSaveClick()
{
    if (FLandscapeFile.isEmpty())
        return bbtSaveAsClick();
    return SaveTo(FLandscapeFile);
}

bool TfrmMain::bbtSaveAsClick()
{
    QFileDialog dialog(this, tr("Save As"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("Landscape files (*.xml)"), tr("All files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (FLandscapeFile.isEmpty()) {
        dialog.selectFile(QStringLiteral("SAPUILandscape.xml"));
    } else {
        dialog.setDirectory(QFileInfo(FLandscapeFile).absolutePath());
        dialog.selectFile(QFileInfo(FLandscapeFile).fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return SaveTo(dialog.selectedFiles().constFirst());
}

// Another program (or SAP Logon) may have written the file since we read it;
// size and time catch most changes, the bytes the rest.
bool TfrmMain::FileChangedOnDisk(const std::string& pFile) const
{
    const tyFileStamp lStamp = StampOf(pFile);
    if (!lStamp.exists)
        return false;
    if (!(lStamp == FSourceStamp))
        return true;
    try {
        return ReadWholeFile(pFile) != FSourceBytes;
    } catch (const std::exception&) {
        return true;
    }
}

// A file that was cut short when it was read keeps its broken end when it
// is saved: the user decides.
bool TfrmMain::ConfirmSavingBrokenFile()
{
    if (FLandscape.CutShortAfterLine <= 0 || FSourceBytes.empty())
        return true;
    return QMessageBox::question(this, tr("Confirm"),
                                 tr("%1 was not well formed when it was read. Saving keeps its broken end as it "
                                    "is. Save anyway ?")
                                     .arg(QFileInfo(FLandscapeFile).fileName()),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Shown after a load: the reader went on, but records may be missing.
void TfrmMain::WarnIfCutShort(const QString& pFile)
{
    if (FLandscape.CutShortAfterLine <= 0)
        return;
    QMessageBox::warning(this, tr("Warning"),
                         tr("%1 is cut short or not well formed after line %2: records after that point may be "
                            "missing")
                             .arg(QFileInfo(pFile).fileName())
                             .arg(FLandscape.CutShortAfterLine));
}

// What a save did that the user should know: a backup under a shortened
// name, and what of the old file's permissions the new one could not keep.
void TfrmMain::TellSaveNotes(const std::string& pFile, const tySaveNotes& pNotes)
{
    if (!pNotes.backup.empty() && pNotes.backup != pFile + ".bak")
        QMessageBox::information(this, tr("Information"),
                                 tr("The backup of the old file was saved as %1.")
                                     .arg(QFileInfo(QFile::decodeName(pNotes.backup.c_str())).fileName()));
    if (!pNotes.notKept.empty()) {
        QStringList lWhat;
        for (const std::string& lItem : pNotes.notKept)
            lWhat << QString::fromUtf8(lItem);
        QMessageBox::warning(this, tr("Warning"),
                             tr("The file was saved, but the file system did not keep %1 of the old file.")
                                 .arg(lWhat.join(QStringLiteral(", "))));
    }
}

// Errors are shown here and end the save: the file on disk and the landscape
// in memory stay as they were.
bool TfrmMain::SaveTo(const QString& pFile)
{
    const std::string lFile = NativeName(pFile);
    const bool lSameFile = !FLandscapeFile.isEmpty() && QFileInfo(pFile) == QFileInfo(FLandscapeFile);
    // The file must still be as read (or, once the user chose to overwrite
    // another program's change, as it was then) right before it is replaced.
    tyFileAsRead lAsRead{FSourceStamp, FSourceBytes};
    std::string lOnDisk;
    if (lSameFile && FileChangedOnDisk(lFile)) {
        if (QMessageBox::question(this, tr("Confirm"),
                                  tr("The file has changed on disk since it was loaded. Overwrite it ?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return false;
        lAsRead.stamp = StampOf(lFile);
        try {
            lOnDisk = ReadWholeFile(lFile);
        } catch (const std::exception&) {
        }
        lAsRead.bytes = lOnDisk;
    }
    if (!ConfirmSavingBrokenFile())
        return false;
    if (!VerifyBeforeSave())
        return false;
    // A new file carries the format version, as every file has one. The
    // landscape is saved where it is: a copy would double the memory of a
    // large one, and the workspace page keeps pointing at its records.
    const bool lAddsVersion = FSourceBytes.empty() && !FLandscape.hasVersion;
    const std::int32_t lVersion = FLandscape.Version;
    if (lAddsVersion) {
        FLandscape.Version = 1;
        FLandscape.hasVersion = true;
    }
    std::string lBytes;
    tyWorkspaces lSavedTrees;
    tySaveNotes lNotes;
    try {
        // After the first backup of a session, only a file written in place
        // (one with more than one name) gets a new one first.
        const tyBackup lBackup = lSameFile && FBackupKept ? tyBackup::ForInPlace : tyBackup::Keep;
        lBytes = SaveLandscapeFile(lFile, FSourceBytes, FLandscape, lBackup, &FSaved, &lSavedTrees,
                                   lSameFile ? &lAsRead : nullptr, &lNotes);
    } catch (const std::exception& lError) {
        if (lAddsVersion) {
            FLandscape.Version = lVersion;
            FLandscape.hasVersion = false;
        }
        TApplication::reportException(QString::fromUtf8(lError.what()), this);
        return false;
    }
    TakeTreeOrigins(FLandscape.Workspaces, lSavedTrees);
    NumberInOrder(FLandscape.Services);
    NumberInOrder(FLandscape.MessageServers);
    NumberInOrder(FLandscape.Routers);
    NumberInOrder(FLandscape.LDAPS);
    NumberInOrder(FLandscape.Includes);
    NumberInOrder(FLandscape.Configuration);
    LoadedFrom(pFile, std::move(lBytes));
    FBackupKept = true;
    jvfnedtSAPUILandscape->setText(pFile);
    UpdateSAPuiLandscape();
    TellSaveNotes(lFile, lNotes);
    rememberRecentFile(pFile);
    showStatus(tr("Saved %1").arg(QFileInfo(pFile).fileName()));
    return true;
}

// Before unsaved changes would be discarded: Yes saves (and a failed save
// stops there), No discards, Cancel stops.
bool TfrmMain::MaybeSaveChanges()
{
    if (!FModified)
        return true;
    const QString lName =
        FLandscapeFile.isEmpty() ? QStringLiteral("SAPUILandscape.xml") : QFileInfo(FLandscapeFile).fileName();
    switch (QMessageBox::question(this, tr("Confirm"), tr("Save changes to %1 ?").arg(lName),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes: return bbtSaveClick();
    case QMessageBox::No: return true;
    default: return false;
    }
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (MaybeSaveChanges())
        event->accept();
    else
        event->ignore();
}
