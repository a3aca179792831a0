/*
 * Lays out a whole year as a 4-by-3 grid of month blocks, each a title row over a calendar of 7
 * columns and 6 rows. Days with events are filled in the label colour of their first occurrence.
 * dayRect maps a date to its cell from the widget's current size, and dayAt finds a date by
 * testing each day of the year against dayRect, so painting and hit testing agree after any
 * resize. A press selects the whole day, and a double click emits dayActivated.
 */
#include "YearView.h"

#include "EventLayout.h"
#include "ScheduleModel.h"
#include "ScheduleTexts.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace kinetrix::schedule {

namespace {
constexpr int kMonthColumns = 4;
constexpr int kMonthRows = 3;
constexpr int kTitleHeight = 20;
} // namespace

YearView::YearView(ScheduleModel &model, QWidget *parent) : SchedulerView(model, parent) {}

QRect YearView::dayRect(const QDate &day) const
{
    // Integer division leaves a few pixels unused at the right and bottom when the size does not
    // divide evenly.
    const int monthWidth = width() / kMonthColumns;
    const int monthHeight = height() / kMonthRows;
    const int m = day.month() - 1;
    const QDate first(day.year(), day.month(), 1);
    // Gives the day's place in its month grid, with Monday as column 0 since dayOfWeek runs 1 to 7
    // from Monday. If the 1st is a Wednesday (3), the 15th has index 2 + 14 = 16, which is row 2,
    // column 2.
    const int index = first.dayOfWeek() - 1 + day.day() - 1;
    const int cellWidth = monthWidth / 7;
    // Six rows always suffice: a 31-day month starting on a Sunday ends at index 6 + 30 = 36,
    // which is row 5.
    const int cellHeight = (monthHeight - kTitleHeight) / 6;
    return {(m % kMonthColumns) * monthWidth + (index % 7) * cellWidth,
            (m / kMonthColumns) * monthHeight + kTitleHeight + (index / 7) * cellHeight, cellWidth, cellHeight};
}

QDate YearView::dayAt(const QPoint &point) const
{
    // Scans up to 366 days and stops where the year changes, since firstDay is 1 January of the
    // anchor's year.
    for (QDate day = firstDay(); day.year() == firstDay().year(); day = day.addDays(1))
        if (dayRect(day).contains(point))
            return day;
    return {};
}

void YearView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    const QList<Occurrence> &all = shown();
    for (int m = 0; m < 12; ++m) {
        const QRect title((m % kMonthColumns) * (width() / kMonthColumns), (m / kMonthColumns) * (height() / kMonthRows),
                          width() / kMonthColumns, kTitleHeight);
        painter.fillRect(title.adjusted(2, 1, -2, -1), QColor(0xdc, 0xe6, 0xf4));
        painter.setPen(Qt::black);
        // Each title uses the same block geometry as dayRect and takes the top kTitleHeight pixels
        // of its block.
        painter.drawText(title, Qt::AlignCenter, korean.toString(QDate(firstDay().year(), m + 1, 1), QStringLiteral("M월")));
    }
    for (QDate day = firstDay(); day.year() == firstDay().year(); day = day.addDays(1)) {
        const QRect cell = dayRect(day);
        // Only the first occurrence on the day sets the fill colour, and any occurrence makes the
        // number bold.
        const QList<Occurrence> events = EventLayout::onDay(all, day);
        if (!events.isEmpty())
            painter.fillRect(cell.adjusted(1, 1, -1, -1), ScheduleTexts::labelColor(model().at(events.first().row).labelColor));
        // Only the selection's start day is highlighted, which covers the one-day span that a
        // press sets.
        if (selectionStart().isValid() && selectionStart().date() == day)
            painter.fillRect(cell, QColor(0x33, 0x66, 0xcc, 90));
        QFont font = painter.font();
        font.setBold(!events.isEmpty());
        painter.setFont(font);
        painter.setPen(day == QDate::currentDate() ? QColor(Qt::red) : QColor(Qt::black));
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
    }
}

void YearView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    const QDate day = dayAt(event->position().toPoint());
    // A press outside every cell leaves the selection as it was. A press on a cell selects that
    // day from midnight to the next midnight.
    if (day.isValid())
        setSelectionSpan(QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)));
}

void YearView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QDate day = dayAt(event->position().toPoint());
    if (day.isValid())
        emit dayActivated(day);
}

} // namespace kinetrix::schedule
