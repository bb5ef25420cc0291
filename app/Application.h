// The application object and the program's crash reporter: an exception that
// escapes any event handler is caught here, once, and shown to the user in an
// error box with its message. The operation that raised it ends there; state
// is what the operation left before it raised (the model's operations build
// their results aside and replace the old state only on success).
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

    // Shows the error box for an exception that escaped an event handler.
    static void reportException(const QString& message);
};
