// The repository commands of the main window: insert, edit, remove and copy
// of message servers, routers, LDAP entries, includes and configuration
// parameters through the record editors. Each command has one body, shared by
// the five repositories; what differs between them (array, grid, editor,
// refresh, buttons rule, question, preparation of a new record) is told by a
// descriptor per repository.
//
// Row R of a grid (the header being row 0) stands for the record at index
// R - 1; a command on a row that stands for no record (row 0, or any row
// before the first load) does nothing, so that no command reads or changes a
// record that does not exist.
#include "app/uMain.h"

#include "widgets/LandscapeUndo.h"
#include "widgets/StringGrid.h"
#include "editors/uInclude.h"
#include "editors/uLDAP.h"
#include "editors/uMessageServer.h"
#include "editors/uParameter.h"
#include "editors/uRouter.h"
#include "model/uTools.h"

#include <QMessageBox>

#include <string>
#include <utility>
#include <vector>

// What the command bodies need to know of one repository.
template <class Record> struct TfrmMain::TRepository {
    using TRecords = std::vector<Record>;

    TRecords tyLandscape::*Array;
    TStringGrid* TfrmMain::*Grid;
    void (TfrmMain::*Refresh)();
    void (TfrmMain::*EnableButtons)();
    // Runs the repository's editor on pRecord over the window.
    bool (*Edit)(TfrmMain& pWindow, Record& pRecord);
    // Gives a new working record (insert) and a copy (copy) its fresh
    // values before the editor shows it; nullptr: nothing to prepare.
    void (*PrepareInsert)(Record& pRecord, const TRecords& pRecords);
    void (*PrepareCopy)(Record& pRecord, const TRecords& pRecords);
    // Remove: the question's start text, the field it names, the removal.
    // Noun: the record kind in the captions of the steps.
    const char* Noun;
    const char* RemoveQuestion;
    std::string (*RemoveField)(const Record& pRecord);
    void (*Delete)(TRecords& pRecords, std::int32_t pIndex);
};

