/*
 * Builds the include panel's widgets on a page, and fills its status grid with one row per
 * included file, showing name, location and status. The grid is refilled inside a
 * TStringGridUpdate scope; its columns are fitted after that scope ends.
 */
#include "app/IncludePanel.h"

#include "widgets/Named.h"
#include "widgets/StringGrid.h"
#include "widgets/StringGridModel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

// The widgets are parented to pPage. They are placed only when the page's layout is a QBoxLayout;
// otherwise they are created but not laid out.
TIncludePanel makeIncludePanel(QWidget* pPage)
{
    TIncludePanel lPanel;
    auto* lCaption = makeNamed<QLabel>(pPage, "lblIncludeStatus", QObject::tr("Included files"));
    lPanel.Status = makeNamed<TStringGrid>(pPage, "sgIncludeStatus");
    lPanel.Status->setColCount(3);
    // Starts with the header row alone.
    lPanel.Status->setRowCount(1);
    lPanel.Status->setCell(0, 0, QObject::tr("Include"));
    lPanel.Status->setCell(1, 0, QObject::tr("Location"));
    lPanel.Status->setCell(2, 0, QObject::tr("Status"));
    lPanel.Status->setMaximumHeight(160);
    lPanel.Reload = makeNamed<QPushButton>(pPage, "bbtIncludesReload", QObject::tr("Reload includes"));
    lPanel.Locations =
        makeNamed<QPushButton>(pPage, "bbtIncludeLocations", QObject::tr("Include locations..."));
    auto* lButtons = new QHBoxLayout;
    lButtons->addWidget(lPanel.Reload);
    lButtons->addWidget(lPanel.Locations);
    lButtons->addStretch(1);
    if (auto* lLayout = qobject_cast<QBoxLayout*>(pPage->layout())) {
        lLayout->addWidget(lCaption);
        lLayout->addWidget(lPanel.Status);
        lLayout->addLayout(lButtons);
    }
    return lPanel;
}

void FillIncludeStatusGrid(TStringGrid* pGrid, const tyIncludedFiles& pIncluded, const QFont& pFont)
{
    {
        // The braces end the update before the columns are fitted.
        const TStringGridUpdate lUpdate(pGrid);
        // Unfixed while rows change, and fixed again below only when files follow.
        pGrid->setFixedRows(0);
        pGrid->setRowCount(int(pIncluded.size()) + 1);
        // Starts with an empty tip for the header row, so tip i + 1 belongs to data row i + 1.
        std::vector<QString> lTips(1);
        for (std::size_t i = 0; i < pIncluded.size(); ++i) {
            const tyIncludedFile& f = pIncluded[i];
            const int lRow = int(i) + 1;
            // Two spaces per nesting level below the top. Depth 1 gets none and depth 3 gets four.
            const QString lIndent(2 * (f.Depth - 1), QLatin1Char(' '));
            pGrid->setCell(0, lRow, lIndent + QString::fromStdString(f.Name));
            // Shows the URL when the file has no local location.
            pGrid->setCell(1, lRow, QString::fromStdString(f.Location.empty() ? f.URL : f.Location));
            const QString lStatus = QString::fromStdString(IncludeStatusText(f));
            pGrid->setCell(2, lRow, lStatus);
            lTips.push_back(lStatus);
        }
        if (!pIncluded.empty())
            pGrid->setFixedRows(1);
        pGrid->gridModel()->setRowToolTips(std::move(lTips));
    }
    pGrid->fitColumnWidths(pFont, 8);
}
