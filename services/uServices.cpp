/*
 * Implements the services dialog. ManageServices builds it, loads the column layouts, fills the
 * grid, restores the geometry and runs it modally. The grid lists the landscape's own services and
 * then, greyed, the included ones that pass the type filter, and it records for each row the index
 * it came from in FRowServices or FRowIncluded. Message server and router cells go through name
 * maps filled from the landscape and the included records. Changing the type combo refills the
 * grid, and closing stores the geometry under the type shown.
 */
#include "services/uServices.h"
#include "widgets/Guarded.h"

#include "widgets/FreedMemory.h"
#include "widgets/Icons.h"
#include "widgets/LandscapeUndo.h"
#include "widgets/Named.h"
#include "widgets/StringGrid.h"
#include "widgets/StringGridModel.h"
#include "model/uTools.h"
#include "services/ColOrder.h"
#include "services/ColumnSettings.h"
#include "services/ServiceColumns.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// The combo entry that lists every service whatever its type; it also serves as the view name of
// the all-types layout and settings.
const QString kAllTypes = QStringLiteral("*ALL*");

const QStringList& ServiceTypeItems()
{
    // Index 0 is kAllTypes, which createTopPanel selects at start; each other entry is passed to
    // StrToServiceType when chosen.
    static const QStringList items = {kAllTypes,
                                      QStringLiteral("NWBC"),
                                      QStringLiteral("ByDesign"),
                                      QStringLiteral("WDA"),
                                      QStringLiteral("MAP"),
                                      QStringLiteral("Portal"),
                                      QStringLiteral("SAPGUI"),
                                      QStringLiteral("SIDEPANEL"),
                                      QStringLiteral("URL"),
                                      QStringLiteral("Search"),
                                      QStringLiteral("Shortcut"),
                                      QStringLiteral("Reference"),
                                      QStringLiteral("ABAPmobile"),
                                      QStringLiteral("FIORI"),
                                      QStringLiteral("AO")};
    return items;
}

// A small square button with a picture and no caption; the tooltip and the
// accessible name say what it does.
QPushButton* MakeIconButton(QWidget* pParent, const char* pName, const QIcon& pIcon, const QString& pWhat)
{
    auto* button = makeNamed<QPushButton>(pParent, pName, pIcon, QString());
    button->setFixedSize(28, 28);
    // Not auto-default, so pressing Enter in the dialog does not trigger the button.
    button->setAutoDefault(false);
    button->setToolTip(pWhat);
    button->setAccessibleName(pWhat);
    return button;
}

} // namespace

bool ManageServices(tyLandscape& pLandscape, QWidget* pParent, const std::string& pCurrentServiceUUID,
                    const tyLandscape* pIncluded, TLandscapeUndo* pUndo,
                    const TIncludedServices* pIncludedServices)
{
    // The grid about to be filled is the largest structure after the
    // landscape: build it on pages the program really needs, not on top of
    // what an earlier landscape or window left free.
    ReleaseFreedMemory();
    // Destroyed when this returns, also when a step raises.
    auto form = std::make_unique<TfrmServices>(pLandscape, pParent ? pParent->window() : nullptr, pUndo);
    // The included records and services are set before the grid is first filled, because the name
    // maps and the included rows are built from them.
    form->setIncludedRecords(pIncluded);
    form->setIncludedServices(pIncludedServices);
    // The layouts file is read or created before the first fill of the grid.
    form->InitializeColOrder();
    // With no UUID given, or when SelectService returns false, the grid is filled for the combo's
    // current type, which is *ALL* at this point.
    if (pCurrentServiceUUID.empty() || !form->SelectService(pCurrentServiceUUID))
        form->ShowServices(form->currentServiceType());
    form->restoreWindowGeometry();
    form->exec();
    // Reports whether the landscape changed, read after exec has returned.
    return form->landscapeChanged();
}

