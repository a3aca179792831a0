/*
 * Wraps the member column's thumbnail strip in a fixed-height panel that starts at the large
 * height. The panel watches the strip's viewport so every resize recomputes the cell height. It
 * puts F9, F10 and Ctrl+S on the owning window to switch between the two heights or save the
 * selected picture.
 */
#include "ThumbnailPanel.h"

#include "PostureMemberColumn.h"
#include "ThumbnailCommands.h"
#include "ThumbnailStrip.h"

#include <QEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
constexpr int kCellMargin = 10;
}

ThumbnailPanel::ThumbnailPanel(TdmDBCommon &dm, PostureMemberColumn &column, QWidget *window)
    : QWidget(window), m_dm(dm), m_column(column)
{
    setObjectName(QStringLiteral("pnlThumbnail"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(column.ImageEnMView);
    setLarge();
    column.ImageEnMView->viewport()->installEventFilter(this);
    addShortcut(window, QKeySequence(Qt::Key_F9), &ThumbnailPanel::setSmall);
    addShortcut(window, QKeySequence(Qt::Key_F10), &ThumbnailPanel::setLarge);
    addShortcut(window, QKeySequence(Qt::CTRL | Qt::Key_S), &ThumbnailPanel::saveSelected);
}

void ThumbnailPanel::addShortcut(QWidget *window, const QKeySequence &keys, void (ThumbnailPanel::*action)())
{
    auto *shortcut = new QShortcut(keys, window);
    // WidgetWithChildrenShortcut makes the key fire only while focus is inside `window`. Several
    // posture windows can then hold the same keys, each acting on its own panel.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
}

bool ThumbnailPanel::eventFilter(QObject *watched, QEvent *event)
{
    ThumbnailStrip *strip = m_column.ImageEnMView;
    if (watched == strip->viewport() && event->type() == QEvent::Resize)
        strip->setCellHeight(strip->viewport()->height() - kCellMargin);
    return QWidget::eventFilter(watched, event);
}

void ThumbnailPanel::saveSelected() { saveSelectedThumbnail(m_column.pictures(), *m_column.ImageEnMView); }
