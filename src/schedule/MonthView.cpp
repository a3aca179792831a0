/*
 * Lays out, paints and handles the mouse for a grid of 42 day cells, seven columns by six rows
 * under a weekday header, starting on the Monday of the anchor's week. cellOf and dayAt map
 * between dates and pixels. linesOf is the one place that decides which of a day's events get a
 * line and how many are left for "+N". boxes(), hiddenCount, moreRect and paintEvent all call it
 * again, so drawing, hit testing and the "+N" link always agree. A press stores the day and any
 * event under it, and the release turns the day difference into a move request.
 */
#include "MonthView.h"

#include "EventLayout.h"
#include "ScheduleModel.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace kinetrix::schedule {

MonthView::MonthView(ScheduleModel &model, QWidget *parent) : SchedulerView(model, parent) {}

QDate MonthView::firstDay() const
{
    // dayOfWeek runs 1 for Monday to 7 for Sunday, so a Wednesday anchor (3) steps back 2 days to
    // Monday.
    return anchor().addDays(1 - anchor().dayOfWeek());
}

QDate MonthView::stepped(const QDate &date, int direction) const
{
    return date.addMonths(direction);
}

QRect MonthView::cellOf(const QDate &day) const
{
    const int index = int(firstDay().daysTo(day));
    // Widths and heights are rounded down, so a few pixels at the right and bottom edges can
    // belong to no cell.
    const int w = width() / 7;
    const int h = (height() - kHeaderHeight) / 6;
    return {(index % 7) * w, kHeaderHeight + (index / 7) * h, w, h};
}

QDate MonthView::dayAt(const QPoint &point) const
{
    // qMax(1, …) keeps a tiny widget from dividing by zero, and qBound puts points past the grid
    // into the nearest edge cell.
    const int col = qBound(0, point.x() / qMax(1, width() / 7), 6);
    const int row = qBound(0, (point.y() - kHeaderHeight) / qMax(1, (height() - kHeaderHeight) / 6), 5);
    return firstDay().addDays(row * 7 + col);
}

// Lines under the date; when the events do not fit, the last line says how many are left.
MonthView::DayLines MonthView::linesOf(const QDate &day)
{
    const QRect cell = cellOf(day);
    const QList<Occurrence> all = EventLayout::onDay(shown(), day);
    // The top kLineHeight of a cell holds the date. For example, a 100 px cell gives bottom minus
    // top = 99, and (99 - 18) / 18 = 4 lines.
    const int fitting = qMax(0, (cell.bottom() - cell.top() - kLineHeight) / kLineHeight);
    // If everything fits, all events are drawn; otherwise one line is given up for "+N". With 6
    // events and 4 lines, 3 are drawn and 3 are hidden.
    const int drawn = int(all.size()) <= fitting ? int(all.size()) : qMax(0, fitting - 1);
    DayLines lines;
    for (int line = 0; line < drawn; ++line)
        lines.boxes.append({QRectF(cell.left() + 2, cell.top() + kLineHeight + line * kLineHeight, cell.width() - 4,
                                   kLineHeight - 1),
                            all.at(line)});
    lines.hidden = int(all.size()) - drawn;
    if (lines.hidden > 0)
        lines.more = QRect(cell.left() + 2, cell.top() + kLineHeight + drawn * kLineHeight, cell.width() - 6, kLineHeight);
    return lines;
}

int MonthView::hiddenCount(const QDate &day)
{
    return linesOf(day).hidden;
}

QRect MonthView::moreRect(const QDate &day)
{
    return linesOf(day).more;
}

QList<SchedulerView::EventBox> MonthView::boxes()
{
    QList<EventBox> result;
    // Hidden events add no box here, so a click on their day can reach only the drawn ones.
    for (int i = 0; i < dayCount(); ++i)
        result << linesOf(firstDay().addDays(i)).boxes;
    return result;
}

void MonthView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    for (int d = 0; d < 7; ++d) {
        const QRect header(d * (width() / 7), 0, width() / 7, kHeaderHeight);
        painter.fillRect(header, QColor(0xdc, 0xe6, 0xf4));
        // dayName(1) is Monday, which matches the Monday-first columns from firstDay.
        painter.drawText(header, Qt::AlignCenter, korean.dayName(d + 1, QLocale::ShortFormat));
    }
    for (int i = 0; i < dayCount(); ++i) {
        const QDate day = firstDay().addDays(i);
        const QRect cell = cellOf(day);
        const bool inMonth = day.month() == anchor().month();
        // Today's colour takes priority over the in-month and out-of-month shading.
        painter.fillRect(cell, day == QDate::currentDate() ? QColor(0xff, 0xf0, 0xc0)
                               : inMonth                   ? QColor(Qt::white)
                                                           : QColor(0xf0, 0xf0, 0xf0));
        // The finish date is excluded, so a midnight-to-midnight selection tints exactly one cell.
        if (selectionStart().isValid() && selectionStart().date() <= day && day < selectionFinish().date())
            painter.fillRect(cell, QColor(0x33, 0x66, 0xcc, 60));
        painter.setPen(QColor(0xb0, 0xb0, 0xb0));
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        painter.drawText(cell.adjusted(4, 1, -4, 0), Qt::AlignLeft | Qt::AlignTop,
                         day.day() == 1 ? korean.toString(day, QStringLiteral("M월 d일")) : QString::number(day.day()));
    }
    // Boxes are painted after the cells so they sit on top, and the "+N" counts are drawn last.
    paintBoxes(painter, true);
    painter.setPen(QColor(0x20, 0x40, 0x90));
    for (int i = 0; i < dayCount(); ++i) {
        const DayLines lines = linesOf(firstDay().addDays(i));
        if (lines.hidden > 0)
            painter.drawText(lines.more, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("+%1").arg(lines.hidden));
    }
}

void MonthView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    m_pressDay = dayAt(p);
    // The "+N" rect lies below the drawn lines, so it is tested first. Clearing m_dragged makes
    // the following release do nothing.
    if (moreRect(m_pressDay).contains(p)) {
        m_dragged.reset();
        emit dayActivated(m_pressDay); // the rest of the day is in the day view
        return;
    }
    if (const auto box = boxAt(p)) {
        m_dragged = box->occurrence;
        select(box->occurrence);
    } else {
        m_dragged.reset();
        // A press on empty space selects the whole day, from its midnight to the next.
        setSelectionSpan(QDateTime(m_pressDay, QTime(0, 0)), QDateTime(m_pressDay.addDays(1), QTime(0, 0)));
    }
}

void MonthView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragged)
        return;
    // std::exchange clears the drag before the signal, so each release acts at most once.
    const Occurrence dragged = *std::exchange(m_dragged, std::nullopt);
    // For example, a press on the 3rd and a release on the 5th give +2, and both ends shift, so
    // the duration stays the same. A release outside the widget is clamped to an edge cell.
    const qint64 days = m_pressDay.daysTo(dayAt(event->position().toPoint()));
    if (days != 0)
        emit moveRequested(dragged, dragged.start.addDays(days), dragged.finish.addDays(days));
}

void MonthView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The double click follows the first press and release. Resetting here makes the last release
    // return early instead of moving anything.
    m_dragged.reset();
    const QPoint p = event->position().toPoint();
    if (const auto box = boxAt(p)) {
        emit editRequested(box->occurrence);
        return;
    }
    const QDate day = dayAt(p);
    // A double click on empty space asks for a span from midnight to the next midnight.
    emit createRequested(QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)));
}

} // namespace kinetrix::schedule
