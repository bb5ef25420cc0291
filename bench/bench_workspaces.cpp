// Fills the main window's workspace tree (model, filter, view, folders opened
// as the file says, first paint) with a generated landscape of 100,000
// services and a workspace tree of 100,000 items, and compares, in the same
// run, its time with the time LoadLandscape takes to read that file.
// Target: filling the page takes no longer than the read.
#include "app/WorkspaceFilter.h"
#include "app/WorkspaceTreeModel.h"
#include "app/WorkspaceTreeView.h"
#include "bench/LandscapeGenerator.h"
#include "model/uTools.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kItems = 100000;
constexpr int kRuns = 5;

double Median(std::vector<double> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    return pValues[pValues.size() / 2];
}

double MillisecondsOf(const QElapsedTimer& pTimer)
{
    return double(pTimer.nsecsElapsed()) / 1e6;
}

int CountItems(const QAbstractItemModel& pModel, const QModelIndex& pParent = {})
{
    int lCount = 0;
    for (int lRow = 0; lRow < pModel.rowCount(pParent); ++lRow) {
        const QModelIndex lChild = pModel.index(lRow, 0, pParent);
        lCount += pModel.hasChildren(lChild) ? CountItems(pModel, lChild)
                  : lChild.data(TWorkspaceTreeModel::KindRole).toInt() == static_cast<int>(tyTreeKind::Item) ? 1
                                                                                                           : 0;
    }
    return lCount;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);

    QTemporaryDir lDir;
    const std::string lFile = lDir.filePath(QStringLiteral("SAPUILandscape.xml")).toStdString();
    {
        std::ofstream lOut(lFile, std::ios::binary);
        lOut << GenerateLandscapeXml(kItems);
    }

    TWorkspaceTreeModel lModel;
    TWorkspaceFilterModel lFilter;
    lFilter.setSourceModel(&lModel);
    TWorkspaceTreeView lTree;
    lTree.resize(600, 700);
    lTree.setModel(&lFilter);
    lTree.show();

    std::vector<double> lReads, lFills, lOpenAlls, lFilters;
    tyLandscape lLandscape;
    for (int lRun = 0; lRun < kRuns; ++lRun) {
        lModel.setLandscape(nullptr);
        QCoreApplication::processEvents();
        QElapsedTimer lTimer;
        lTimer.start();
        lLandscape = LoadLandscape(lFile);
        lReads.push_back(MillisecondsOf(lTimer));

        lTimer.restart();
        lModel.setLandscape(&lLandscape);
        ExpandAsInFile(&lTree, lModel, lFilter);
        lTree.viewport()->repaint();
        lFills.push_back(MillisecondsOf(lTimer));

        // The worst case of the page: every folder open, then a filter that
        // keeps about half of the items (it opens every folder too).
        lTimer.restart();
        lTree.expandAll();
        lTree.viewport()->repaint();
        lOpenAlls.push_back(MillisecondsOf(lTimer));
        lTimer.restart();
        lFilter.setFilterText(QStringLiteral("a"));
        lTree.expandAll();
        lTree.viewport()->repaint();
        lFilters.push_back(MillisecondsOf(lTimer));
        lFilter.setFilterText(QString());
    }
    const int lItems = CountItems(lModel);
    if (lItems != kItems) {
        std::fprintf(stderr, "tree holds %d items instead of %d\n", lItems, kItems);
        return 2;
    }

    const double lRead = Median(lReads);
    const double lFill = Median(lFills);
    const double lRatio = lFill / lRead;
    const double lOpenAll = Median(lOpenAlls);
    const double lFiltered = Median(lFilters);
    std::printf("Workspace tree, %d items in nested folders, %d services (median of %d runs)\n", kItems, kItems,
                kRuns);
    std::printf("  LoadLandscape (same file)      %8.1f ms\n", lRead);
    std::printf("  page fill incl. first paint    %8.1f ms\n", lFill);
    std::printf("  ratio fill / read              %8.2f   target <= 1.00   %s\n", lRatio,
                lRatio <= 1.0 ? "PASS" : "FAIL");
    std::printf("  then every folder opened       %8.1f ms (ratio %.2f)\n", lOpenAll, lOpenAll / lRead);
    std::printf("  then a filter typed            %8.1f ms (ratio %.2f)\n", lFiltered, lFiltered / lRead);
    return lRatio <= 1.0 ? 0 : 1;
}
