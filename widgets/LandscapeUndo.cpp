/*
 * Keeps a landscape's change history on a QUndoStack owned by TLandscapeUndo. Record changes lose
 * their no-op edits, are checked against the landscape and become a TRecordChangesCommand; header
 * changes become a THeaderCommand, merged per field. QUndoStack::push runs redo at once, so each
 * command makes its change and then calls back into TLandscapeUndo, which emits recordsChanged or
 * headerChanged. pushCombined wraps record changes and tree steps in one macro.
 */
#include "widgets/LandscapeUndo.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoStack>

#include "model/compare/RecordCompare.h"

#include <algorithm>

namespace {

// An edit that leaves every field and flag as it was (OK without a change).
bool ChangesNothing(const tyRecordChange& pChange)
{
    // A change missing either side, or one whose two sides hold different record kinds, always
    // counts as a change.
    if (!pChange.Old || !pChange.New || pChange.Old->index() != pChange.New->index())
        return false;
    return std::visit(
        [&](const auto& pOld) {
            using Rec = std::decay_t<decltype(pOld)>;
            // std::get cannot fail here: both variants were checked to hold the same alternative.
            return SameRecord(pOld, std::get<Rec>(*pChange.New));
        },
        *pChange.Old);
}

// A list of record changes as one step.
class TRecordChangesCommand : public QUndoCommand {
  public:
    TRecordChangesCommand(TLandscapeUndo& pUndo, const QString& pCaption, std::vector<tyRecordChange> pChanges)
        : QUndoCommand(pCaption), FUndo(pUndo), FChanges(std::move(pChanges))
    {
    }

    void redo() override { run(true); }
    void undo() override { run(false); }

  private:
    void run(bool pForward)
    {
        ApplyRecordChanges(FUndo.landscape(), FChanges, pForward);
        announce(pForward);
        // push calls redo first, so the first announce gets false; every later undo or redo passes
        // true.
        FReplay = true;
    }

    // Each repository once, with the record changed last in the direction
    // the step ran.
    void announce(bool pForward)
    {
        std::vector<tyRepository> lDone;
        auto lTell = [&](const tyRecordChange& pChange) {
            if (std::find(lDone.begin(), lDone.end(), pChange.Repository) != lDone.end())
                return;
            lDone.push_back(pChange.Repository);
            FUndo.announceRecords(pChange.Repository, static_cast<qsizetype>(pChange.Index), FReplay);
        };
        // Forward, the list is walked from its end so each repository is announced with the change
        // made last; backward, from its start, since undo takes the first change back last. For
        // Routers 5, Servers 3, Routers 7: redo announces Routers 7 and Servers 3, undo Routers 5
        // and Servers 3.
        if (pForward)
            std::for_each(FChanges.rbegin(), FChanges.rend(), lTell);
        else
            std::for_each(FChanges.begin(), FChanges.end(), lTell);
    }

    TLandscapeUndo& FUndo;
    std::vector<tyRecordChange> FChanges;
    bool FReplay = false;
};

// The header fields as they were and became.
class THeaderCommand : public QUndoCommand {
  public:
    // FOld is read before push runs redo, so it is the header as it was.
    THeaderCommand(TLandscapeUndo& pUndo, const QString& pCaption, int pField, tyHeader pNew)
        : QUndoCommand(pCaption), FUndo(pUndo), FField(pField), FOld(HeaderOf(pUndo.landscape())),
          FNew(std::move(pNew))
    {
    }

    void redo() override { run(FNew); }
    void undo() override { run(FOld); }
    // QUndoStack merges only consecutive commands with the same id, so steps on different fields
    // stay apart.
    int id() const override { return 1000 + FField; }
    // Typing into one field makes one step; a step that ends where it began
    // goes away.
    bool mergeWith(const QUndoCommand* pOther) override
    {
        const auto* lOther = static_cast<const THeaderCommand*>(pOther);
        FNew = lOther->FNew;
        // Typing a character and deleting it leaves FNew equal to FOld; the stack then drops the
        // obsolete step.
        setObsolete(FNew == FOld);
        return true;
    }

