#include "widgets/Application.h"

#include <QMessageBox>

#include <exception>

namespace {
QString& titleStore()
{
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
    } catch (...) {
        reportCurrentException();
    }
    // The event counts as handled: nothing else should act on it.
    return true;
}

void TApplication::reportException(const QString& message, const QWidget* pParent)
{
    QWidget* parent = pParent ? pParent->window() : nullptr;
    if (!parent)
        parent = activeModalWidget() ? activeModalWidget() : activeWindow();
    QMessageBox::critical(parent, title(), message);
}

void TApplication::reportCurrentException(const QWidget* pParent) noexcept
{
    try {
        try {
            throw;
        } catch (const std::exception& error) {
            reportException(QString::fromUtf8(error.what()), pParent);
        } catch (...) {
            reportException(tr("An unknown error occurred."), pParent);
        }
    } catch (...) {
        // Not even the box could be shown (out of memory): the operation has
        // ended all the same, and the program goes on.
    }
}
