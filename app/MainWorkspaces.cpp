// The "Workspaces && Services" page of the main window: the file's workspace
// trees, their filter and their commands. Until the first load the tree
// shows the window's sample and the commands are off; from then on it shows
// FLandscape's trees through FWorkspaceFilter. Every command edits through
// FWorkspaceModel, leaves the node it made or changed current and visible,
// and reports the change with LandscapeChanged().
#include "widgets/Guarded.h"
#include "app/uMain.h"

#include "app/ServicePicker.h"
#include "app/WorkspaceFilter.h"
#include "widgets/TypingPause.h"
#include "app/WorkspaceTreeModel.h"
#include "app/WorkspaceTreeView.h"
#include "app/WorkspaceSteps.h"
#include "model/uTools.h"
#include "widgets/LandscapeUndo.h"
#include "services/uServices.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace {

QString KindWord(tyTreeKind pKind)
{
    switch (pKind) {
    case tyTreeKind::Workspace:
        return QObject::tr("workspace");
    case tyTreeKind::Folder:
        return QObject::tr("folder");
    default:
        return QObject::tr("item");
    }
}

bool IsContainer(tyTreeKind pKind)
{
    return pKind == tyTreeKind::Workspace || pKind == tyTreeKind::Folder;
}

// A new workspace, folder or item record with a UUID of its own.
template <class Rec> Rec NewTreeRecord()
{
    Rec lRecord;
    lRecord.UUID = GenerateUUID();
    lRecord.hasUUID = !lRecord.UUID.empty();
    return lRecord;
}

template <class Rec> Rec NamedTreeRecord(const QString& pName)
{
    Rec lRecord = NewTreeRecord<Rec>();
    lRecord.Name = pName.toStdString();
    lRecord.hasName = true;
    return lRecord;
}

QString Quoted(const QString& pVerb, const QString& pName)
{
    return pVerb + QStringLiteral(" \"") + pName + QLatin1Char('"');
}

} // namespace

void TfrmMain::connectWorkspaceEvents()
{
    FWorkspaceModel = new TWorkspaceTreeModel(this);
    FWorkspaceFilter = new TWorkspaceFilterModel(this);
    FWorkspaceFilter->setSourceModel(FWorkspaceModel);
    connectGuarded(bbtWorkspace_NewWorkplace, &QPushButton::clicked, this, &TfrmMain::bbtWorkspace_NewWorkplaceClick);
    connectGuarded(bbtWorkspace_NewFolder, &QPushButton::clicked, this, &TfrmMain::bbtWorkspace_NewFolderClick);
    connectGuarded(bbtWorkspace_NewEntry, &QPushButton::clicked, this, &TfrmMain::bbtWorkspace_NewEntryClick);
    connectGuarded(bbtWorkspace_Rename, &QPushButton::clicked, this, &TfrmMain::bbtWorkspace_RenameClick);
    connectGuarded(bbtWorkspace_Delete, &QPushButton::clicked, this, &TfrmMain::bbtWorkspace_DeleteClick);
    // On a large tree the filter waits for a pause in the typing.
    FWorkspaceFilterPause = new TTypingPause(this, [this] { edtWorkspacesFilterChange(); });
    connectGuarded(edtWorkspacesFilter, &QLineEdit::textChanged, this,
                   [this] { FWorkspaceFilterPause->changed(); });
    connectGuarded(tvWorkspaces, &QTreeView::doubleClicked, this, &TfrmMain::tvWorkspacesDblClick);
    connectGuarded(FWorkspaceModel, &TWorkspaceTreeModel::nodeMoved, this, &TfrmMain::workspaceNodeMoved);
    // A drop is a step of the history like every command.
    FWorkspaceModel->setDropMover([this](const QModelIndex& pNode, const QModelIndex& pTarget) {
        FLastTreeNode = QPersistentModelIndex();
        const QString lCaption = Quoted(tr("Move %1").arg(KindWord(FWorkspaceModel->kindOf(pNode))),
                                        FWorkspaceModel->nameOf(pNode));
        FUndo->push(new TTreeMoveStep(*FWorkspaceModel, treeStepShown(), lCaption, pNode, pTarget));
        return QModelIndex(FLastTreeNode);
    });
    EnableButtonsWorkspaces();
}

void TfrmMain::detachWorkspaceTree()
{
    FWorkspaceModel->setLandscape(nullptr);
}

// --- Showing ------------------------------------------------------------------------------------

