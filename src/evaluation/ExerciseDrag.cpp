/*
 * Moves exercise IDs from one DataGrid to another by drag and drop, using event filters on both
 * grids' viewports. The object is owned by the source grid. A left press on the source starts
 * tracking, and a move past the platform's drag distance asks selectedIds for the IDs and runs a
 * copy drag. The drag carries them as comma-separated text under mimeType. The target accepts only
 * that format and hands the parsed IDs to the dropped callback.
 */
#include "ExerciseDrag.h"

#include "DataGrid.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

QMimeData *ExerciseDrag::mimeFor(const QVector<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    auto *mime = new QMimeData;
    // IDs 3, 17 and 42 travel as the bytes "3,17,42"; Latin-1 is enough because only digits and
    // commas occur.
    mime->setData(mimeType(), parts.join(QLatin1Char(',')).toLatin1());
    return mime;
}

QVector<int> ExerciseDrag::idsOf(const QMimeData *mime)
{
    QVector<int> ids;
    if (!mime || !mime->hasFormat(mimeType()))
        return ids;
    for (const QByteArray &part : mime->data(mimeType()).split(',')) {
        bool ok = false;
        const int id = part.toInt(&ok);
        // Parts that do not parse, or that are not positive, are skipped, so "3,,x,-1,7" gives 3
        // and 7.
        if (ok && id > 0)
            ids.append(id);
    }
    return ids;
}

ExerciseDrag::ExerciseDrag(DataGrid *source, std::function<QVector<int>()> selectedIds, DataGrid *target,
                           std::function<void(const QVector<int> &)> dropped)
    : QObject(source), m_source(source), m_target(target), m_selectedIds(std::move(selectedIds)),
      m_dropped(std::move(dropped))
{
    // Both filters sit on the viewports, where an item view receives its mouse and drag events.
    // Both the target view and its viewport must accept drops.
    m_source->view()->viewport()->installEventFilter(this);
    m_target->view()->viewport()->setAcceptDrops(true);
    m_target->view()->setAcceptDrops(true);
    m_target->view()->viewport()->installEventFilter(this);
}

bool ExerciseDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_source->view()->viewport())
        return sourceEvent(event);
    if (watched == m_target->view()->viewport())
        return targetEvent(event);
    return false;
}

bool ExerciseDrag::sourceEvent(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left press arms a drag; the press point is kept so the distance of later moves
        // can be measured.
        m_pressed = mouse->button() == Qt::LeftButton;
        m_pressAt = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed = false;
    } else if (event->type() == QEvent::MouseMove && m_pressed) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Shorter moves pass through, so the grid still handles its own selection.
        if ((mouse->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        // Cleared before the drag, so one press starts at most one drag.
        m_pressed = false;
        const QVector<int> ids = m_selectedIds();
        if (ids.isEmpty())
            return false;
        auto *drag = new QDrag(m_source);
        drag->setMimeData(mimeFor(ids));
        // exec blocks until the drop or cancel. Returning true keeps the grid from also handling
        // this move.
        drag->exec(Qt::CopyAction);
        return true;
    }
    return false;
}

bool ExerciseDrag::targetEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (drag->mimeData()->hasFormat(mimeType()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps the view's own drag handling from overriding the accept or ignore
        // decided here.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QVector<int> ids = idsOf(drop->mimeData());
        // A drop that carries no valid IDs is left to the view itself.
        if (ids.isEmpty())
            return false;
        drop->acceptProposedAction();
        m_dropped(ids);
        return true;
    }
    default:
        return false;
    }
}
