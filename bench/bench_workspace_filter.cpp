// Typing in the workspace tree's filter of the main window on a landscape of
// 100,000 services and a workspace tree of 100,000 items: six characters at
// ten a second, timed from the moment the last one was typed until the tree
// shows the filtered result and is painted. Keys are queued at the times a
// user types them, so a keystroke that arrives while the window is busy
// waits as it would on a real desktop. Target: settled within 300 ms of the
// last key, for each of three runs, the first on the freshly loaded page. A
// single filter run on the whole word (as pasted) is printed too, from the
// moment of the paste, pause included.
//
// Offscreen platform; `bench_workspace_filter` takes no arguments.
#include "app/WorkspaceFilter.h"
#include "app/uMain.h"
#include "bench/LandscapeGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kItems = 100000;
constexpr int kRuns = 3;
constexpr qint64 kKeyGapMs = 100; // ten characters a second
const QString kWord = QStringLiteral("financ");

double Median(std::vector<double> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    return pValues[pValues.size() / 2];
}

void RunUntil(const QElapsedTimer& pClock, qint64 pMs)
{
    while (pClock.elapsed() < pMs) {
        QApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
}

void PostKey(QWidget* pTarget, QChar pChar)
{
    QCoreApplication::postEvent(pTarget, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(pChar)));
    QCoreApplication::postEvent(pTarget,
                                new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, QString(pChar)));
}

// Types the word at ten characters a second; returns the milliseconds from
// the last key until the tree shows the word's filter, painted.
double TypeAndSettle(QLineEdit* pEdit, QTreeView* pTree, TWorkspaceFilterModel* pFilter)
{
    QElapsedTimer clock;
    clock.start();
    for (qsizetype i = 0; i < kWord.size(); ++i) {
        RunUntil(clock, i * kKeyGapMs);
        PostKey(pEdit, kWord[i]);
    }
    const qint64 lastKey = (kWord.size() - 1) * kKeyGapMs;
    while (pFilter->filterText() != kWord || pEdit->text() != kWord) {
        QApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    QApplication::processEvents();
    pTree->viewport()->repaint();
    return double(clock.nsecsElapsed()) / 1e6 - double(lastKey);
}

void Clear(QLineEdit* pEdit, TWorkspaceFilterModel* pFilter)
{
    pEdit->clear();
    while (!pFilter->filterText().isEmpty()) {
        QApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("SAPUILandscape.xml"));
    {
        std::ofstream out(file.toStdString(), std::ios::binary);
        out << GenerateLandscapeXml(kItems);
    }
    TfrmMain window;
    window.resize(1000, 800);
    window.show();
    window.OpenLandscapeFile(file);
    auto* edit = window.findChild<QLineEdit*>(QStringLiteral("edtWorkspacesFilter"));
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvWorkspaces"));
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    auto* filter = qobject_cast<TWorkspaceFilterModel*>(tree->model());
    if (!edit || !tree || !pages || !filter) {
        std::fprintf(stderr, "the workspace page was not found\n");
        return 2;
    }
    for (int page = 0; page < pages->count(); ++page)
        if (pages->widget(page)->isAncestorOf(tree))
            pages->setCurrentIndex(page);
    QApplication::processEvents();

    // Typed on the freshly loaded page first: the window knows nothing yet
    // of how long a filter takes on this tree.
    edit->setFocus();
    std::vector<double> settles;
    for (int run = 0; run < kRuns; ++run) {
        settles.push_back(TypeAndSettle(edit, tree, filter));
        Clear(edit, filter);
    }

    // One filter run on the whole word, as a single paste gives it.
    QElapsedTimer once;
    once.start();
    edit->setText(kWord);
    while (filter->filterText() != kWord) {
        QApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    tree->viewport()->repaint();
    const double onceMs = double(once.nsecsElapsed()) / 1e6;
    const double worst = *std::max_element(settles.begin(), settles.end());
    const bool ok = worst <= 300;
    std::printf("workspace tree filter, %d items, offscreen\n", kItems);
    std::printf("  one filter run (pasted word)          %8.1f ms\n", onceMs);
    std::printf(
        "  \"%s\" typed at 10/s, settled after     %8.1f ms median, %.1f ms worst of %d  target <= 300  %s\n",
        qPrintable(kWord), Median(settles), worst, kRuns, ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