TfrmServices::TfrmServices(tyLandscape& pLandscape, QWidget* parent, TLandscapeUndo* pUndo)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      FLandscape(pLandscape), FUndo(pUndo ? pUndo : new TLandscapeUndo(pLandscape, this))
{
    setWindowTitle(QStringLiteral("Services"));
    resize(1000, 600);
    // Maps each UUID to a name for the reference cells; records without a UUID are left out, and
    // emplace keeps the first name when a UUID repeats.
    for (const tyMessageServer& server : FLandscape.MessageServers)
        if (server.hasUUID)
            FMessageServerNames.emplace(server.UUID, server.Name);
    for (const tyRouter& router : FLandscape.Routers)
        if (router.hasUUID)
            FRouterNames.emplace(router.UUID, router.Name);

    auto* pnlClient = makeNamed<QWidget>(this, "pnlClient");
    sgServices = makeNamed<TStringGrid>(pnlClient, "sgServices");
    sgServices->setMultiSelect(true);
    sgServices->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sgServices->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* client = new QVBoxLayout(pnlClient);
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(sgServices);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createTopPanel());
    layout->addWidget(pnlClient, 1);
    layout->addWidget(createButtonPanel());
    setUpColumns();
    connectUndo();
}

// The message server and router cells also name the records of included
// files; a UUID of the landscape's own keeps its own name.
void TfrmServices::setIncludedRecords(const tyLandscape* pIncluded)
{
    FIncluded = pIncluded;
    // A null pointer only clears FIncluded; the names added before it remain.
    if (!pIncluded)
        return;
    for (const tyMessageServer& server : pIncluded->MessageServers)
        if (server.hasUUID)
            FMessageServerNames.emplace(server.UUID, server.Name);
    for (const tyRouter& router : pIncluded->Routers)
        if (router.hasUUID)
            FRouterNames.emplace(router.UUID, router.Name);
}

QWidget* TfrmServices::createTopPanel()
{
    auto* pnlTop = makeNamed<QWidget>(this, "pnlTop");
    lblType = makeNamed<QLabel>(pnlTop, "lblType", QStringLiteral("Type"));
    cbxServiceType = makeNamed<QComboBox>(pnlTop, "cbxServiceType");
    cbxServiceType->addItems(ServiceTypeItems());
    cbxServiceType->setCurrentIndex(0);
    cbxServiceType->setMinimumContentsLength(12);
    connectGuarded(cbxServiceType, &QComboBox::currentIndexChanged, this, &TfrmServices::cbxServiceTypeChange);
    edtSearch = makeNamed<QLineEdit>(pnlTop, "edtSearch");
    edtSearch->setPlaceholderText(tr("Search"));
    edtSearch->setClearButtonEnabled(true);
    edtSearch->setToolTip(tr("Shows only the services holding this text in a shown column (Ctrl+F)"));
    edtSearch->setMinimumWidth(220);
    connectGuarded(edtSearch, &QLineEdit::textChanged, this, &TfrmServices::edtSearchChange);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connectGuarded(find, &QShortcut::activated, this, &TfrmServices::focusSearch);
    lblServicesCount = makeNamed<QLabel>(pnlTop, "lblServicesCount");

    auto* layout = new QHBoxLayout(pnlTop);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblType);
    layout->addWidget(cbxServiceType);
    layout->addSpacing(12);
    layout->addWidget(edtSearch);
    layout->addSpacing(12);
    layout->addWidget(lblServicesCount);
    layout->addStretch();
    return pnlTop;
}

