/*
 * Each change either runs the action at once or restarts a single-shot timer; timing every run
 * decides which path later changes take.
 */
#include "widgets/TypingPause.h"

#include "widgets/Guarded.h"

TTypingPause::TTypingPause(QObject* pParent, std::function<void()> pAction, int pPauseMs, int pSlowMs)
    : QObject(pParent), FAction(std::move(pAction)), FSlowMs(pSlowMs)
{
    FTimer.setSingleShot(true);
    FTimer.setInterval(pPauseMs);
    connectGuarded(&FTimer, &QTimer::timeout, this, &TTypingPause::run);
}

void TTypingPause::changed()
{
    if (FSlow)
        FTimer.start();
    else
        run();
}

void TTypingPause::flush()
{
    if (FTimer.isActive())
        run();
}

void TTypingPause::run()
{
    FTimer.stop();
    QElapsedTimer timer;
    timer.start();
    FAction();
    // Judged again after every run, so an action that becomes quick again runs at once on the next
    // change.
    FSlow = timer.elapsed() > FSlowMs;
}
