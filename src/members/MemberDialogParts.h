#pragma once

#include <QDialogButtonBox>
#include <QPushButton>
#include <functional>

class QDialog;
class QLayout;

// A control with its control name, so tests and layouts can find it.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A push button with its control name, added to `layout` when one is given. Buttons that
// are not the dialog's default do not take Enter by being focused.
QPushButton *namedButton(QWidget *parent, const char *name, const QString &caption, QLayout *layout = nullptr);

#include "SaveCancelButtons.h"
