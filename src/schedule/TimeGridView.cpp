/*
 * A time grid: day columns to the right of an hour ruler, each a stack of 48 half-hour slots under
 * a date header and an all-day strip. pointOf and slotAt convert between times and pixels, and
 * boxes() lays out one box per timed occurrence per day plus one strip box per all-day or
 * multi-day occurrence, which the base paints and hit-tests. Painting runs grid, selection, boxes,
 * drag outline and header, in that order. Presses begin m_drag as a slot drag or one of four event
 * drags; the base's move and release handlers finish it.
 */
#include "TimeGridView.h"

#include "EventLayout.h"
#include "ScheduleModel.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace kinetrix::schedule {

namespace {

constexpr int kEdge = 4; // pixels at an event's top and bottom that resize it
// 24 * 60 / 30 gives 48 slots.
constexpr int kSlotsPerDay = 24 * 60 / TimeGridView::kSlotMinutes;

QDate mondayOf(const QDate &day)
{
    // dayOfWeek runs from 1 (Monday) to 7, so a Thursday (4) moves back 3 days.
    return day.addDays(1 - day.dayOfWeek());
}

} // namespace

TimeGridView::TimeGridView(ScheduleModel &model, Span span, QWidget *parent) : SchedulerView(model, parent), m_span(span)
{
    // 46 + 48 * 20 = 1006 pixels, so every slot fits and a scroll area scrolls the rest.
    setMinimumHeight(gridTop() + kSlotsPerDay * kSlotHeight);
}

QSize TimeGridView::sizeHint() const
{
    return {kRulerWidth + dayCount() * 160, gridTop() + kSlotsPerDay * kSlotHeight};
}

void TimeGridView::setDayViewDays(int days)
{
    // At least one day is shown.
    m_dayViewDays = qMax(1, days);
    setAnchor(anchor()); // the period changed
}

QDate TimeGridView::firstDay() const
{
    // The day view's date sits in the middle: 3 days gives -(2) / 2 = -1, so yesterday comes
    // first; with 4 days it is still -1, so the extra day falls after.
    return m_span == Span::Day ? anchor().addDays(-(m_dayViewDays - 1) / 2) : mondayOf(anchor());
}

int TimeGridView::dayCount() const
{
    return m_span == Span::Day ? m_dayViewDays : m_span == Span::WorkWeek ? 5 : 7;
}

QDate TimeGridView::stepped(const QDate &date, int direction) const
{
    // The day view steps one day however many it shows; both week views step seven.
    return date.addDays(direction * (m_span == Span::Day ? 1 : 7));
}

double TimeGridView::dayWidth() const
{
    return double(width() - kRulerWidth) / dayCount();
}

QPoint TimeGridView::pointOf(const QDateTime &time) const
{
    const int day = int(firstDay().daysTo(time.date()));
    const int minutes = time.time().hour() * 60 + time.time().minute();
    // Minutes become pixels at 20 per 30: 9:00 is 540 minutes, 360 px below the grid's top at 46,
    // so y is 406.
    return {int(kRulerWidth + day * dayWidth()), gridTop() + minutes * kSlotHeight / kSlotMinutes};
}

QDateTime TimeGridView::slotAt(const QPoint &point) const
{
    // Clamping maps points beyond the grid, such as those in the ruler, to the first or last day
    // and slot.
    const int day = qBound(0, int((point.x() - kRulerWidth) / dayWidth()), dayCount() - 1);
    const int slot = qBound(0, (point.y() - gridTop()) / kSlotHeight, kSlotsPerDay - 1);
    // For example y = 406 gives (406 - 46) / 20 = slot 18, that is 9:00.
    return QDateTime(firstDay().addDays(day), QTime(0, 0)).addSecs(qint64(slot) * kSlotMinutes * 60);
}