void TfrmMain::UpdateWorkspaces()
{
    if (tvWorkspaces->model() != FWorkspaceFilter) {
        // The sample's model and selection model belong to the tree.
        QAbstractItemModel* lSample = tvWorkspaces->model();
        QItemSelectionModel* lSampleSelection = tvWorkspaces->selectionModel();
        tvWorkspaces->setModel(FWorkspaceFilter);
        delete lSampleSelection;
        delete lSample;
        connectGuarded(tvWorkspaces->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &TfrmMain::tvWorkspacesClick);
    }
    FWorkspaceModel->setLandscape(&FLandscape);
    if (FWorkspaceFilter->filterText().isEmpty())
        ExpandAsInFile(tvWorkspaces, *FWorkspaceModel, *FWorkspaceFilter);
    else
        tvWorkspaces->expandAll();
    EnableButtonsWorkspaces();
}

void TfrmMain::EnableButtonsWorkspaces()
{
    const bool lLoaded = tvWorkspaces->model() == FWorkspaceFilter;
    const tyTreeKind lKind = FWorkspaceModel->kindOf(currentWorkspaceNode());
    edtWorkspacesFilter->setEnabled(lLoaded);
    bbtWorkspace_NewWorkplace->setEnabled(lLoaded);
    bbtWorkspace_NewFolder->setEnabled(IsContainer(lKind));
    bbtWorkspace_NewEntry->setEnabled(IsContainer(lKind));
    bbtWorkspace_Rename->setEnabled(IsContainer(lKind));
    bbtWorkspace_Delete->setEnabled(lKind != tyTreeKind::None);
}

void TfrmMain::tvWorkspacesClick()
{
    EnableButtonsWorkspaces();
}

QModelIndex TfrmMain::currentWorkspaceNode() const
{
    if (tvWorkspaces->model() != FWorkspaceFilter)
        return {};
    return FWorkspaceFilter->mapToSource(tvWorkspaces->currentIndex());
}

void TfrmMain::selectWorkspaceNode(const QModelIndex& pIndex)
{
    QModelIndex lShown = FWorkspaceFilter->mapFromSource(pIndex);
    if (pIndex.isValid() && !lShown.isValid()) {
        edtWorkspacesFilter->clear();
        FWorkspaceFilterPause->flush();
        lShown = FWorkspaceFilter->mapFromSource(pIndex);
    }
    tvWorkspaces->setCurrentIndex(lShown);
    if (lShown.isValid())
        tvWorkspaces->scrollTo(lShown);
    EnableButtonsWorkspaces();
}

// A filter opens every folder so that each kept item shows; clearing it goes
// back to the folders the file opens. A longer text only hides items: the
// folders still shown are open already, and opening every folder again
// would lay out the whole tree once more.
void TfrmMain::edtWorkspacesFilterChange()
{
    if (tvWorkspaces->model() != FWorkspaceFilter)
        return;
    const QModelIndex lCurrent = currentWorkspaceNode();
    const QString lBefore = FWorkspaceFilter->filterText();
    FWorkspaceFilter->setFilterText(edtWorkspacesFilter->text());
    const QString& lText = FWorkspaceFilter->filterText();
    if (lText.isEmpty()) {
        tvWorkspaces->collapseAll();
        ExpandAsInFile(tvWorkspaces, *FWorkspaceModel, *FWorkspaceFilter);
    } else if (lBefore.isEmpty() || !lText.contains(lBefore, Qt::CaseInsensitive)) {
        tvWorkspaces->expandAll();
    }
    if (const QModelIndex lShown = FWorkspaceFilter->mapFromSource(lCurrent); lShown.isValid())
        tvWorkspaces->scrollTo(lShown);
    EnableButtonsWorkspaces();
}

// Double-clicking an item opens the services window on the item's service;
// one whose service is in no file read opens it on all services.
void TfrmMain::tvWorkspacesDblClick(const QModelIndex& pIndex)
{
    if (tvWorkspaces->model() != FWorkspaceFilter)
        return;
    const QModelIndex lNode = FWorkspaceFilter->mapToSource(pIndex);
    if (FWorkspaceModel->kindOf(lNode) != tyTreeKind::Item)
        return;
    const tyService* lService = FWorkspaceModel->serviceAt(lNode);
    // A copy: the window may change the services.
    const std::string lServiceUUID = lService ? lService->UUID : std::string();
    const tyLandscape lIncluded = IncludedPickerLandscape(FIncludedRecords);
    if (ManageServices(FLandscape, this, lServiceUUID, IncludedOrNone(lIncluded), FUndo,
                       &FIncludedRecords.Services)) {
        FWorkspaceModel->servicesChanged();
        LandscapeChanged();
    }
}

// --- Commands -----------------------------------------------------------------------------------

bool TfrmMain::askNodeName(const QString& pTitle, QString& pName)
{
    bool lOk = false;
    const QString lName = QInputDialog::getText(this, pTitle, tr("Name"), QLineEdit::Normal, pName, &lOk).trimmed();
    if (!lOk || lName.isEmpty())
        return false;
    pName = lName;
    return true;
}

