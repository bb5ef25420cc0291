/*
 * Lets the user choose one service from a filtered list and returns its UUID. TServiceListModel
 * lists pointers to the landscape's services, then to those of included files, whose rows are grey
 * and show their file name. A QSortFilterProxyModel narrows the list by the filter box text.
 * PickService runs TfrmServicePicker modally and reads chosenUUID, which maps the current row back
 * through the proxy to the source model. OK is enabled only while a row is current, checked again
 * whenever the proxy resets, rearranges or loses rows.
 */
#include "widgets/Guarded.h"
#include "app/ServicePicker.h"

#include "widgets/Named.h"
#include "model/uTools.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// The services that have a UUID, one row each: name, system ID, type, and
// the file of an included one (a fourth column only when there are any).
class TServiceListModel : public QAbstractTableModel {
  public:
    // Rows hold pointers into pServices and into the pairs of pIncluded, not copies, so both must
    // outlive the model and stay unchanged while it lives.
    TServiceListModel(const tyServices& pServices, const tyIncludedServices* pIncluded, QObject* parent)
        : QAbstractTableModel(parent)
    {
        for (const tyService& lService : pServices)
            if (!lService.UUID.empty())
                FRows.push_back({&lService, nullptr});
        if (pIncluded)
            for (const auto& lIncluded : *pIncluded)
                if (!lIncluded.first->UUID.empty())
                    FRows.push_back({lIncluded.first, &lIncluded.second});
        // Only a non-null, non-empty pIncluded gives the fourth "File" column. A null pointer or
        // an empty vector gives 3 columns, so data's default case is then never asked for.
        FColumns = pIncluded && !pIncluded->empty() ? 4 : 3;
    }