QList<SchedulerView::EventBox> TimeGridView::boxes()
{
    QList<EventBox> result;
    const QList<Occurrence> &all = shown();
    for (int d = 0; d < dayCount(); ++d) {
        const QDate day = firstDay().addDays(d);
        const QDateTime dayStart(day, QTime(0, 0));
        const double left = kRulerWidth + d * dayWidth();
        QList<Occurrence> timed;
        for (const Occurrence &o : EventLayout::onDay(all, day)) {
            // daysTo counts midnights crossed, so an event from 23:00 to 01:00 the next day also
            // goes to the strip.
            if (model().at(o.row).isAllDay() || o.start.daysTo(o.finish) >= 1) {
                // A strip box is made once: on its start date, or in the first column when it
                // began before the days shown.
                if (o.start.date() == day || d == 0) { // once, from its first day shown
                    // One second off the finish keeps an event ending at midnight off that day:
                    // Monday 00:00 to Wednesday 00:00 ends on Tuesday, so it spans 2 days.
                    const qint64 days = qMax<qint64>(1, day.daysTo(o.finish.addSecs(-1).date()) + 1);
                    // The width is cut at the last day shown.
                    result.append({QRectF(left, kHeaderHeight + 1, dayWidth() * qMin<qint64>(dayCount() - d, days),
                                          kAllDayHeight - 2),
                                   o});
                }
                continue;
            }
            timed.append(o);
        }
        // Placements follow timed's order, each giving the occurrence's column and how many
        // columns share the day.
        const QList<Placement> placements = EventLayout::columns(timed);
        for (int i = 0; i < timed.size(); ++i) {
            const Occurrence &o = timed.at(i);
            const double width = (dayWidth() - 4) / placements.at(i).columns;
            const qint64 fromMinutes = qMax<qint64>(0, dayStart.secsTo(o.start) / 60);
            const qint64 toMinutes = qMin<qint64>(24 * 60, dayStart.secsTo(o.finish) / 60);
            const double top = gridTop() + double(fromMinutes) * kSlotHeight / kSlotMinutes;
            // A box is at least 10 minutes tall, about 7 px, so a zero-length event can still be
            // seen and picked.
            const double bottom = gridTop() + double(qMax(toMinutes, fromMinutes + 10)) * kSlotHeight / kSlotMinutes;
            result.append({QRectF(left + 2 + placements.at(i).column * width, top, width, bottom - top), o});
        }
    }
    return result;
}

void TimeGridView::paintGrid(QPainter &painter)
{
    painter.fillRect(rect(), Qt::white);
    for (int slot = 0; slot < kSlotsPerDay; ++slot) {
        const int y = gridTop() + slot * kSlotHeight;
        const bool working = slot >= 18 && slot < 36; // 9:00 to 18:00
        painter.fillRect(QRect(kRulerWidth, y, width() - kRulerWidth, kSlotHeight),
                         working ? QColor(0xff, 0xfb, 0xe6) : QColor(0xf4, 0xf4, 0xf4));
        // Darker lines mark the hours, lighter ones the half hours.
        painter.setPen(slot % 2 ? QColor(0xe0, 0xe0, 0xe0) : QColor(0xb8, 0xb8, 0xb8));
        painter.drawLine(kRulerWidth, y, width(), y);
        // Labels go on the hours only: slot 18 reads "09:00".
        if (slot % 2 == 0) {
            painter.setPen(Qt::darkGray);
            painter.drawText(QRect(0, y, kRulerWidth - 4, kSlotHeight), Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("%1:00").arg(slot / 2, 2, 10, QLatin1Char('0')));
        }
    }
    painter.setPen(QColor(0x90, 0x90, 0x90));
    for (int d = 0; d < dayCount(); ++d) {
        const int x = int(kRulerWidth + d * dayWidth());
        painter.drawLine(x, 0, x, height());
    }
    painter.drawLine(0, gridTop(), width(), gridTop());
}

// The dates stay at the top of what is visible: the view opens scrolled to the working
// hours, and a column without its date cannot be read.
void TimeGridView::paintHeader(QPainter &painter)
{
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    // Scrolled down by 400 px, the header is drawn at y = 400 instead of at the top of the widget.
    const int top = std::max(0, visibleRegion().boundingRect().top());
    painter.fillRect(QRect(0, top, kRulerWidth, kHeaderHeight), Qt::white);
    for (int d = 0; d < dayCount(); ++d) {
        const QDate day = firstDay().addDays(d);
        const int x = int(kRulerWidth + d * dayWidth());
        const QRect header(x, top, int(dayWidth()), kHeaderHeight);
        painter.fillRect(header, day == QDate::currentDate() ? QColor(0xf8, 0xd8, 0x80) : QColor(0xdc, 0xe6, 0xf4));
        painter.setPen(Qt::black);
        painter.drawText(header, Qt::AlignCenter, korean.toString(day, QStringLiteral("M월 d일 (ddd)")));
        painter.setPen(QColor(0x90, 0x90, 0x90));
        painter.drawLine(x, top, x, top + kHeaderHeight);
    }
}

