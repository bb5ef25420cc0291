// Drives modal windows from a test the way a user would: the steps are queued
// before the window opens and run once it is the active modal window.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace modal {

using Step = std::function<void(QWidget*)>;

inline void poll(QPointer<QWidget> pBefore, bool pHadBefore, QPointer<QObject> pGuard, bool pGuarded, Step pStep,
                 int pTries)
{
    QTimer::singleShot(10, [=] {
        // Stop when the window the question belongs to, or the guard, is gone.
        if ((pHadBefore && !pBefore) || (pGuarded && !pGuard))
            return;
        QWidget* lModal = QApplication::activeModalWidget();
        if (lModal && lModal != pBefore.data() && lModal->isVisible()) {
            pStep(lModal);
            // A step that failed half-way must not leave the window open.
            if (auto* lDialog = qobject_cast<QDialog*>(lModal); lDialog && lDialog->isVisible())
                lDialog->reject();
            return;
        }
        if (pTries > 0)
            poll(pBefore, pHadBefore, pGuard, pGuarded, pStep, pTries - 1);
    });
}

// Runs pStep on the next modal window that opens above the current one.
// With pGuard, waiting ends when pGuard is destroyed (for a window that is
// expected not to open).
inline void whenOpen(Step pStep, QObject* pGuard = nullptr)
{
    QWidget* lBefore = QApplication::activeModalWidget();
    poll(lBefore, lBefore != nullptr, pGuard, pGuard != nullptr, std::move(pStep), 500);
}

// Clicks the message box button of the given role (Yes, No).
inline void answer(QWidget* pBox, QMessageBox::StandardButton pButton)
{
    auto* lBox = qobject_cast<QMessageBox*>(pBox);
    QVERIFY(lBox);
    QTest::mouseClick(lBox->button(pButton), Qt::LeftButton);
}

// The text of a message box; empty for any other window.
inline QString textOf(QWidget* pBox)
{
    auto* lBox = qobject_cast<QMessageBox*>(pBox);
    return lBox ? lBox->text() : QString();
}

// Replaces the text of an edit by typing, as after selecting all of it.
inline void retype(QLineEdit* pEdit, const QString& pText)
{
    pEdit->selectAll();
    QTest::keyClick(pEdit, Qt::Key_Delete);
    QTest::keyClicks(pEdit, pText);
}

// Chooses line pIndex of a drop-down list with the keys.
inline void choose(QComboBox* pList, int pIndex)
{
    QVERIFY2(pIndex >= 0 && pIndex < pList->count(), qPrintable(pList->objectName()));
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_Home);
    for (int i = 0; i < pIndex; ++i)
        QTest::keyClick(pList, Qt::Key_Down);
    QCOMPARE(pList->currentIndex(), pIndex);
}

} // namespace modal
