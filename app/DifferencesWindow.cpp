/*
 * Compares this landscape with another file's and lists the differences in a grid. The constructor
 * builds the widgets and calls Compare, which fills FDifferences; FillGrid then maps each shown
 * grid row to a difference through FRowDifference, using the kind filter. Take turns the selected
 * rows back into differences, plans the copy, hands the changes to FApply and compares again.
 * FThis is held by reference, so the comparison after a take sees what FApply changed. A
 * double-click passes the row's difference to FShow.
 */
#include "app/DifferencesWindow.h"

#include "model/compare/TakeRecords.h"
#include "widgets/Guarded.h"
#include "widgets/Named.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace {

// The filter's entries, in the combo box's order.
enum class tyShown { All, OnlyHere, OnlyThere, Different };

QString Text(std::string_view pText)
{
    return QString::fromUtf8(pText.data(), static_cast<qsizetype>(pText.size()));
}

QString KindText(tyDifferenceKind pKind)
{
    // Kinds are read from this file's side: Added means only in the other file, Removed means only
    // in this one.
    switch (pKind) {
    case tyDifferenceKind::Added:
        return QObject::tr("Only in the other file");
    case tyDifferenceKind::Removed:
        return QObject::tr("Only in this file");
    case tyDifferenceKind::Changed:
        break;
    }
    return QObject::tr("Different");
}

QString ValueText(const std::optional<std::string>& pValue)
{
    // An unset value reads "(not set)", so it stays distinct from a set but empty string.
    return pValue ? Text(*pValue) : QObject::tr("(not set)");
}

} // namespace

// FThis is only a reference, so the landscape must outlive the dialog; the other landscape is
// owned as FOther.
TfrmDifferences::TfrmDifferences(QWidget* pParent, const tyLandscape& pThis, tyLandscape pOther,
                                 const QString& pOtherName, std::function<void(const tyRecordSteps&)> pApply,
                                 std::function<void(const tyDifference&)> pShow)
    : QDialog(pParent), FThis(pThis), FOther(std::move(pOther)), FApply(std::move(pApply)), FShow(std::move(pShow))
{
    setObjectName(QStringLiteral("frmDifferences"));
    setWindowTitle(tr("Differences"));
    lblDifferencesFile = makeNamed<QLabel>(this, "lblDifferencesFile", tr("Compared with %1").arg(pOtherName));
    cbxDifferenceKind = makeNamed<QComboBox>(this, "cbxDifferenceKind");
    cbxDifferenceKind->addItems({tr("All differences"), tr("Only in this file"), tr("Only in the other file"),
                                 tr("Different")});
    sgDifferences = makeNamed<TStringGrid>(this, "sgDifferences");
    sgDifferences->setColCount(7);
    sgDifferences->setMultiSelect(true);
    sgDifferences->horizontalHeader()->setStretchLastSection(true);
    lblTakeResult = makeNamed<QLabel>(this, "lblTakeResult");
    lblTakeResult->setWordWrap(true);
    lblTakeResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bbtTake = makeNamed<QPushButton>(this, "bbtTake", tr("Take"));
    bbtTake->setToolTip(tr("Copy the selected records of the other file into this landscape"));
    bbtClose = makeNamed<QPushButton>(this, "bbtClose", tr("Close"));

    auto* lTop = new QHBoxLayout;
    lTop->addWidget(lblDifferencesFile, 1);
    lTop->addWidget(cbxDifferenceKind);
    auto* lButtons = new QHBoxLayout;
    lButtons->addWidget(bbtTake);
    lButtons->addStretch(1);
    lButtons->addWidget(bbtClose);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addLayout(lTop);
    lLayout->addWidget(sgDifferences, 1);
    lLayout->addWidget(lblTakeResult);
    lLayout->addLayout(lButtons);
    resize(900, 520);

    // A new filter only rebuilds the rows from the stored differences; it does not compare again.
    connectGuarded(cbxDifferenceKind, &QComboBox::currentIndexChanged, this, &TfrmDifferences::FillGrid);
    connectGuarded(bbtTake, &QPushButton::clicked, this, &TfrmDifferences::bbtTakeClick);
    connectGuarded(sgDifferences, &TStringGrid::dblClick, this, &TfrmDifferences::sgDifferencesDblClick);
    connect(bbtClose, &QPushButton::clicked, this, &QDialog::accept);
    // Runs last, because FillGrid needs every widget already built.
    Compare();
}

void TfrmDifferences::Compare()
{
    FDifferences = CompareLandscapes(FThis, FOther);
    FillGrid();
}

bool TfrmDifferences::Shown(const tyDifference& pDifference) const
{
    // The cast relies on the combo box items being added in the same order as tyShown.
    switch (static_cast<tyShown>(cbxDifferenceKind->currentIndex())) {
    case tyShown::OnlyHere:
        return pDifference.Kind == tyDifferenceKind::Removed;
    case tyShown::OnlyThere:
        return pDifference.Kind == tyDifferenceKind::Added;
    case tyShown::Different:
        return pDifference.Kind == tyDifferenceKind::Changed;
    case tyShown::All:
        break;
    }
    return true;
}

