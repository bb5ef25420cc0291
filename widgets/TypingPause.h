// Runs an action after each change of a text the user types: at once while
// the action is quick, and once it has been slow, only after a pause in the
// typing, so that a slow action runs once for a word instead of once per
// character and never falls behind the keyboard.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class TTypingPause : public QObject {
    Q_OBJECT
  public:
    // pPauseMs: the pause that ends a word; pSlowMs: an action that took
    // longer than this waits for pauses from then on.
    TTypingPause(QObject* pParent, std::function<void()> pAction, int pPauseMs = 120, int pSlowMs = 40);

    // The text changed.
    void changed();
    // Runs a waiting action now (before something needs its result).
    void flush();
    bool waiting() const { return FTimer.isActive(); }

  private:
    void run();

    std::function<void()> FAction;
    QTimer FTimer;
    int FSlowMs;
    bool FSlow = false;
};
