// Creates a child control whose objectName is the name the code, the issues
// and the tests use for it, so tests can find it with findChild.
#pragma once

#include <QWidget>
#include <utility>

template <class W, class... Args>
W* makeNamed(QWidget* parent, const char* name, Args&&... args)
{
    auto* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
