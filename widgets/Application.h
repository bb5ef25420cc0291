// The application object and the program's crash reporter. Handlers run
// behind the boundary of app/Guarded.h, which shows an error that escapes
// them here and returns to Qt normally; notify() is the last net for what
// escapes any other event handler. Either way the error box shows the
// message, and the operation that raised it ends there: what must not change
// on failure is kept by the operation itself (it builds its result aside and
// replaces the old state only on success).
#pragma once

#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The application title: the main window's caption and the caption of
    // the error box. Kept apart from applicationDisplayName, which the X11
    // platform would append to every window's caption.
    static QString title();
    static void setTitle(const QString& title);

    // Shows the error box with the message over pParent's window; without a
    // parent, over the active modal window or the active window.
    static void reportException(const QString& message, const QWidget* pParent = nullptr);

    // Shows the exception being handled (call from a catch block only).
    // Never raises: a failure to show the box is swallowed.
    static void reportCurrentException(const QWidget* pParent = nullptr) noexcept;
};
