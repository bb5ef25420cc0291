// The commands of the services window: insert, edit, remove and copy of
// services through the service editor, the rule that enables their buttons,
// and the "Show UUID" box. Grid row R (the header being row 0) shows the
// service FRowServices[R - 1]; a command on a row that shows no service does
// nothing. The rows after those show services of included files: Copy makes
// an own copy of one, Edit and Remove are off there.
//
// A command refreshes only what it changed: an edited service's row is
// rewritten in place and a new service's row appended, so that confirming a
// dialog on a landscape of 100,000 services does not refill the grid. A
// service the filter would hide is shown under its own type instead, so the
// row the user worked on is always there and current.
#include "widgets/Guarded.h"
#include "services/uServices.h"

#include "widgets/LandscapeUndo.h"
#include <QUndoStack>
#include "widgets/StringGrid.h"
#include "editors/uService.h"
#include "model/verify/ServiceReferences.h"
#include "model/uTools.h"
#include "services/ServiceColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstring>

namespace {

int UUIDColumn()
{
    static const int column = [] {
        const auto& columns = ServiceColumns();
        for (int col = 0; col < kServiceColumnCount; ++col)
            if (std::strcmp(columns[std::size_t(col)].Key, "uuid") == 0)
                return col;
        return -1;
    }();
    return column;
}

QString Counted(std::size_t pCount, const QString& pOne, const QString& pMany)
{
    return QString::number(pCount) + QLatin1Char(' ') + (pCount == 1 ? pOne : pMany);
}

// " (2 workspace items and 1 other service refer to it)", or nothing when
// nothing refers to the service.
QString ReferencesNote(const tyServiceReferences& pReferences)
{
    QStringList parts;
    if (pReferences.Items > 0)
        parts << Counted(pReferences.Items, QObject::tr("workspace item"), QObject::tr("workspace items"));
    if (pReferences.Services > 0)
        parts << Counted(pReferences.Services, QObject::tr("other service"), QObject::tr("other services"));
    if (parts.isEmpty())
        return {};
    const bool one = pReferences.Items + pReferences.Services == 1;
    return QStringLiteral(" (") + parts.join(QObject::tr(" and ")) +
           (one ? QObject::tr(" refers to it") : QObject::tr(" refer to it")) + QLatin1Char(')');
}

// Asks Remove service "<name>" ? with what refers to it, Yes as the default.
bool ConfirmRemove(QWidget* pParent, const tyService& pService, const tyServiceReferences& pReferences)
{
    const QString question = QObject::tr("Remove service") + QStringLiteral(" \"") +
                             QString::fromStdString(pService.Name) + QLatin1Char('"') + ReferencesNote(pReferences) +
                             QStringLiteral(" ?");
    return QMessageBox::question(pParent, QObject::tr("Confirm"), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

// "Edit service "PRD"": what a step of the history did.
QString StepCaption(const QString& pVerb, const tyService& pService)
{
    return pVerb + QStringLiteral(" \"") + QString::fromStdString(pService.Name) + QLatin1Char('"');
}

} // namespace

void TfrmServices::connectCommands()
{
    connectGuarded(bbtServicessInsert, &QPushButton::clicked, this, &TfrmServices::bbtServicessInsertClick);
    connectGuarded(bbtServicessEdit, &QPushButton::clicked, this, &TfrmServices::bbtServicessEditClick);
    connectGuarded(bbtServicessRemove, &QPushButton::clicked, this, &TfrmServices::bbtServicessRemoveClick);
    connectGuarded(bbtServicessCopy, &QPushButton::clicked, this, &TfrmServices::bbtServicessCopyClick);
    connectGuarded(chkShowServicesUUID, &QCheckBox::toggled, this, &TfrmServices::chkShowServicesUUIDClick);
    connectGuarded(bbtServicesExport, &QPushButton::clicked, this, &TfrmServices::bbtServicesExportClick);
    connectGuarded(bbtServicesImport, &QPushButton::clicked, this, &TfrmServices::bbtServicesImportClick);
    connectGuarded(sgServices, &TStringGrid::dblClick, this, &TfrmServices::sgServicesDblClick);
    connectGuarded(sgServices->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmServices::EnableButtonsServices);
}

std::optional<std::size_t> TfrmServices::serviceAt(int pRow) const
{
    if (sgServices->fixedRows() == 0 || pRow < 1 || std::size_t(pRow) > FRowServices.size())
        return std::nullopt;
    return FRowServices[std::size_t(pRow - 1)];
}

const std::pair<const tyService*, QString>* TfrmServices::includedServiceAt(int pRow) const
{
    if (!FIncludedServices || sgServices->fixedRows() == 0 || pRow <= int(FRowServices.size()))
        return nullptr;
    const std::size_t at = std::size_t(pRow) - FRowServices.size() - 1;
    return at < FRowIncluded.size() ? &(*FIncludedServices)[FRowIncluded[at]] : nullptr;
}

const tyService* TfrmServices::shownServiceAt(int pRow) const
{
    if (const std::optional<std::size_t> index = serviceAt(pRow))
        return &FLandscape.Services[*index];
    const auto* included = includedServiceAt(pRow);
    return included ? included->first : nullptr;
}

// Insert is always possible; Copy needs a service row, Edit and Remove a
// row of the landscape's own.
void TfrmServices::EnableButtonsServices()
{
    bbtServicessInsert->setEnabled(true);
    const bool onOwn = serviceAt(sgServices->row()).has_value();
    bbtServicessEdit->setEnabled(onOwn);
    bbtServicessRemove->setEnabled(onOwn);
    bbtServicessCopy->setEnabled(onOwn || includedServiceAt(sgServices->row()));
}

// --- Commands ------------------------------------------------------------------------------

void TfrmServices::bbtServicessInsertClick()
{
    tyService service;
    service.UUID = GenerateUUID();
    // The dialog opens on the type the window lists; "*ALL*" is no type's
    // text and gives SAP GUI, the type most services have.
    service.ServiceType = StrToServiceType(currentServiceType().toStdString());
    service.hasServiceType = true;
    if (!EditService(service, PickerLandscape(), this))
        return;
    addService(std::move(service), tr("Insert service"));
}

void TfrmServices::bbtServicessEditClick()
{
    const int row = sgServices->row();
    const std::optional<std::size_t> index = serviceAt(row);
    if (!index)
        return;
    // The editor works on a copy; the landscape changes only on OK.
    tyService service = FLandscape.Services[*index];
    if (!EditService(service, PickerLandscape(), this))
        return;
    const QString caption = StepCaption(tr("Edit service"), service);
    FUndo->pushRecordChange(caption, EditChange(*index, FLandscape.Services[*index], std::move(service)));
    FChanged = true;
    showService(*index, row);
}

void TfrmServices::bbtServicessRemoveClick()
{
    const int row = sgServices->row();
    const std::optional<std::size_t> index = serviceAt(row);
    if (!index ||
        !ConfirmRemove(this, FLandscape.Services[*index], CountServiceReferences(FLandscape, *index)))
        return;
    const QString caption = StepCaption(tr("Remove service"), FLandscape.Services[*index]);
    FUndo->pushRecordChange(caption, RemoveChange(*index, FLandscape.Services[*index]));
    FChanged = true;
    ShowServices(currentServiceType());
    // The row that took the removed one's place, or the new last row.
    if (!FRowServices.empty())
        sgServices->setRow(std::min(row, int(FRowServices.size())));
    EnableButtonsServices();
}

void TfrmServices::bbtServicessCopyClick()
{
    const tyService* source = shownServiceAt(sgServices->row());
    if (!source)
        return;
    tyService service = *source;
    service.UUID = GenerateUUID(); // the flag keeps the source's value
    service.Origin = -1;           // a new record, not the element it was copied from
    if (!EditService(service, PickerLandscape(), this))
        return;
    addService(std::move(service), tr("Copy service"));
}

void TfrmServices::sgServicesDblClick()
{
    EnableButtonsServices();
    if (bbtServicessEdit->isEnabled())
        bbtServicessEdit->click();
}

// --- Showing what a command changed --------------------------------------------------------

// Appends the service to the landscape and its row to the grid; the new row
// becomes current.
void TfrmServices::addService(tyService pService, const QString& pVerb)
{
    const QString caption = StepCaption(pVerb, pService);
    FUndo->pushRecordChange(caption, InsertChange(FLandscape.Services.size(), std::move(pService)));
    FChanged = true;
    const std::size_t index = FLandscape.Services.size() - 1;
    if (!matchesFilter(FLandscape.Services[index])) {
        showServiceUnderItsType(index);
        return;
    }
    int newRow = 0;
    if (FRowServices.empty() || !FRowIncluded.empty()) {
        // The grid held only its header row, or the new row goes before the
        // included ones: a full fill.
        ShowServices(currentServiceType());
        newRow = int(FRowServices.size());
    } else {
        const int row = sgServices->rowCount();
        newRow = row;
        std::string buffer;
        sgServices->beginUpdate();
        sgServices->setRowCount(row + 1);
        FRowServices.push_back(index);
        writeServiceRow(row, FLandscape.Services[index], buffer);
        sgServices->endUpdate();
        widenColumnsFor(row);
    }
    revealRow(newRow);
    sgServices->setRow(newRow);
    showCount();
    EnableButtonsServices();
}

// Rewrites the row of a changed service and keeps it current.
void TfrmServices::showService(std::size_t pIndex, int pRow)
{
    if (!matchesFilter(FLandscape.Services[pIndex])) {
        showServiceUnderItsType(pIndex);
        return;
    }
    std::string buffer;
    writeServiceRow(pRow, FLandscape.Services[pIndex], buffer);
    widenColumnsFor(pRow);
    revealRow(pRow);
    sgServices->setRow(pRow);
    EnableButtonsServices();
}

// Chooses the service's own type in the filter and makes its row current.
void TfrmServices::showServiceUnderItsType(std::size_t pIndex)
{
    showType(FLandscape.Services[pIndex].ServiceType);
    const auto found = std::lower_bound(FRowServices.begin(), FRowServices.end(), pIndex);
    if (found != FRowServices.end() && *found == pIndex) {
        const int row = int(found - FRowServices.begin()) + 1;
        revealRow(row);
        sgServices->setRow(row);
    }
    EnableButtonsServices();
}

void TfrmServices::showType(tyServiceType pType)
{
    const QString type = QString::fromStdString(ServiceTypeToStr(pType));
    cbxServiceType->blockSignals(true);
    cbxServiceType->setCurrentIndex(cbxServiceType->findText(type));
    cbxServiceType->blockSignals(false);
    ShowServices(currentServiceType());
}

bool TfrmServices::SelectService(const std::string& pUUID)
{
    if (pUUID.empty())
        return false;
    const auto found = std::find_if(FLandscape.Services.begin(), FLandscape.Services.end(),
                                    [&](const tyService& service) { return service.UUID == pUUID; });
    if (found == FLandscape.Services.end())
        return selectIncludedService(pUUID);
    showServiceUnderItsType(std::size_t(found - FLandscape.Services.begin()));
    return true;
}

// The landscape's own services come first: an included service with the
// same UUID is chosen only when none of them has it.
bool TfrmServices::selectIncludedService(const std::string& pUUID)
{
    if (!FIncludedServices)
        return false;
    const auto found = std::find_if(FIncludedServices->begin(), FIncludedServices->end(),
                                    [&](const auto& included) { return included.first->UUID == pUUID; });
    if (found == FIncludedServices->end())
        return false;
    const std::size_t index = std::size_t(found - FIncludedServices->begin());
    showType(found->first->ServiceType);
    const auto shown = std::lower_bound(FRowIncluded.begin(), FRowIncluded.end(), index);
    if (shown != FRowIncluded.end() && *shown == index) {
        const int row = int(FRowServices.size() + std::size_t(shown - FRowIncluded.begin())) + 1;
        revealRow(row);
        sgServices->setRow(row);
    }
    EnableButtonsServices();
    return true;
}

// A row's new texts widen the columns they do not fit; columns never narrow
// here, which only a full refresh measuring every row could tell.
void TfrmServices::widenColumnsFor(int pRow)
{
    const QFontMetrics metrics(font());
    const bool uuidShown = chkShowServicesUUID->isChecked();
    for (int col = 0; col < kServiceColumnCount; ++col) {
        const QString text = sgServices->cell(col, pRow);
        if (text.isEmpty())
            continue;
        const int width = metrics.horizontalAdvance(text) + 8;
        if (col == UUIDColumn() && !uuidShown)
            FUUIDColWidth = std::max(FUUIDColWidth, width);
        else if (width > sgServices->colWidth(col))
            sgServices->setColWidth(col, width);
    }
}

// --- Show UUID -----------------------------------------------------------------------------

// Ticking the box also shows the column where the view's arrangement hid it.
void TfrmServices::chkShowServicesUUIDClick()
{
    applyUUIDColumn();
    if (chkShowServicesUUID->isChecked() && sgServices->colHidden(UUIDColumn()))
        setColumnShown(UUIDColumn(), true);
    applySearch();
}

// Hides the UUID column (width 0) while the box is not ticked, keeping its
// width for when it is shown again.
void TfrmServices::applyUUIDColumn()
{
    const int col = UUIDColumn();
    if (chkShowServicesUUID->isChecked()) {
        if (sgServices->colWidth(col) == 0 && FUUIDColWidth > 0)
            sgServices->setColWidth(col, FUUIDColWidth);
        return;
    }
    if (sgServices->colWidth(col) > 0)
        FUUIDColWidth = sgServices->colWidth(col);
    sgServices->setColWidth(col, 0);
}

// The service editor's lists offer the records of included files after the
// landscape's own; without any, the landscape itself.
const tyLandscape& TfrmServices::PickerLandscape()
{
    if (!FIncluded)
        return FLandscape;
    const auto lJoined = [](const auto& pOwn, const auto& pIncluded) {
        auto lAll = pOwn;
        lAll.insert(lAll.end(), pIncluded.begin(), pIncluded.end());
        return lAll;
    };
    FPickerLandscape.MessageServers = lJoined(FLandscape.MessageServers, FIncluded->MessageServers);
    FPickerLandscape.Routers = lJoined(FLandscape.Routers, FIncluded->Routers);
    FPickerLandscape.Services = lJoined(FLandscape.Services, FIncluded->Services);
    return FPickerLandscape;
}

// --- History -------------------------------------------------------------------------------

// The main window's history outlives this window; one of its own goes
// first, while the window is still whole (see ~TfrmMain).
TfrmServices::~TfrmServices()
{
    FUndo->disconnect(this);
    if (FUndo->parent() == this) {
        FUndo->stack()->disconnect(this);
        delete FUndo;
    }
}

// Undo and Redo work here as in the main window, over the same history.
void TfrmServices::connectUndo()
{
    auto* undo = FUndo->createUndoAction(this);
    auto* redo = FUndo->createRedoAction(this);
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    redo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(undo);
    addAction(redo);
    connectGuarded(FUndo, &TLandscapeUndo::recordsChanged, this,
                   [this](tyRepository pRepository, qsizetype pIndex, bool pReplay) {
                       servicesUndone(int(pRepository), pIndex, pReplay);
                   });
}

// A step undone or redone while the window is open: the list is filled
// again and the service the step changed (or the one now in its place) is
// current. A command's own step is shown by the command.
void TfrmServices::servicesUndone(int pRepository, qsizetype pIndex, bool pReplay)
{
    if (!pReplay || pRepository != int(tyRepository::Services))
        return;
    FChanged = true;
    if (FLandscape.Services.empty()) {
        ShowServices(currentServiceType());
        EnableButtonsServices();
        return;
    }
    showServiceUnderItsType(std::min(std::size_t(pIndex), FLandscape.Services.size() - 1));
}