    const tyService& serviceAt(int pRow) const { return *FRows[static_cast<std::size_t>(pRow)].Service; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(FRows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : FColumns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const Row& lRow = FRows[static_cast<std::size_t>(index.row())];
        // Rows of included files are grey in every column; the file's own rows get no colour.
        if (role == Qt::ForegroundRole && lRow.File)
            return QColor(Qt::gray);
        if (role != Qt::DisplayRole)
            return {};
        const tyService& lService = *lRow.Service;
        switch (index.column()) {
        case 0:
            return QString::fromStdString(lService.Name);
        case 1:
            return QString::fromStdString(lService.SystemID);
        case 2:
            return QString::fromStdString(ServiceTypeToStr(lService.ServiceType));
        // Column 3 holds the file name; own rows, whose File is null, show an empty string.
        default:
            return lRow.File ? *lRow.File : QString();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // section indexes this table directly; it stays within it because columnCount is at most
        // 4.
        static const char* const kHeaders[] = {"Name", "System ID", "Type", "File"};
        return QObject::tr(kHeaders[section]);
    }

  private:
    struct Row {
        const tyService* Service;
        const QString* File; // nullptr for the file's own
    };
    std::vector<Row> FRows;
    int FColumns = 3;
};

} // namespace

std::optional<std::string> PickService(const tyServices& pServices, QWidget* pParent,
                                       const tyIncludedServices* pIncluded)
{
    // Destroyed when this returns, also when a step raises.
    auto lForm = std::make_unique<TfrmServicePicker>(pServices, pParent, pIncluded);
    if (lForm->exec() != QDialog::Accepted)
        return std::nullopt;
    // An accepted dialog with no current row yields an empty UUID, which is treated like a cancel.
    std::string lUUID = lForm->chosenUUID();
    if (lUUID.empty())
        return std::nullopt;
    return lUUID;
}

TfrmServicePicker::TfrmServicePicker(const tyServices& pServices, QWidget* parent,
                                     const tyIncludedServices* pIncluded)
    : QDialog(parent), FServices(pServices)
{
    setObjectName(QStringLiteral("frmServicePicker"));
    setWindowTitle(tr("New Entry"));
    resize(560, 420);

    auto* lblFilter = makeNamed<QLabel>(this, "lblFilter", tr("Filter"));
    edtFilter = makeNamed<QLineEdit>(this, "edtFilter");
    edtFilter->setClearButtonEnabled(true);
    lblFilter->setBuddy(edtFilter);

    // Key column -1 matches the text in any column, case-insensitively, so typing part of a type
    // or a file name narrows the list as well as a name does.
    FFilter = new QSortFilterProxyModel(this);
    FFilter->setSourceModel(new TServiceListModel(FServices, pIncluded, this));
    FFilter->setFilterKeyColumn(-1);
    FFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    lvServices = makeNamed<QTreeView>(this, "lvServices");
    lvServices->setRootIsDecorated(false);
    lvServices->setUniformRowHeights(true);
    lvServices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvServices->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvServices->setModel(FFilter);
    lvServices->header()->resizeSection(0, 280);

    bbtOk = makeNamed<QPushButton>(this, "bbtOk", tr("OK"));
    bbtOk->setDefault(true);
    bbtCancel = makeNamed<QPushButton>(this, "bbtCancel", tr("Cancel"));

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(lblFilter);
    filterRow->addWidget(edtFilter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbtOk);
    buttons->addWidget(bbtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(lvServices, 1);
    layout->addLayout(buttons);

    // Each change sets a fixed substring, not a pattern, so characters such as '.' or '*' match
    // literally.
    connect(edtFilter, &QLineEdit::textChanged, FFilter, &QSortFilterProxyModel::setFilterFixedString);
    // A filter can drop the current row and leave no valid current index; these signals re-check
    // OK whenever that may happen.
    connectGuarded(FFilter, &QAbstractItemModel::modelReset, this, &TfrmServicePicker::updateEnabled);
    connectGuarded(FFilter, &QAbstractItemModel::layoutChanged, this, &TfrmServicePicker::updateEnabled);
    connectGuarded(FFilter, &QAbstractItemModel::rowsRemoved, this, &TfrmServicePicker::updateEnabled);
    connectGuarded(lvServices->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmServicePicker::updateEnabled);
    connect(lvServices, &QTreeView::doubleClicked, this, &QDialog::accept);
    connect(bbtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtCancel, &QPushButton::clicked, this, &QDialog::reject);
    // eventFilter sees the filter box's keys before the line edit handles them.
    edtFilter->installEventFilter(this);
    edtFilter->setFocus();
    updateEnabled();
}

bool TfrmServicePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edtFilter || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int lKey = static_cast<QKeyEvent*>(event)->key();
    // Down needs at least one visible row. It makes the first row current if none is, then moves
    // focus to the list. Returning true keeps the key from the line edit.
    if (lKey == Qt::Key_Down && FFilter->rowCount() > 0) {
        if (!lvServices->currentIndex().isValid())
            lvServices->setCurrentIndex(FFilter->index(0, 0));
        lvServices->setFocus();
        return true;
    }
    // Enter with exactly one row left picks that row even if none was current. With 0 or 2 or more
    // rows the key passes on unchanged.
    if ((lKey == Qt::Key_Return || lKey == Qt::Key_Enter) && FFilter->rowCount() == 1) {
        lvServices->setCurrentIndex(FFilter->index(0, 0));
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::string TfrmServicePicker::chosenUUID() const
{
    // The current index is in proxy rows; mapping it to the source gives the index into FRows that
    // serviceAt expects.
    const QModelIndex lCurrent = FFilter->mapToSource(lvServices->currentIndex());
    if (!lCurrent.isValid())
        return {};
    // The source model is always the TServiceListModel set in the constructor, so this cast holds.
    return static_cast<const TServiceListModel*>(FFilter->sourceModel())->serviceAt(lCurrent.row()).UUID;
}

// OK needs a chosen service.
void TfrmServicePicker::updateEnabled()
{
    bbtOk->setEnabled(lvServices->currentIndex().isValid());
}
