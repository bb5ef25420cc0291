// The search box of the services window: only the rows holding its text in a
// shown column are listed (letter case ignored), among those the type filter
// lets through, and the count says how many: "N of M services", M counting
// every service of the landscape and of its included files. The search
// narrows the grid's view; it never refills the grid.
#include "services/uServices.h"

#include "widgets/StringGrid.h"
#include "widgets/StringGridModel.h"

#include <QLabel>
#include <QLineEdit>

void TfrmServices::edtSearchChange()
{
    applySearch();
}

void TfrmServices::applySearch()
{
    sgServices->setRowFilter(edtSearch->text());
    showCount();
    EnableButtonsServices();
}

void TfrmServices::showCount()
{
    const int shown = sgServices->fixedRows() > 0 ? sgServices->shownRowCount() : 0;
    const std::size_t all = FLandscape.Services.size() + (FIncludedServices ? FIncludedServices->size() : 0);
    lblServicesCount->setText(tr("%1 of %2 services").arg(shown).arg(all));
}

void TfrmServices::focusSearch()
{
    edtSearch->setFocus(Qt::ShortcutFocusReason);
    edtSearch->selectAll();
}

void TfrmServices::revealRow(int pRow)
{
    if (sgServices->gridModel()->modelRowOf(pRow) < 0 && !edtSearch->text().isEmpty())
        edtSearch->clear();
}
