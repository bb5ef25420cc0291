// The columns of the services window: arranged per view (the chosen type or
// "*ALL*") by the column layouts file, then by what the user changed there
// (order, widths, hidden columns), which the user's settings keep. The
// header's context menu shows and hides columns and brings the layout back;
// the header's tooltips say what each column holds, and the message server
// and router cells name their record, with its UUID in their tooltip.
#include "services/uServices.h"
#include "widgets/Guarded.h"

#include "services/ColumnHelp.h"
#include "services/ColumnSettings.h"
#include "services/ServiceColumns.h"
#include "widgets/StringGrid.h"
#include "widgets/StringGridModel.h"

#include <QCheckBox>
#include <QFont>
#include <QHeaderView>
#include <QMenu>

namespace {

const int kMessageServerColumn = ServiceColumnOfKey("msid");
const int kRouterColumn = ServiceColumnOfKey("routerid");
const int kUUIDColumn = ServiceColumnOfKey("uuid");

} // namespace

void TfrmServices::setUpColumns()
{
    sgServices->setKeepMovedColumns(true);
    QStringList tips;
    for (int col = 0; col < kServiceColumnCount; ++col)
        tips << ServiceColumnToolTip(col);
    sgServices->gridModel()->setHeaderToolTips(tips);
    sgServices->gridModel()->setCellRoles(
        [this](int col, int gridRow, int role) { return cellRole(col, gridRow, role); });

    QHeaderView* header = sgServices->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connectGuarded(header, &QWidget::customContextMenuRequested, this, &TfrmServices::showColumnsMenu);
    connectGuarded(header, &QHeaderView::sectionMoved, this, &TfrmServices::columnsMovedByUser);
    connectGuarded(sgServices, &TStringGrid::columnResized, this, &TfrmServices::columnResizedByUser);
}

// --- Arrangement ---------------------------------------------------------------------------

// The arrangement of the chosen view, once it changed; after a fill of the
// same view the grid keeps what it shows.
void TfrmServices::arrangeColumns()
{
    const QString view = currentServiceType();
    if (view != FArrangedView) {
        FArrangedView = view;
        FArrangement = LoadUserArrangement(view).value_or(LayoutFor(FColOrder, view.toStdString()));
    }
    applyArrangement();
}

void TfrmServices::applyArrangement()
{
    FArranging = true;
    sgServices->setColumnOrder(FArrangement.Order);
    for (int col = 0; col < kServiceColumnCount; ++col)
        sgServices->setColHidden(col, FArrangement.Hidden[std::size_t(col)]);
    for (const auto& [col, width] : FArrangement.Widths)
        if (col != kUUIDColumn || chkShowServicesUUID->isChecked())
            sgServices->setColWidth(col, width);
    FArranging = false;
}

void TfrmServices::rememberArrangement()
{
    SaveUserArrangement(FArrangedView, FArrangement);
}

void TfrmServices::columnsMovedByUser()
{
    if (FArranging || FArrangedView.isEmpty())
        return;
    // The grid's own moves back to the kept order change nothing here.
    const std::vector<int> order = sgServices->columnOrder();
    if (order == FArrangement.Order)
        return;
    FArrangement.Order = order;
    rememberArrangement();
}

void TfrmServices::columnResizedByUser(int pCol, int pWidth)
{
    if (FArranging || FArrangedView.isEmpty())
        return;
    FArrangement.Widths[pCol] = pWidth;
    rememberArrangement();
}

void TfrmServices::setColumnShown(int pCol, bool pShown)
{
    if (pCol < 0 || pCol >= kServiceColumnCount)
        return;
    FArrangement.Hidden[std::size_t(pCol)] = !pShown;
    sgServices->setColHidden(pCol, !pShown);
    if (pShown && pCol == kUUIDColumn && !chkShowServicesUUID->isChecked())
        chkShowServicesUUID->setChecked(true);
    rememberArrangement();
    // The search looks at the shown columns only.
    applySearch();
}

void TfrmServices::resetColumns()
{
    ForgetUserArrangement(FArrangedView);
    FArrangement = LayoutFor(FColOrder, FArrangedView.toStdString());
    if (sgServices->fixedRows() > 0) {
        sgServices->fitColumnWidths(font(), 8);
        applyUUIDColumn();
    }
    applyArrangement();
    applySearch();
}

// --- The header's menu ---------------------------------------------------------------------

QMenu* TfrmServices::createColumnsMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuServicesColumns"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // In the order the grid shows them, so the menu reads like the header.
    for (const int col : sgServices->columnOrder()) {
        QAction* action = menu->addAction(sgServices->cell(col, 0));
        action->setCheckable(true);
        action->setChecked(!sgServices->colHidden(col));
        connectGuarded(action, &QAction::toggled, this,
                       [this, col](bool shown) { setColumnShown(col, shown); });
    }
    menu->addSeparator();
    QAction* reset = menu->addAction(tr("Reset columns"));
    connectGuarded(reset, &QAction::triggered, this, &TfrmServices::resetColumns);
    return menu;
}

void TfrmServices::showColumnsMenu(const QPoint& pAt)
{
    createColumnsMenu()->popup(sgServices->horizontalHeader()->mapToGlobal(pAt));
}

// --- Message server and router cells -------------------------------------------------------

const std::string* TfrmServices::referencedName(int pCol, std::string_view pID) const
{
    const TNames& names = pCol == kMessageServerColumn ? FMessageServerNames : FRouterNames;
    const auto found = names.find(pID);
    return found == names.end() ? nullptr : &found->second;
}

std::string_view TfrmServices::referenceText(int pCol, std::string_view pID) const
{
    const std::string* name = pID.empty() ? nullptr : referencedName(pCol, pID);
    return name && !name->empty() ? std::string_view(*name) : pID;
}

// An ID that names a record shows the record's name, its UUID in the
// tooltip; one that names none shows the ID itself, in italics. Every cell
// of an included service's row has "from <file>" as its tooltip, below the
// reference's where there is one.
QVariant TfrmServices::cellRole(int pCol, int pGridRow, int pRole) const
{
    const QVariant role = referenceRole(pCol, pGridRow, pRole);
    if (pRole != Qt::ToolTipRole)
        return role;
    const auto* included = includedServiceAt(pGridRow);
    if (!included)
        return role;
    const QString from = tr("from %1").arg(included->second);
    return role.isValid() ? role.toString() + QLatin1Char('\n') + from : from;
}

QVariant TfrmServices::referenceRole(int pCol, int pGridRow, int pRole) const
{
    if ((pCol != kMessageServerColumn && pCol != kRouterColumn) ||
        (pRole != Qt::ToolTipRole && pRole != Qt::FontRole))
        return {};
    const tyService* shown = shownServiceAt(pGridRow);
    if (!shown)
        return {};
    const tyService& service = *shown;
    const bool present = pCol == kMessageServerColumn ? service.hasMSID : service.hasRouterID;
    const std::string& id = pCol == kMessageServerColumn ? service.MSID : service.RouterID;
    if (!present || id.empty())
        return {};
    const std::string* name = referencedName(pCol, id);
    const QString what = pCol == kMessageServerColumn ? tr("message server") : tr("router");
    if (pRole == Qt::FontRole) {
        if (name)
            return {};
        QFont italic = font();
        italic.setItalic(true);
        return italic;
    }
    if (!name)
        return tr("No %1 has the ID %2").arg(what, QString::fromStdString(id));
    return QString::fromStdString(*name) + QStringLiteral("\n") +
           tr("UUID %1").arg(QString::fromStdString(id));
}