QWidget* TfrmServices::createButtonPanel()
{
    auto* pnlButtons = makeNamed<QWidget>(this, "pnlButtons");
    bbtServicessInsert = MakeIconButton(pnlButtons, "bbtServicessInsert", Icons::insert(), tr("Insert service"));
    bbtServicessEdit = MakeIconButton(pnlButtons, "bbtServicessEdit", Icons::edit(), tr("Edit service"));
    bbtServicessRemove = MakeIconButton(pnlButtons, "bbtServicessRemove", Icons::remove(), tr("Remove service"));
    bbtServicessCopy = MakeIconButton(pnlButtons, "bbtServicessCopy", Icons::copy(), tr("Copy service"));
    bbtServicesExport = makeNamed<QPushButton>(pnlButtons, "bbtServicesExport", tr("Export..."));
    bbtServicesExport->setToolTip(tr("Write the services shown, with every field, to a CSV file"));
    bbtServicesImport = makeNamed<QPushButton>(pnlButtons, "bbtServicesImport", tr("Import..."));
    bbtServicesImport->setToolTip(tr("Read services from a CSV file"));
    for (QPushButton* button : {bbtServicesExport, bbtServicesImport})
        button->setAutoDefault(false);
    chkShowServicesUUID =
        makeNamed<QCheckBox>(pnlButtons, "chkShowServicesUUID", QStringLiteral("Show UUID"));
    chkShowServicesUUID->setChecked(true);
    bbtCancel = makeNamed<QPushButton>(pnlButtons, "bbtCancel", Icons::close(), QStringLiteral("&Close"));
    bbtCancel->setAutoDefault(false);
    connectGuarded(bbtCancel, &QPushButton::clicked, this, &TfrmServices::bbtCancelClick);

    auto* layout = new QHBoxLayout(pnlButtons);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {bbtServicessInsert, bbtServicessEdit, bbtServicessRemove, bbtServicessCopy}) {
        layout->addWidget(button);
        layout->addSpacing(4);
    }
    layout->addWidget(bbtServicesExport);
    layout->addWidget(bbtServicesImport);
    layout->addSpacing(8);
    layout->addWidget(chkShowServicesUUID);
    layout->addStretch();
    layout->addWidget(bbtCancel);
    connectCommands();
    return pnlButtons;
}

void TfrmServices::InitializeColOrder()
{
    // Looks for the layouts file beside the executable and falls back to the per-user application
    // data folder; FColOrderFile receives the file actually used.
    FColOrder = InitializeColOrderFile(ColOrderFileFor(QCoreApplication::applicationFilePath()),
                                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                       &FColOrderFile);
}

void TfrmServices::ShowServices(const QString& pServiceType)
{
    // The type's flag is not consulted: a service whose type was not read
    // still counts as the type its field holds.
    const bool all = pServiceType == kAllTypes;
    // When all is true the type is never compared, and stNWBC only gives the variable a value.
    const tyServiceType type = all ? stNWBC : StrToServiceType(pServiceType.toStdString());
    const auto matches = [&](const tyService& service) { return all || service.ServiceType == type; };
    // The count fixes the row count before any cell is written, so it must use the same test as
    // fillServiceRows. Row 0 holds the headers: 3 own matches plus 2 included give 6 rows.
    auto count = std::count_if(FLandscape.Services.begin(), FLandscape.Services.end(), matches);
    if (FIncludedServices)
        count += std::count_if(FIncludedServices->begin(), FIncludedServices->end(),
                               [&](const auto& included) { return matches(*included.first); });
    FRowServices.clear();
    FRowIncluded.clear();

    const auto& columns = ServiceColumns();
    {
        const TStringGridUpdate update(sgServices);
        sgServices->setColCount(kServiceColumnCount);
        sgServices->setRowCount(1);
        sgServices->setRowCount(static_cast<int>(1 + count));
        for (int col = 0; col < kServiceColumnCount; ++col)
            sgServices->setCellUtf8(col, 0, columns[std::size_t(col)].Header);
        // Without services the headers stay an ordinary row and the widths stay.
        if (count > 0) {
            sgServices->setFixedRows(1);
            fillServiceRows(all, type);
        }
    }
    markIncludedRows();
    if (count > 0) {
        sgServices->fitColumnWidths(font(), 8);
        applyUUIDColumn();
    }
    // Columns are arranged and the search is applied after every refill, an empty one included.
    arrangeColumns();
    applySearch();
}

bool TfrmServices::matchesFilter(const tyService& pService) const
{
    const QString filter = cbxServiceType->currentText();
    return filter == kAllTypes || pService.ServiceType == StrToServiceType(filter.toStdString());
}

