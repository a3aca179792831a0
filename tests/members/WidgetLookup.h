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

#include <QDialog>
#include <QPushButton>
#include <QTest>

// Presses the dialog's "저장" as the user would; true when the dialog closed with OK (a
// failed save keeps it open).
inline bool pressSave(QDialog &dialog)
{
    QTest::mouseClick(child<QPushButton>(&dialog, "btnSave"), Qt::LeftButton);
    return dialog.result() == QDialog::Accepted;
}
