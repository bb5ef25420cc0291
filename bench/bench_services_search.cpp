// The search box of the services window on a generated landscape of 100,000
// services, against the type filter change measured in the same run: each
// keystroke (typing "treasury", then three backspaces, then a word that is
// not ASCII) is timed from the key to the repainted grid. Target: every
// keystroke at most half the time of the type filter change. The sort by a
// header click is printed too, without a target.
//
// Offscreen platform; `bench_services_search` takes no arguments.
#include "bench/LandscapeGenerator.h"
#include "model/uTools.h"
#include "services/ColOrder.h"
#include "services/uServices.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kServices = 100000;
constexpr int kFilterRuns = 5;

double Median(std::vector<double> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    return pValues[pValues.size() / 2];
}

double MillisecondsOf(const QElapsedTimer& pTimer)
{
    return double(pTimer.nsecsElapsed()) / 1e6;
}

// Lets the window handle what is queued and paints it.
void Settle(QWidget* pWindow)
{
    QApplication::processEvents();
    pWindow->repaint();
}

// The time of one step until the window is painted again.
template <class Step> double Timed(QWidget* pWindow, Step pStep)
{
    QElapsedTimer timer;
    timer.start();
    pStep();
    Settle(pWindow);
    return MillisecondsOf(timer);
}

void Key(QWidget* pTarget, int pKey, const QString& pText)
{
    QKeyEvent press(QEvent::KeyPress, pKey, Qt::NoModifier, pText);
    QApplication::sendEvent(pTarget, &press);
    QKeyEvent release(QEvent::KeyRelease, pKey, Qt::NoModifier, pText);
    QApplication::sendEvent(pTarget, &release);
}

struct TFigures {
    std::vector<double> FilterMs;
    std::vector<double> KeyMs;
    std::vector<QString> Keys;
    double SortMs = 0;
};

void Measure(QWidget* pWindow, TFigures& pFigures)
{
    Settle(pWindow);
    auto* types = pWindow->findChild<QComboBox*>(QStringLiteral("cbxServiceType"));
    auto* search = pWindow->findChild<QLineEdit*>(QStringLiteral("edtSearch"));
    auto* grid = pWindow->findChild<TStringGrid*>(QStringLiteral("sgServices"));
    for (int run = 0; run < kFilterRuns; ++run) {
        pFigures.FilterMs.push_back(
            Timed(pWindow, [&] { types->setCurrentIndex(types->findText(QStringLiteral("SAPGUI"))); }));
        pFigures.FilterMs.push_back(
            Timed(pWindow, [&] { types->setCurrentIndex(types->findText(QStringLiteral("*ALL*"))); }));
    }
    search->setFocus();
    const auto type = [&](const QString& pWord) {
        for (const QChar c : pWord) {
            pFigures.Keys.push_back(QString(c));
            pFigures.KeyMs.push_back(Timed(pWindow, [&] { Key(search, 0, QString(c)); }));
        }
    };
    type(QStringLiteral("treasury"));
    for (int i = 0; i < 3; ++i) {
        pFigures.Keys.push_back(QStringLiteral("\u232b"));
        pFigures.KeyMs.push_back(Timed(pWindow, [&] { Key(search, Qt::Key_Backspace, QString()); }));
    }
    search->clear();
    type(QStringLiteral("qualitä"));
    search->clear();
    Settle(pWindow);
    pFigures.SortMs = Timed(pWindow, [&] { grid->sortByColumn(21, Qt::AscendingOrder); });
    pWindow->close();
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
        QFile out(file);
        const std::string xml = GenerateLandscapeXml(kServices);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(xml.data(), qint64(xml.size())) != qint64(xml.size())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 2;
        }
    }
    tyLandscape landscape = LoadLandscape(file.toStdString());

    TFigures figures;
    QTimer::singleShot(0, qApp, [&] { Measure(QApplication::activeModalWidget(), figures); });
    ManageServices(landscape);
    QFile::remove(ColOrderFileFor(QCoreApplication::applicationFilePath()));

    const double filter = Median(figures.FilterMs);
    const double slowest = *std::max_element(figures.KeyMs.begin(), figures.KeyMs.end());
    std::printf("services window search on %d services, offscreen\n", kServices);
    std::printf("  type filter change (median of %zu)  %8.1f ms\n", figures.FilterMs.size(), filter);
    for (std::size_t i = 0; i < figures.KeyMs.size(); ++i)
        std::printf("  key %-4s %8.1f ms\n", qPrintable(figures.Keys[i]), figures.KeyMs[i]);
    const double ratio = slowest / filter;
    const bool ok = ratio <= 0.5;
    std::printf("  slowest keystroke %8.1f ms  ratio %.2f  target <= 0.50  %s\n", slowest, ratio,
                ok ? "PASS" : "FAIL");
    std::printf("  sort by Name (no target)  %8.1f ms\n", figures.SortMs);
    return ok ? 0 : 1;
}