void TimeGridView::paintSelection(QPainter &painter)
{
    // Only a span within one day is drawn; a span ending at midnight still counts as its own day.
    if (!selectionStart().isValid() || selectionStart().date() != selectionFinish().addSecs(-1).date())
        return;
    const QPoint top = pointOf(selectionStart());
    const QPoint bottom = pointOf(selectionFinish().addSecs(-1));
    // The height reaches past the last slot's top by one slot so that slot is covered too.
    painter.fillRect(QRectF(top.x() + 1, top.y(), dayWidth() - 1, bottom.y() + kSlotHeight - top.y()),
                     QColor(0x33, 0x66, 0xcc, 90));
}

void TimeGridView::paintDrag(QPainter &painter)
{
    // Slot drags are shown as the selection, so only event drags get an outline.
    if (!m_drag.movesEvent())
        return;
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    const QPoint top = pointOf(m_drag.start());
    if (m_drag.kind() == EventDrag::Kind::MoveDays) {
        // Counted the same way as strip boxes: one second off the finish, at least one day.
        const qint64 days = qMax<qint64>(1, m_drag.start().daysTo(m_drag.finish().addSecs(-1)) + 1);
        painter.drawRect(QRectF(top.x() + 1, kHeaderHeight + 1, dayWidth() * double(days) - 2, kAllDayHeight - 2));
        return;
    }
    const QPoint bottom = pointOf(m_drag.finish());
    // The outline is at least 4 px tall.
    painter.drawRect(QRectF(top.x() + 2, top.y(), dayWidth() - 4, qMax(bottom.y() - top.y(), 4)));
}

void TimeGridView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintGrid(painter);
    paintSelection(painter);
    paintBoxes(painter, true);
    paintDrag(painter);
    // The header comes last so it covers boxes scrolled beneath it.
    paintHeader(painter);
}

void TimeGridView::mousePressEvent(QMouseEvent *event)
{
    // Taking focus lets Delete and Enter reach keyPressEvent.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    const qint64 slotSecs = kSlotMinutes * 60;
    if (const auto box = boxAt(p)) {
        using Kind = EventDrag::Kind;
        // Presses in the strip move by days; where the bottom and top edge bands overlap, in boxes
        // under 8 px tall, resizing the finish wins.
        const Kind kind = p.y() < gridTop()                     ? Kind::MoveDays
                          : p.y() >= box->rect.bottom() - kEdge ? Kind::ResizeFinish
                          : p.y() <= box->rect.top() + kEdge    ? Kind::ResizeStart
                                                                : Kind::Move;
        // dragSlotAt gives the day's start for a press in the strip.
        m_drag.beginEvent(kind, box->occurrence, dragSlotAt(p), slotSecs);
        select(box->occurrence);
        return;
    }
    // A press on the header or the empty strip starts nothing.
    if (p.y() < gridTop())
        return;
    // The first slot is selected at once, before any move.
    m_drag.beginSlots(slotAt(p), slotSecs);
    setSelectionSpan(m_drag.start(), m_drag.finish());
}

QDateTime TimeGridView::dragSlotAt(const QPoint &point) const
{
    // During a move by days the pointer's height is ignored, so the time stays at the day's start.
    if (m_drag.kind() == EventDrag::Kind::MoveDays || point.y() < gridTop())
        return slotAt(QPoint(point.x(), gridTop()));
    return slotAt(point);
}

void TimeGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // Any drag begun by the preceding press is dropped before the request is made.
    m_drag.end();
    if (const auto box = boxAt(p)) {
        emit editRequested(box->occurrence);
    } else if (p.y() >= gridTop()) {
        const QDateTime slot = slotAt(p);
        // A new event of one slot, 30 minutes.
        emit createRequested(slot, slot.addSecs(kSlotMinutes * 60));
    } else {
        const QDateTime slot = slotAt(QPoint(p.x(), gridTop()));
        // Midnight to the next midnight covers a whole day, which createEvent treats as all day.
        emit createRequested(slot, slot.addDays(1)); // the all-day strip
    }
}

} // namespace kinetrix::schedule