// One row per added or removed record, one per field of a different one.
void TfrmDifferences::FillGrid()
{
    // Each entry is an index into FDifferences, repeated once per field, and at least once. For
    // example, an Added record with no fields followed by a Changed one with two fields gives {0,
    // 1, 1}.
    FRowDifference.clear();
    for (std::size_t i = 0; i < FDifferences.size(); ++i)
        if (Shown(FDifferences[i]))
            FRowDifference.insert(FRowDifference.end(), std::max<std::size_t>(1, FDifferences[i].Fields.size()), i);
    sgDifferences->beginUpdate();
    // The extra row is the header.
    sgDifferences->setRowCount(static_cast<int>(FRowDifference.size()) + 1);
    // Without data rows the header is not fixed and stays as an ordinary row.
    sgDifferences->setFixedRows(FRowDifference.empty() ? 0 : 1);
    const QStringList lHeader = {tr("Difference"), tr("Repository"), tr("Key"),       tr("Name"),
                                 tr("Field"),      tr("This file"),  tr("Other file")};
    for (int c = 0; c < lHeader.size(); ++c)
        sgDifferences->setCell(c, 0, lHeader[c]);
    std::size_t lField = 0;
    for (std::size_t r = 0; r < FRowDifference.size(); ++r) {
        const tyDifference& d = FDifferences[FRowDifference[r]];
        // Counts the position within a run of equal indexes. For {0, 1, 1}, lField becomes 0, 0,
        // 1, so the second row of difference 1 shows its second field.
        lField = (r > 0 && FRowDifference[r - 1] == FRowDifference[r]) ? lField + 1 : 0;
        const int lRow = static_cast<int>(r) + 1;
        sgDifferences->setCell(0, lRow, KindText(d.Kind));
        sgDifferences->setCell(1, lRow, Text(RepositoryText(d)));
        sgDifferences->setCell(2, lRow, Text(d.Key));
        sgDifferences->setCell(3, lRow, Text(d.Name));
        // Records with no fields get nothing written in columns 4 to 6.
        if (lField < d.Fields.size()) {
            sgDifferences->setCell(4, lRow, Text(d.Fields[lField].Field));
            sgDifferences->setCell(5, lRow, ValueText(d.Fields[lField].Old));
            sgDifferences->setCell(6, lRow, ValueText(d.Fields[lField].New));
        }
    }
    sgDifferences->endUpdate();
    sgDifferences->fitColumnWidths(font());
    // Take has nothing to work on when no row is shown.
    bbtTake->setEnabled(!FRowDifference.empty());
}

std::vector<tyDifference> TfrmDifferences::SelectedDifferences() const
{
    // A set, so a difference selected through several of its field rows is taken once, in index
    // order.
    std::set<std::size_t> lChosen;
    for (const QModelIndex& lIndex : sgDifferences->selectionModel()->selectedRows()) {
        // Turns the selected row into an FRowDifference index. With the header fixed the row is
        // used as is; otherwise one is subtracted. Results outside the range, such as -1 for an
        // unfixed header, are skipped.
        const int lRow = lIndex.row() + sgDifferences->fixedRows() - 1;
        if (lRow >= 0 && static_cast<std::size_t>(lRow) < FRowDifference.size())
            lChosen.insert(FRowDifference[static_cast<std::size_t>(lRow)]);
    }
    std::vector<tyDifference> lSelected;
    for (const std::size_t i : lChosen)
        lSelected.push_back(FDifferences[i]);
    return lSelected;
}

void TfrmDifferences::bbtTakeClick()
{
    // FApply is called only when the plan has changes, and all of them go in one call.
    const tyTakePlan lPlan = PlanTake(FThis, FOther, SelectedDifferences());
    if (!lPlan.Changes.empty())
        FApply(lPlan.Changes);
    QStringList lLines;
    // Uses %n so the translation can pick the plural form from the count.
    lLines << tr("%n record change(s) taken.", nullptr, static_cast<int>(lPlan.Changes.size()));
    for (const std::string& lLine : lPlan.AlsoTaken)
        lLines << Text(lLine);
    for (const std::string& lLine : lPlan.Refused)
        lLines << Text(lLine);
    lblTakeResult->setText(lLines.join(QLatin1Char('\n')));
    // Compares again so the list shows the landscape after the take and the row map matches the
    // new differences.
    Compare();
}

// Row R stands for the difference behind data row R - 1; a record that is
// only in the other file has nothing to show here.
void TfrmDifferences::sgDifferencesDblClick(TStringGrid* Sender)
{
    const int lRow = Sender->row() - 1;
    if (lRow < 0 || static_cast<std::size_t>(lRow) >= FRowDifference.size())
        return;
    const tyDifference& d = FDifferences[FRowDifference[static_cast<std::size_t>(lRow)]];
    // Also passes differences that have no Repository, whatever their ThisIndex.
    if (d.ThisIndex >= 0 || !d.Repository)
        FShow(d);
}
