/*
 * A fixed 260×60 blue label over its window, which showText shows and which is otherwise hidden;
 * ProgressScope pairs it with a wait cursor, and its destructor removes both.
 */
#include "ProgressBox.h"

#include <QApplication>

ProgressBox::ProgressBox(QWidget *window) : QLabel(window)
{
    setObjectName(QStringLiteral("pnlProgress"));
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("background: #1f4e9c; color: white; font-weight: bold; padding: 12px;"));
    setFixedSize(260, 60);
    hide();
}

void ProgressBox::showText(const QString &text)
{
    setText(text);
    place();
    raise();
    show();
    repaint(); // painted before the long step starts, which keeps the event loop waiting
}

void ProgressBox::place()
{
    const QWidget *window = parentWidget();
    // For example, in a 900×600 window the box sits at (320, 150); with no parent it stays where
    // it was.
    if (window)
        move((window->width() - width()) / 2, window->height() / 4);
}

ProgressScope::ProgressScope(ProgressBox &box, const QString &text) : m_box(box)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_box.showText(text);
}

ProgressScope::~ProgressScope()
{
    m_box.hide();
    QApplication::restoreOverrideCursor();
}
