/*
 * Lets the user pick one day. The calendar opens on the given date, or on today when that date is
 * invalid. Choosing a day, pressing "선택" or double-clicking a day accepts the dialog, and "취소"
 * rejects it. date() returns whatever the calendar has selected at that moment, however the dialog
 * was closed, so the caller must look at the accept or reject result first.
 */
#include "TfmDateSelector.h"

#include "VisualTabOrder.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfmDateSelector::TfmDateSelector(const QDate &date, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("날짜선택"));
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    auto *btnOk = new QPushButton(QStringLiteral("선택"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto *btnCancel = new QPushButton(QStringLiteral("취소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click or Enter on a day chooses it.
    connect(MonthCalendar1, &QCalendarWidget::activated, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MonthCalendar1);
    layout->addLayout(buttons);
    // Called last, once every control exists, so all of them are there for it to order.
    keepVisualTabOrder(this);
}

QDate TfmDateSelector::date() const { return MonthCalendar1->selectedDate(); }
