/*
 * Keeps the application title in a function-local static and catches any exception that escapes
 * event delivery, showing its message in a critical box and treating the event as handled.
 */
#include "app/Application.h"

#include <QMessageBox>

#include <exception>

namespace {
QString& titleStore()
{
    // Built on first use, so title() and setTitle() share it without a global.
    static QString title;
    return title;
}
} // namespace

QString TApplication::title() { return titleStore(); }

void TApplication::setTitle(const QString& title) { titleStore() = title; }

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportException(QString::fromUtf8(error.what()));
    } catch (...) {
        reportException(tr("An unknown error occurred."));
    }
    // The event counts as handled: nothing else should act on it.
    return true;
}

void TApplication::reportException(const QString& message)
{
    // Parents the box on an open modal dialog if there is one, otherwise on the active window.
    QMessageBox::critical(activeModalWidget() ? activeModalWidget() : activeWindow(), title(),
                          message);
}
