// The pause before a slow action on typed text: a quick action runs at once
// for every change; once it was slow, changes wait for a pause and run it
// once, and flush() runs a waiting action at once.
#include "widgets/TypingPause.h"

#include <QTest>
#include <QThread>

class tst_TypingPause : public QObject {
    Q_OBJECT
  private slots:
    void quickRunsAtOnceSlowWaitsForAPause();
};

void tst_TypingPause::quickRunsAtOnceSlowWaitsForAPause()
{
    int runs = 0;
    int costMs = 0;
    TTypingPause pause(nullptr, [&] {
        ++runs;
        QThread::msleep(static_cast<unsigned long>(costMs));
    }, 300, 100);

    pause.changed();
    pause.changed();
    QCOMPARE(runs, 2);

    costMs = 150; // this run is slow: the next changes wait
    pause.changed();
    QCOMPARE(runs, 3);
    for (int key = 0; key < 4; ++key)
        pause.changed();
    QCOMPARE(runs, 3);
    QTRY_COMPARE_WITH_TIMEOUT(runs, 4, 3000); // once, after the pause
    QTest::qWait(400);
    QCOMPARE(runs, 4);

    pause.changed();
    QVERIFY(pause.waiting());
    pause.flush();
    QCOMPARE(runs, 5);
    QVERIFY(!pause.waiting());
}

QTEST_MAIN(tst_TypingPause)
#include "tst_typingpause.moc"
