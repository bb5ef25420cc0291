// The one history of changes of a landscape, shared by every window that
// changes it, so that Undo and Redo go back and forth through all changes in
// the order they were made. Each step keeps only what it changed (records as
// they were and as they became, a header as it was and became), never a copy
// of the landscape.
//
// Making a change: build the change, push it here. The step is made by the
// push itself (QUndoCommand::redo), so a change is made exactly as it is
// later redone. After every make, undo and redo the landscape reports what
// changed (recordsChanged, headerChanged, or the step's own notice for steps
// from other layers), and the windows showing it refresh that part.
//
// Multi-record steps (an import that adds records and changes others, taking
// records from another file, a command of the services window):
//
//     std::vector<tyRecordChange> lChanges;
//     lChanges.push_back(InsertChange(lLandscape.Routers.size(), lNewRouter));
//     lChanges.push_back(EditChange(3, lOldServer, lNewServer));
//     lUndo->pushRecordChanges(tr("Import 12 records"), std::move(lChanges));
//
// The list is made in its order and taken back in reverse order, as one step
// named by the caption ("Undo Import 12 records"). Each index is read in the
// state the changes before it left, so inserts at the end of one repository
// take consecutive indexes. The list is checked against the landscape before
// anything changes: a change that does not fit (an index past the end, a
// record of another kind) raises tyChangeError and pushes nothing.
#pragma once

#include "model/RecordChange.h"

#include <QObject>
#include <QUndoCommand>

#include <functional>

#include <vector>

class QAction;
class QUndoStack;

class TLandscapeUndo : public QObject {
    Q_OBJECT
  public:
    TLandscapeUndo(tyLandscape& pLandscape, QObject* parent = nullptr);

    tyLandscape& landscape() const { return FLandscape; }
    QUndoStack* stack() const { return FStack; }

    // One step of record changes; see the note at the top. Edits that change
    // no field are left out; a list left empty pushes nothing.
    void pushRecordChanges(const QString& pCaption, std::vector<tyRecordChange> pChanges);
    void pushRecordChange(const QString& pCaption, tyRecordChange pChange);
    // The header fields become pNew. Steps on the same field (pField names
    // it) follow each other into one step while the user types.
    void pushHeaderChange(const QString& pCaption, int pField, const tyHeader& pNew);
    // A step of another layer (the workspace trees); it tells its own views.
    void push(QUndoCommand* pCommand);
    // Record changes (edits that change nothing left out) and then the steps
    // pTreeSteps pushes, as one step named pCaption; nothing when neither
    // changes anything. When a part raises, the parts made are taken back,
    // the history is as before, and the error goes on to the caller.
    void pushCombined(const QString& pCaption, std::vector<tyRecordChange> pChanges, bool pHasTreeSteps,
                      const std::function<void()>& pTreeSteps);

    // "Undo <what>" / "Redo <what>" actions with the usual keys.
    QAction* createUndoAction(QObject* pParent) const;
    QAction* createRedoAction(QObject* pParent) const;

    // The landscape was replaced or saved: no step leads back from here
    // (clear), or this is the state as saved (markClean).
    void clear();
    void markClean();

    // Raised by the steps after each make, undo and redo.
    void announceRecords(tyRepository pRepository, qsizetype pIndex, bool pReplay);
    void announceHeader(bool pReplay);

  signals:
    // The records of pRepository changed; pIndex is the record the step
    // changed last (for a removal, where it was). pReplay: by Undo or Redo
    // rather than by the command that made the step.
    void recordsChanged(tyRepository pRepository, qsizetype pIndex, bool pReplay);
    void headerChanged(bool pReplay);

  private:
    tyLandscape& FLandscape;
    QUndoStack* FStack;
};
