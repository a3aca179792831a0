/*
 * Draws an hourly timeline of kDays days, with the hours laid left to right under a two-row header
 * and each shown occurrence boxed in the lane that EventLayout::columns gives it. timeAt and xOf
 * convert between x pixels and times counted from midnight of firstDay, and boxes, painting and
 * mouse handling all go through them. A press on a box picks a drag kind from where on the box it
 * lands. A press on free hours starts a slot drag whose span becomes the selection, and a double
 * click ends any drag before asking to edit or create.
 */
#include "TimelineView.h"

#include "EventLayout.h"
#include "ScheduleModel.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace kinetrix::schedule {

namespace {
constexpr int kEdge = 4; // pixels at an event's left and right that resize it
}

TimelineView::TimelineView(ScheduleModel &model, QWidget *parent) : SchedulerView(model, parent)
{
    // Three days of 24 hours at 40 pixels each give a minimum width of 2880 pixels, so every hour
    // keeps its full width.
    setMinimumWidth(kDays * 24 * kHourWidth);
}

QDateTime TimelineView::timeAt(int x) const
{
    // Rounds down to the whole hour under x and clamps to the shown hours. With 40-pixel hours, x
    // = 130 gives hour 3, and any x past the grid gives hour 71, the last hour of the third day.
    const int hour = qBound(0, x / kHourWidth, kDays * 24 - 1);
    return QDateTime(firstDay(), QTime(0, 0)).addSecs(qint64(hour) * 3600);
}

int TimelineView::xOf(const QDateTime &time) const
{
    // Unlike timeAt this does not clamp or round to hours: 90 minutes after the first midnight
    // gives 5400 * 40 / 3600 = 60, and a time before the first day gives a negative x.
    return int(QDateTime(firstDay(), QTime(0, 0)).secsTo(time) * kHourWidth / 3600);
}

QList<SchedulerView::EventBox> TimelineView::boxes()
{
    const QList<Occurrence> &all = shown();
    // One placement per occurrence in the same order as `all`, so index i pairs each occurrence
    // with its lane.
    const QList<Placement> lanes = EventLayout::columns(all);
    QList<EventBox> result;
    for (int i = 0; i < all.size(); ++i) {
        const Occurrence &o = all.at(i);
        // An event that starts before the first day begins at x 0, and one running past the last
        // hour is cut at the widget's right edge. The 6-pixel floor keeps a zero-length event
        // visible and clickable.
        const int left = qMax(0, xOf(o.start));
        const int right = qMin(width(), qMax(xOf(o.finish), left + 6));
        // Lanes stack below the header kLaneHeight apart, with 2 pixels left as a gap: lane 1
        // starts at y 36 + 2 + 26 = 64 and is 24 pixels tall.
        result.append({QRectF(left, kHeaderHeight + 2 + lanes.at(i).column * kLaneHeight, right - left, kLaneHeight - 2), o});
    }
    return result;
}

void TimelineView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    for (int d = 0; d < kDays; ++d) {
        const QDate day = firstDay().addDays(d);
        // Top half of the header holds one date caption per day, spanning its 24 hours and always
        // formatted in Korean.
        const QRect header(d * 24 * kHourWidth, 0, 24 * kHourWidth, kHeaderHeight / 2);
        painter.fillRect(header, QColor(0xdc, 0xe6, 0xf4));
        painter.drawText(header, Qt::AlignCenter, korean.toString(day, QStringLiteral("yyyy년 M월 d일 (ddd)")));
    }
    for (int h = 0; h < kDays * 24; ++h) {
        const int x = h * kHourWidth;
        // Shades each hour column whose start lies inside the selection, with the finish excluded,
        // so a selection from 09:00 to 11:00 shades hours 9 and 10 only.
        if (selectionStart().isValid() && timeAt(x) >= selectionStart() && timeAt(x) < selectionFinish())
            painter.fillRect(QRect(x, kHeaderHeight, kHourWidth, height()), QColor(0x33, 0x66, 0xcc, 60));
        // A dark line at each midnight separates the days, and light lines separate the hours.
        painter.setPen(h % 24 == 0 ? QColor(0x70, 0x70, 0x70) : QColor(0xd8, 0xd8, 0xd8));
        painter.drawLine(x, kHeaderHeight / 2, x, height());
        painter.setPen(Qt::darkGray);
        // The lower header row numbers the hours 0 to 23, repeating for each day.
        painter.drawText(QRect(x, kHeaderHeight / 2, kHourWidth, kHeaderHeight / 2), Qt::AlignCenter,
                         QString::number(h % 24));
    }
    // Boxes are painted after the grid so the lines stay behind them.
    paintBoxes(painter, false);
    // While an event is dragged, a dashed outline of full height shows where it would land, at
    // least 6 pixels wide like the boxes.
    if (m_drag.movesEvent()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        const int left = xOf(m_drag.start());
        painter.drawRect(QRect(left, kHeaderHeight + 1, qMax(xOf(m_drag.finish()) - left, 6), height() - kHeaderHeight - 2));
    }
}

void TimelineView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    if (const auto box = boxAt(p)) {
        using Kind = EventDrag::Kind;
        // The right edge is tested first, so on a box narrower than two edges it resizes the
        // finish. For a box from x 100 to 180, x 177 resizes the finish, x 103 resizes the start
        // and x 140 moves the event.
        const Kind kind = p.x() >= box->rect.right() - kEdge  ? Kind::ResizeFinish
                          : p.x() <= box->rect.left() + kEdge ? Kind::ResizeStart
                                                              : Kind::Move;
        m_drag.beginEvent(kind, box->occurrence, timeAt(p.x()), 3600);
        select(box->occurrence);
        return;
    }
    // A press on free time starts a slot drag, and the selection shows its span at once.
    m_drag.beginSlots(timeAt(p.x()), 3600);
    setSelectionSpan(m_drag.start(), m_drag.finish());
}

void TimelineView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // The first press of the double click has already begun a drag, and ending it keeps that drag
    // from going on after the request.
    m_drag.end();
    // A new event is proposed as the hour under the pointer: a double click at x 410 proposes
    // 10:00 to 11:00 on the first day.
    if (const auto box = boxAt(p))
        emit editRequested(box->occurrence);
    else
        emit createRequested(timeAt(p.x()), timeAt(p.x()).addSecs(3600));
}

} // namespace kinetrix::schedule