void TfrmServices::fillServiceRows(bool pAll, tyServiceType pType)
{
    const auto& columns = ServiceColumns();
    const auto matches = [&](const tyService& service) { return pAll || service.ServiceType == pType; };
    std::string buffer;
    std::size_t bytes = 0;
    // The first pass adds up the text bytes of every matching cell so the grid can reserve its
    // text storage once; the cells are then written in a second pass that calls each Text function
    // again.
    const auto measure = [&](const tyService& service) {
        if (matches(service))
            for (const TServiceColumn& column : columns)
                bytes += column.Text(service, buffer).size();
    };
    for (const tyService& service : FLandscape.Services)
        measure(service);
    if (FIncludedServices)
        for (const auto& included : *FIncludedServices)
            measure(*included.first);
    sgServices->reserveText(bytes);

    // rowCount minus the header row equals the count of matches computed in ShowServices.
    FRowServices.reserve(std::size_t(sgServices->rowCount() - 1));
    for (std::size_t index = 0; index < FLandscape.Services.size(); ++index) {
        if (!matches(FLandscape.Services[index]))
            continue;
        // The n-th own match goes to row n, just below the headers, and FRowServices[n-1] holds
        // its index in Services.
        FRowServices.push_back(index);
        writeServiceRow(int(FRowServices.size()), FLandscape.Services[index], buffer);
    }
    fillIncludedRows(pType, pAll, buffer);
}

// The included services the filter lets through, after the landscape's own.
void TfrmServices::fillIncludedRows(tyServiceType pType, bool pAll, std::string& pBuffer)
{
    if (!FIncludedServices)
        return;
    // Included rows follow straight after the own ones: with 3 own matches the first included
    // service goes to row 4, and FRowIncluded[k] holds its index in FIncludedServices.
    const int firstRow = int(FRowServices.size()) + 1;
    for (std::size_t index = 0; index < FIncludedServices->size(); ++index) {
        const tyService& service = *(*FIncludedServices)[index].first;
        if (!pAll && service.ServiceType != pType)
            continue;
        writeServiceRow(firstRow + int(FRowIncluded.size()), service, pBuffer);
        FRowIncluded.push_back(index);
    }
}

// Grey from the first included row on; their tooltips come from cellRole.
void TfrmServices::markIncludedRows()
{
    // -1 when there is no included row; otherwise the first included row, which is 4 when there
    // are three own rows.
    sgServices->gridModel()->setGreyRowsFrom(FRowIncluded.empty() ? -1 : int(FRowServices.size()) + 1);
}

void TfrmServices::writeServiceRow(int pRow, const tyService& pService, std::string& pBuffer)
{
    // Looked up once per program run; a key missing from the table would give -1, which no column
    // index equals.
    static const int msid = ServiceColumnOfKey("msid");
    static const int routerid = ServiceColumnOfKey("routerid");
    const auto& columns = ServiceColumns();
    for (int col = 0; col < kServiceColumnCount; ++col) {
        // The text may point into pBuffer, so it is written to the cell before the next column's
        // Text call can overwrite the buffer.
        std::string_view text = columns[std::size_t(col)].Text(pService, pBuffer);
        // The message server and router cells are passed through referenceText, which works on the
        // UUID held in the field.
        if (col == msid || col == routerid)
            text = referenceText(col, text);
        sgServices->setCellUtf8(col, pRow, text);
    }
}

void TfrmServices::keyPressEvent(QKeyEvent* event)
{
    // The window has no cancel button: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmServices::cbxServiceTypeChange()
{
    // Every change of the type refills the whole grid for the new type.
    ShowServices(cbxServiceType->currentText());
}

void TfrmServices::bbtCancelClick()
{
    // reject ends in done, so closing with the button also saves the geometry.
    reject();
}

// The window's size and place are kept for the type it was closed on, and
// taken again when it opens on that type.
void TfrmServices::done(int result)
{
    // Stored under the type the combo shows at closing time, before the base class ends the
    // dialog.
    SaveWindowGeometry(currentServiceType(), saveGeometry());
    QDialog::done(result);
}

void TfrmServices::restoreWindowGeometry()
{
    // Empty when nothing was saved for this type; the dialog then keeps the 1000 by 600 size set
    // in the constructor.
    const QByteArray geometry = LoadWindowGeometry(currentServiceType());
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

QString TfrmServices::currentServiceType() const
{
    // The combo's text also serves as the view name for the geometry and for the layouts.
    return cbxServiceType->currentText();
}

