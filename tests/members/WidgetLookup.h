#pragma once

#include <QWidget>
#include <QtGlobal>

// A control of a window by its object name; a missing control ends the test run at once,
// since every later step would only fail less clearly.
template <typename T> T *child(QWidget *root, const char *name)
{
    T *widget = root->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}