namespace {

// The record that grid row pRow stands for, or nullptr when it stands for none.
template <class T> T* RecordAt(std::vector<T>& pRecords, int pRow)
{
    if (pRow < 1 || static_cast<std::size_t>(pRow) > pRecords.size())
        return nullptr;
    return &pRecords[static_cast<std::size_t>(pRow - 1)];
}
template <class T> const T* RecordAt(const std::vector<T>& pRecords, int pRow)
{
    return RecordAt(const_cast<std::vector<T>&>(pRecords), pRow);
}

// Asks <start> "<field>" ? with Yes as the default answer.
QString QuotedCaption(const QString& pStart, const std::string& pField)
{
    return pStart + QStringLiteral(" \"") + QString::fromStdString(pField) + QLatin1Char('"');
}

bool ConfirmRemove(QWidget* pParent, const QString& pStart, const std::string& pField)
{
    const QString lQuestion = QuotedCaption(pStart, pField) + QStringLiteral(" ?");
    return QMessageBox::question(pParent, QObject::tr("Confirm"), lQuestion,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

// A new record or a copy gets a UUID of its own; its flag is left as it is
// (false for a new record, the source's for a copy) until the editor stores
// the field.
template <class Record> void GiveNewUUID(Record& pRecord, const std::vector<Record>&)
{
    pRecord.UUID = GenerateUUID();
}

// A copied include proposes the index after the last one; its flag keeps the
// source's value.
void ProposeNextIndex(tyInclude& pInclude, const tyIncludes& pIncludes)
{
    pInclude.Index = static_cast<std::int32_t>(pIncludes.size()) + 1;
}

template <class Record> std::string NameOf(const Record& pRecord)
{
    return pRecord.Name;
}

} // namespace

// --- The descriptors ---------------------------------------------------------------------

const TfrmMain::TRepository<tyMessageServer> TfrmMain::cMessageServers{
    &tyLandscape::MessageServers,
    &TfrmMain::sgMessageServers,
    &TfrmMain::UpdateMessageServerRepository,
    &TfrmMain::EnableButtonsMessageServersRepository,
    [](TfrmMain& pWindow, tyMessageServer& pRecord) {
        // The pickers offer the included routers and LDAP entries too.
        const TIncludedRecords& lIncluded = pWindow.FIncludedRecords;
        return EditMessageServer(pRecord,
                                 PickerChoices(pWindow.FLandscape.Routers, lIncluded.Routers, lIncluded.RouterFiles),
                                 PickerChoices(pWindow.FLandscape.LDAPS, lIncluded.LDAPS, lIncluded.LdapFiles),
                                 &pWindow);
    },
    &GiveNewUUID<tyMessageServer>,
    &GiveNewUUID<tyMessageServer>,
    QT_TRANSLATE_NOOP("TfrmMain", "message server"),
    QT_TRANSLATE_NOOP("TfrmMain", "Remove message server"),
    &NameOf<tyMessageServer>,
    &DeleteMessageServersIndex,
};

const TfrmMain::TRepository<tyRouter> TfrmMain::cRouters{
    &tyLandscape::Routers,
    &TfrmMain::sgRouters,
    &TfrmMain::UpdateRouterRepository,
    &TfrmMain::EnableButtonsRouterRepository,
    [](TfrmMain& pWindow, tyRouter& pRecord) { return EditRouter(pRecord, &pWindow); },
    &GiveNewUUID<tyRouter>,
    &GiveNewUUID<tyRouter>,
    QT_TRANSLATE_NOOP("TfrmMain", "router"),
    QT_TRANSLATE_NOOP("TfrmMain", "Remove router"),
    &NameOf<tyRouter>,
    &DeleteRoutersIndex,
};

const TfrmMain::TRepository<tyLDAP> TfrmMain::cLDAPs{
    &tyLandscape::LDAPS,
    &TfrmMain::sgLdaps,
    &TfrmMain::UpdateLDAPRepository,
    &TfrmMain::EnableButtonsLDAPRepository,
    [](TfrmMain& pWindow, tyLDAP& pRecord) { return EditLDAP(pRecord, &pWindow); },
    &GiveNewUUID<tyLDAP>,
    &GiveNewUUID<tyLDAP>,
    QT_TRANSLATE_NOOP("TfrmMain", "LDAP"),
    QT_TRANSLATE_NOOP("TfrmMain", "Remove LDAP"),
    &NameOf<tyLDAP>,
    &DeleteLDAPsIndex,
};

const TfrmMain::TRepository<tyInclude> TfrmMain::cIncludes{
    &tyLandscape::Includes,
    &TfrmMain::sgIncludes,
    &TfrmMain::UpdateIncludeRepository,
    &TfrmMain::EnableButtonsIncludeRepository,
    [](TfrmMain& pWindow, tyInclude& pRecord) { return EditInclude(pRecord, &pWindow); },
    nullptr,
    &ProposeNextIndex,
    QT_TRANSLATE_NOOP("TfrmMain", "include"),
    QT_TRANSLATE_NOOP("TfrmMain", "Remove include"),
    // The index as decimal text, whether or not the file gave one.
    [](const tyInclude& pRecord) { return std::to_string(pRecord.Index); },
    &DeleteIncludesIndex,
};

const TfrmMain::TRepository<tyParameter> TfrmMain::cConfiguration{
    &tyLandscape::Configuration,
    &TfrmMain::sgConfiguration,
    &TfrmMain::UpdateConfigurationRepository,
    &TfrmMain::EnableButtonsConfigurationRepository,
    [](TfrmMain& pWindow, tyParameter& pRecord) { return EditParameter(pRecord, &pWindow); },
    nullptr,
    nullptr, // the configuration page has no copy
    QT_TRANSLATE_NOOP("TfrmMain", "parameter"),
    QT_TRANSLATE_NOOP("TfrmMain", "Remove parameter"),
    [](const tyParameter& pRecord) { return pRecord.Key; },
    &DeleteParametersIndex,
};

// --- The command bodies ------------------------------------------------------------------
// Every change is one step of the window's history (FUndo): the command
// builds the change and pushes it, the push makes it, and the window's
// answer to the history (MainUndo.cpp) refreshes the grid and chooses the
// row, the same way as when the step is undone or redone later.

// A working record with default values, stored only when the editor confirms.
template <class Record> void TfrmMain::InsertRecord(const TRepository<Record>& pRepository)
{
    Record lRecord;
    if (pRepository.PrepareInsert)
        pRepository.PrepareInsert(lRecord, FLandscape.*pRepository.Array);
    if (!pRepository.Edit(*this, lRecord))
        return;
    AppendRecord(pRepository, std::move(lRecord), tr("Insert"));
}

// The editor works on a copy; a confirmed edit that changed something
// becomes a step, which shows the same row as current again.
template <class Record> void TfrmMain::EditRecord(const TRepository<Record>& pRepository)
{
    const int lIndex = currentRecordIndex(this->*pRepository.Grid);
    const Record* lRecord = RecordAt(FLandscape.*pRepository.Array, lIndex + 1);
    if (!lRecord)
        return;
    Record lEdited = *lRecord;
    if (!pRepository.Edit(*this, lEdited))
        return;
    const QString lCaption = StepCaption(tr("Edit"), pRepository, lEdited);
    FUndo->pushRecordChange(lCaption, EditChange(static_cast<std::size_t>(lIndex), *lRecord, std::move(lEdited)));
}

// Removal after a Yes; the current row keeps its number as far as it still
// exists.
template <class Record> void TfrmMain::RemoveRecord(const TRepository<Record>& pRepository)
{
    const int lIndex = currentRecordIndex(this->*pRepository.Grid);
    const Record* lRecord = RecordAt(FLandscape.*pRepository.Array, lIndex + 1);
    if (!lRecord || !ConfirmRemove(this, tr(pRepository.RemoveQuestion), pRepository.RemoveField(*lRecord)))
        return;
    const QString lCaption = QuotedCaption(tr(pRepository.RemoveQuestion), pRepository.RemoveField(*lRecord));
    FUndo->pushRecordChange(lCaption, RemoveChange(static_cast<std::size_t>(lIndex), *lRecord));
}

// A working copy of the current record, every field and flag, stored as a
// new record only when the editor confirms. It was read from no element of
// the file, so its Origin is that of a new record.
template <class Record> void TfrmMain::CopyRecord(const TRepository<Record>& pRepository)
{
    const int lRow = currentRecordIndex(this->*pRepository.Grid) + 1;
    const std::vector<Record>& lOwn = FLandscape.*pRepository.Array;
    const Record* lSource = RecordAt(lOwn, lRow);
    // The rows after the file's own show the included records: a copy of
    // one becomes a record of this file.
    if (const std::vector<Record>* lIncluded = IncludedArray(lOwn); !lSource && lIncluded && lRow > 0)
        lSource = RecordAt(*lIncluded, lRow - static_cast<int>(lOwn.size()));
    if (!lSource)
        return;
    Record lRecord = *lSource;
    lRecord.Origin = -1;
    if (pRepository.PrepareCopy)
        pRepository.PrepareCopy(lRecord, FLandscape.*pRepository.Array);
    if (!pRepository.Edit(*this, lRecord))
        return;
    AppendRecord(pRepository, std::move(lRecord), tr("Copy"));
}

// Stores a confirmed new record at the end; its row becomes current.
template <class Record>
void TfrmMain::AppendRecord(const TRepository<Record>& pRepository, Record pRecord, const QString& pVerb)
{
    const QString lCaption = StepCaption(pVerb, pRepository, pRecord);
    const std::size_t lIndex = (FLandscape.*pRepository.Array).size();
    FUndo->pushRecordChange(lCaption, InsertChange(lIndex, std::move(pRecord)));
}

// "Edit router "R1"": the verb, the record kind and the field the remove
// question names.
template <class Record>
QString TfrmMain::StepCaption(const QString& pVerb, const TRepository<Record>& pRepository, const Record& pRecord)
{
    return QuotedCaption(pVerb + QLatin1Char(' ') + tr(pRepository.Noun), pRepository.RemoveField(pRecord));
}

// --- The handlers ----------------------------------------------------------------------------

void TfrmMain::bbtMessageServersInsertClick()
{
    InsertRecord(cMessageServers);
}
void TfrmMain::bbtMessageServersEditClick()
{
    EditRecord(cMessageServers);
}
void TfrmMain::bbtMessageServersRemoveClick()
{
    RemoveRecord(cMessageServers);
}
void TfrmMain::bbtMessageServersCopyClick()
{
    CopyRecord(cMessageServers);
}

void TfrmMain::bbtRoutersInsertClick()
{
    InsertRecord(cRouters);
}
void TfrmMain::bbtRoutersEditClick()
{
    EditRecord(cRouters);
}
void TfrmMain::bbtRoutersRemoveClick()
{
    RemoveRecord(cRouters);
}
void TfrmMain::bbtRoutersCopyClick()
{
    CopyRecord(cRouters);
}

void TfrmMain::bbtLdapsInsertClick()
{
    InsertRecord(cLDAPs);
}
void TfrmMain::bbtLdapsEditClick()
{
    EditRecord(cLDAPs);
}
void TfrmMain::bbtLdapsRemoveClick()
{
    RemoveRecord(cLDAPs);
}
void TfrmMain::bbtLdapsCopyClick()
{
    CopyRecord(cLDAPs);
}

void TfrmMain::bbtIncludeInsertClick()
{
    InsertRecord(cIncludes);
}
void TfrmMain::bbtIncludeEditClick()
{
    EditRecord(cIncludes);
}
void TfrmMain::bbtIncludeRemoveClick()
{
    RemoveRecord(cIncludes);
}
void TfrmMain::bbtIncludeCopyClick()
{
    CopyRecord(cIncludes);
}

void TfrmMain::bbtConfigurationInsertClick()
{
    InsertRecord(cConfiguration);
}
void TfrmMain::bbtConfigurationEditClick()
{
    EditRecord(cConfiguration);
}
void TfrmMain::bbtConfigurationRemoveClick()
{
    RemoveRecord(cConfiguration);
}