  private:
    void run(const tyHeader& pHeader)
    {
        SetHeader(FUndo.landscape(), pHeader);
        FUndo.announceHeader(FReplay);
        FReplay = true;
    }

    TLandscapeUndo& FUndo;
    int FField;
    tyHeader FOld;
    tyHeader FNew;
    bool FReplay = false;
};

} // namespace

TLandscapeUndo::TLandscapeUndo(tyLandscape& pLandscape, QObject* parent)
    : QObject(parent), FLandscape(pLandscape), FStack(new QUndoStack(this))
{
    FStack->setObjectName(QStringLiteral("undoStack"));
}

void TLandscapeUndo::pushRecordChanges(const QString& pCaption, std::vector<tyRecordChange> pChanges)
{
    std::erase_if(pChanges, ChangesNothing);
    if (pChanges.empty())
        return;
    // The check runs before push, so a list it rejects by raising leaves the stack as it was.
    CheckRecordChanges(FLandscape, pChanges);
    FStack->push(new TRecordChangesCommand(*this, pCaption, std::move(pChanges)));
}

void TLandscapeUndo::pushRecordChange(const QString& pCaption, tyRecordChange pChange)
{
    std::vector<tyRecordChange> lChanges;
    lChanges.push_back(std::move(pChange));
    pushRecordChanges(pCaption, std::move(lChanges));
}

void TLandscapeUndo::pushHeaderChange(const QString& pCaption, int pField, const tyHeader& pNew)
{
    // An unchanged header makes no step.
    if (pNew == HeaderOf(FLandscape))
        return;
    FStack->push(new THeaderCommand(*this, pCaption, pField, pNew));
}

void TLandscapeUndo::push(QUndoCommand* pCommand) { FStack->push(pCommand); }

void TLandscapeUndo::pushCombined(const QString& pCaption, std::vector<tyRecordChange> pChanges, bool pHasTreeSteps,
                                  const std::function<void()>& pTreeSteps)
{
    std::erase_if(pChanges, ChangesNothing);
    // Without tree steps no macro is opened; pushRecordChanges does the rest.
    if (!pHasTreeSteps) {
        pushRecordChanges(pCaption, std::move(pChanges));
        return;
    }
    // Checked before beginMacro, so a rejected list raises with no macro open.
    if (!pChanges.empty())
        CheckRecordChanges(FLandscape, pChanges);
    FStack->beginMacro(pCaption);
    try {
        // An empty list pushes nothing here, so the macro may hold only tree steps.
        pushRecordChanges(pCaption, std::move(pChanges));
        pTreeSteps();
    } catch (...) {
        // The half-made step is closed and taken back; it stays only as a
        // redo that nothing reaches once the next step is pushed.
        FStack->endMacro();
        FStack->undo();
        throw;
    }
    FStack->endMacro();
}

QAction* TLandscapeUndo::createUndoAction(QObject* pParent) const
{
    QAction* lAction = FStack->createUndoAction(pParent, tr("Undo"));
    lAction->setObjectName(QStringLiteral("actUndo"));
    lAction->setShortcuts(QKeySequence::Undo);
    return lAction;
}

QAction* TLandscapeUndo::createRedoAction(QObject* pParent) const
{
    QAction* lAction = FStack->createRedoAction(pParent, tr("Redo"));
    lAction->setObjectName(QStringLiteral("actRedo"));
    // Redo gets both Ctrl+Shift+Z and Ctrl+Y.
    lAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    return lAction;
}

void TLandscapeUndo::clear() { FStack->clear(); }

void TLandscapeUndo::markClean() { FStack->setClean(); }

void TLandscapeUndo::announceRecords(tyRepository pRepository, qsizetype pIndex, bool pReplay)
{
    emit recordsChanged(pRepository, pIndex, pReplay);
}

void TLandscapeUndo::announceHeader(bool pReplay) { emit headerChanged(pReplay); }