// Each command is one step of the history; the step makes the change and
// shows its node (treeStepShown), also when it is undone or redone.
std::function<void(const QModelIndex&, bool, bool)> TfrmMain::treeStepShown()
{
    return [this](const QModelIndex& pNode, bool pReplay, bool pKeepFilter) {
        FLastTreeNode = pNode;
        if (pReplay)
            PageControl->setCurrentWidget(tshWorkspaces);
        QModelIndex lShown = pNode;
        while (pKeepFilter && lShown.isValid() && !FWorkspaceFilter->mapFromSource(lShown).isValid())
            lShown = lShown.parent();
        selectWorkspaceNode(lShown);
        LandscapeChanged();
    };
}

void TfrmMain::bbtWorkspace_NewWorkplaceClick()
{
    QString lName;
    if (tvWorkspaces->model() != FWorkspaceFilter || !askNodeName(tr("New Workplace"), lName))
        return;
    FUndo->push(new TTreePlaceStep(*FWorkspaceModel, treeStepShown(), Quoted(tr("New Workplace"), lName), {},
                                   FWorkspaceModel->rowCount(), NamedTreeRecord<tyWorkspace>(lName), true));
}

void TfrmMain::bbtWorkspace_NewFolderClick()
{
    const QModelIndex lParent = currentWorkspaceNode();
    QString lName;
    if (!IsContainer(FWorkspaceModel->kindOf(lParent)) || !askNodeName(tr("New Folder"), lName))
        return;
    // After the parent's last folder.
    int lRow = 0;
    while (lRow < FWorkspaceModel->rowCount(lParent) &&
           FWorkspaceModel->kindOf(FWorkspaceModel->index(lRow, 0, lParent)) == tyTreeKind::Folder)
        ++lRow;
    FUndo->push(new TTreePlaceStep(*FWorkspaceModel, treeStepShown(), Quoted(tr("New Folder"), lName), lParent,
                                   lRow, NamedTreeRecord<tyNode>(lName), true));
}

void TfrmMain::bbtWorkspace_NewEntryClick()
{
    const QModelIndex lParent = currentWorkspaceNode();
    if (!IsContainer(FWorkspaceModel->kindOf(lParent)))
        return;
    const std::optional<std::string> lServiceID = PickService(FLandscape.Services, this, &FIncludedRecords.Services);
    if (!lServiceID)
        return;
    tyItem lItem = NewTreeRecord<tyItem>();
    lItem.ServiceID = *lServiceID;
    lItem.hasServiceID = true;
    const int lRow = FWorkspaceModel->rowCount(lParent);
    FUndo->push(new TTreePlaceStep(*FWorkspaceModel, treeStepShown(), tr("New Entry"), lParent, lRow,
                                   std::move(lItem), true));
}

void TfrmMain::bbtWorkspace_RenameClick()
{
    const QModelIndex lNode = currentWorkspaceNode();
    const QString lOld = FWorkspaceModel->nameOf(lNode);
    QString lName = lOld;
    if (!IsContainer(FWorkspaceModel->kindOf(lNode)) || !askNodeName(tr("Rename"), lName))
        return;
    const bool lHadName = FWorkspaceModel->hasName(lNode);
    if (lHadName && lName == lOld)
        return;
    FUndo->push(new TTreeRenameStep(*FWorkspaceModel, treeStepShown(), Quoted(tr("Rename"), lOld), lNode,
                                    lOld.toStdString(), lHadName, lName.toStdString()));
}

// After the node is gone its next sibling becomes current, else the one
// before it, else its parent; under a filter, the nearest node still shown.
void TfrmMain::bbtWorkspace_DeleteClick()
{
    const QModelIndex lNode = currentWorkspaceNode();
    const tyTreeKind lKind = FWorkspaceModel->kindOf(lNode);
    if (lKind == tyTreeKind::None)
        return;
    const QString lQuestion =
        tr("Delete %1 \"%2\" ?").arg(KindWord(lKind), FWorkspaceModel->nameOf(lNode));
    if (QMessageBox::question(this, tr("Confirm"), lQuestion, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    const QString lCaption = Quoted(tr("Delete %1").arg(KindWord(lKind)), FWorkspaceModel->nameOf(lNode));
    FUndo->push(new TTreePlaceStep(*FWorkspaceModel, treeStepShown(), lCaption, lNode.parent(), lNode.row(),
                                   tyItem(), false));
}

// A drop made its step already (see the drop mover above).
void TfrmMain::workspaceNodeMoved(const QModelIndex& /*pIndex*/) {}
