/*
 * Selects, moves and reshapes drawing objects with the mouse, and paints the selection's frames
 * and grips. A left press first tries a grip of a selected sizeable object, then falls back to
 * picking by hit test; either path snapshots the affected objects in m_before. Each move restores
 * the snapshots and reapplies the total offset from the press, so drags never accumulate rounding.
 * Release applies the last position and reports each touched object only if the pointer moved;
 * cancel restores the snapshots.
 */
#include "imaging/SelectTool.h"

#include <QPainter>

namespace kinetrix::imaging {

QString SelectTool::id() const
{
    return QStringLiteral("select");
}

void SelectTool::notifySelection()
{
    if (context().selectionChanged)
        context().selectionChanged();
}

bool SelectTool::startReshape(const ToolMouseEvent &event)
{
    Drawing &drawing = *context().drawing;
    // The first selected, sizeable object with a grip under the pointer wins, and only it is
    // snapshotted.
    for (ObjectHandle h : drawing.selection()) {
        const DrawObject &o = *drawing.object(h);
        if (!(o.flags & Sizeable))
            continue;
        const int grip = handleAt(o, event.position, context().tolerance);
        if (grip < 0)
            continue;
        m_grip = handles(o)[grip];
        m_reshaped = h;
        m_before.insert(h, o);
        m_mode = Mode::Reshaping;
        return true;
    }
    return false;
}

void SelectTool::pick(const ToolMouseEvent &event)
{
    Drawing &drawing = *context().drawing;
    RenderOptions options;
    options.measure = context().measure;
    const ObjectHandle hit = objectAt(drawing, event.position, context().tolerance, options);
    // Shift and Ctrl both toggle membership instead of replacing the selection.
    const bool adding = event.modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    if (hit == kNoObject) {
        // A click on empty space clears the selection unless a modifier is held.
        if (!adding && !drawing.selection().isEmpty()) {
            drawing.unselectAll();
            notifySelection();
        }
        return;
    }
    // Unselecting with a modifier starts no drag.
    if (adding && drawing.isSelected(hit)) {
        drawing.unselect(hit);
        notifySelection();
        return;
    }
    // Clicking an object already selected keeps the whole selection, so several objects can be
    // dragged together.
    if (!drawing.isSelected(hit)) {
        if (!adding)
            drawing.unselectAll();
        drawing.select(hit);
        notifySelection();
    }
    for (ObjectHandle h : drawing.selection()) {
        if (drawing.object(h)->flags & Movable)
            m_before.insert(h, *drawing.object(h));
    }
    // Only movable objects are snapshotted; if none are, the press starts no drag.
    m_mode = m_before.isEmpty() ? Mode::Idle : Mode::Moving;
}

void SelectTool::mousePress(const ToolMouseEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    // Clears snapshots left from an earlier press before either path adds to them.
    m_before.clear();
    m_pressAt = event.pixel();
    if (!startReshape(event))
        pick(event);
}

void SelectTool::mouseMove(const ToolMouseEvent &event)
{
    Drawing &drawing = *context().drawing;
    // Offset from the press, not from the last move.
    const QPoint delta = event.pixel() - m_pressAt;
    if (m_mode == Mode::Moving) {
        for (auto it = m_before.cbegin(); it != m_before.cend(); ++it) {
            // Handles that no longer resolve to an object are skipped.
            if (DrawObject *o = drawing.object(it.key())) {
                *o = it.value();
                o->moveBy(delta.x(), delta.y());
            }
        }
    } else if (m_mode == Mode::Reshaping) {
        if (DrawObject *o = drawing.object(m_reshaped)) {
            *o = m_before.value(m_reshaped);
            dragHandle(*o, m_grip, event.pixel());
        }
    }
}

void SelectTool::mouseRelease(const ToolMouseEvent &event)
{
    // Idle after a press that started nothing, or a non-left press.
    if (m_mode == Mode::Idle)
        return;
    mouseMove(event);
    // A release at the press pixel counts as no change, so no callback fires.
    const bool changed = event.pixel() != m_pressAt;
    // Keys are copied before m_before is cleared.
    const QList<ObjectHandle> touched = m_before.keys();
    m_mode = Mode::Idle;
    m_before.clear();
    if (!changed || !context().objectMovedOrResized)
        return;
    for (ObjectHandle h : touched)
        context().objectMovedOrResized(h);
}

void SelectTool::mouseDoubleClick(const ToolMouseEvent &)
{
    // Undoes any drag the double click's own presses began before unselecting.
    cancel();
    context().drawing->unselectAll();
    notifySelection();
}

void SelectTool::cancel()
{
    // An interrupted drag puts the objects back where they were.
    if (m_mode != Mode::Idle && isActive()) {
        for (auto it = m_before.cbegin(); it != m_before.cend(); ++it) {
            if (DrawObject *o = context().drawing->object(it.key()))
                *o = it.value();
        }
    }
    m_mode = Mode::Idle;
    m_before.clear();
}

void SelectTool::paintPreview(QPainter &painter, const RenderOptions &options) const
{
    paintSelection(painter, *context().drawing, options, context().tolerance);
}

QRectF SelectTool::previewBounds(const RenderOptions &options) const
{
    return selectionBounds(*context().drawing, options, context().tolerance);
}

void paintSelection(QPainter &painter, const Drawing &drawing, const RenderOptions &options, double grip)
{
    painter.save();
    // Width 0 makes a cosmetic pen.
    const QPen frame(Qt::black, 0, Qt::DashLine); // cosmetic: one screen pixel at any zoom
    for (ObjectHandle h : drawing.selection()) {
        const DrawObject &o = *drawing.object(h);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(objectBounds(o, options));
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::white);
        // Each grip is a white square of half-size grip centred on the handle.
        for (const Handle &hd : handles(o))
            painter.drawRect(QRectF(hd.position - QPointF(grip, grip), QSizeF(2 * grip, 2 * grip)));
    }
    painter.restore();
}

QRectF selectionBounds(const Drawing &drawing, const RenderOptions &options, double grip)
{
    QRectF all;
    for (ObjectHandle h : drawing.selection())
        all |= objectBounds(*drawing.object(h), options);
    // Nothing selected gives a null rectangle rather than a margin-sized one.
    if (all.isNull())
        return all;
    // Grips centred on the frame stick out by their half-size, plus one pixel.
    const double margin = grip + 1;
    return all.adjusted(-margin, -margin, margin, margin);
}

} // namespace kinetrix::imaging
