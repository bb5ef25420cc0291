// Editing a service in the services window on a generated landscape of
// 100,000 services (offscreen): opening the current service's editor,
// changing its description, OK until the window is painted again, against
// the filter change to "SAPGUI" in the same window: at most its time. The
// opening and the filter change are printed against LoadLandscape as well;
// bench_services measures those on both platforms with memory.
#include "bench/LandscapeGenerator.h"
#include "model/uTools.h"
#include "services/ColOrder.h"
#include "services/uServices.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kServices = 100000;
constexpr int kRuns = 3;

double Median(std::vector<double> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    return pValues[pValues.size() / 2];
}

double MillisecondsOf(const QElapsedTimer& pTimer)
{
    return double(pTimer.nsecsElapsed()) / 1e6;
}

struct TEditTimes {
    double OpenMs = 0; // edit button clicked until the editor runs its loop
    double OkMs = 0;   // OK clicked until the services window is painted
};

// Edits (or copies) the current service of the window as a user would: the
// edit (or copy) button, a new description, OK.
TEditTimes EditOnce(QWidget* pWindow, int pRun, const char* pButton)
{
    TEditTimes times;
    QElapsedTimer open, ok;
    // Runs as soon as the editor's modal loop has started.
    QTimer::singleShot(0, qApp, [&] {
        times.OpenMs = MillisecondsOf(open);
        QWidget* dialog = QApplication::activeModalWidget();
        dialog->findChild<QWidget*>(QStringLiteral("ledtDescription"))
            ->findChild<QLineEdit*>()
            ->setText(QStringLiteral("edited %1").arg(pRun));
        ok.start();
        dialog->findChild<QPushButton*>(QStringLiteral("bbtOk"))->click();
    });
    open.start();
    pWindow->findChild<QPushButton*>(QString::fromLatin1(pButton))->click();
    pWindow->repaint();
    times.OkMs = MillisecondsOf(ok);
    return times;
}

// One opening: the time until the filled window is shown and painted, the
// time of choosing "SAPGUI" until the window is painted again, and one edit.
void OpenOnce(tyLandscape& pLandscape, double& pOpenMs, double& pFilterMs, TEditTimes& pEdit, TEditTimes& pCopy,
              int pRun)
{
    QElapsedTimer timer;
    // Runs once the modal loop has shown the window.
    QTimer::singleShot(0, qApp, [&] {
        QWidget* window = QApplication::activeModalWidget();
        window->repaint();
        pOpenMs = MillisecondsOf(timer);

        auto* types = window->findChild<QComboBox*>(QStringLiteral("cbxServiceType"));
        QElapsedTimer filter;
        filter.start();
        types->setCurrentIndex(types->findText(QStringLiteral("SAPGUI")));
        window->repaint();
        pFilterMs = MillisecondsOf(filter);
        pEdit = EditOnce(window, pRun, "bbtServicessEdit");
        pCopy = EditOnce(window, pRun, "bbtServicessCopy");
        window->close();
    });
    timer.start();
    ManageServices(pLandscape);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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

    std::vector<double> read, open, filter, editOpen, editOk, edit, copy;
    tyLandscape landscape;
    for (int run = 0; run < kRuns; ++run) {
        landscape = tyLandscape(); // freeing the previous run's records is not part of the read
        QElapsedTimer timer;
        timer.start();
        tyLandscape loaded = LoadLandscape(file.toStdString());
        read.push_back(MillisecondsOf(timer));
        landscape = std::move(loaded);

        double openMs = 0, filterMs = 0;
        TEditTimes editTimes, copyTimes;
        OpenOnce(landscape, openMs, filterMs, editTimes, copyTimes, run);
        copy.push_back(copyTimes.OpenMs + copyTimes.OkMs);
        open.push_back(openMs);
        filter.push_back(filterMs);
        editOpen.push_back(editTimes.OpenMs);
        editOk.push_back(editTimes.OkMs);
        edit.push_back(editTimes.OpenMs + editTimes.OkMs);
    }
    QFile::remove(ColOrderFileFor(QCoreApplication::applicationFilePath()));

    const double readMs = Median(read), openMs = Median(open), filterMs = Median(filter);
    const double editMs = Median(edit);
    const bool openOk = openMs <= 2 * readMs, filterOk = filterMs <= readMs, editOk2 = editMs <= filterMs;
    std::printf("services window on %d services (%lld bytes), median of %d runs\n", kServices,
                static_cast<long long>(QFile(file).size()), kRuns);
    std::printf("  LoadLandscape          %9.1f ms\n", readMs);
    std::printf("  open until shown       %9.1f ms  ratio %.2f  target <= 2.00  %s\n", openMs,
                openMs / readMs, openOk ? "PASS" : "FAIL");
    std::printf("  filter to \"SAPGUI\"     %9.1f ms  ratio %.2f  target <= 1.00  %s\n", filterMs,
                filterMs / readMs, filterOk ? "PASS" : "FAIL");
    std::printf("  edit: editor open      %9.1f ms\n", Median(editOpen));
    std::printf("  edit: OK until painted %9.1f ms\n", Median(editOk));
    std::printf("  edit and OK            %9.1f ms  ratio %.2f of the filter change  target <= 1.00  %s\n", editMs,
                editMs / filterMs, editOk2 ? "PASS" : "FAIL");
    std::printf("  copy and OK            %9.1f ms  ratio %.2f of the filter change  (no target)\n", Median(copy),
                Median(copy) / filterMs);
    return openOk && filterOk && editOk2 ? 0 : 1;
}
