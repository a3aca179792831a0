/*
 * Decides which drags a slot view takes. Every enter, move and drop asks the host's callback for
 * the picture ID the drag carries. Without a callback, or with an empty ID, the event is ignored.
 * An accepted drop emits pictureDropped with that ID.
 */
#include "CompareSlotView.h"

#include <QDropEvent>

QString CompareSlotView::pictureOf(const QDropEvent *event) const
{
    return m_pictureOf ? m_pictureOf(event->mimeData()) : QString();
}

void CompareSlotView::dragEnterEvent(QDragEnterEvent *event)
{
    if (pictureOf(event).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

// Checked again on every move, because an ignored move event disallows a drop at that position.
void CompareSlotView::dragMoveEvent(QDragMoveEvent *event)
{
    if (pictureOf(event).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void CompareSlotView::dropEvent(QDropEvent *event)
{
    const QString id = pictureOf(event);
    if (id.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit pictureDropped(id);
}
