#include "RecurrenceDialog.h"

#include "DateEdit.h"
#include "VisualTabOrder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kinetrix::schedule {

namespace {

const QStringList kDayNames{QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"), QStringLiteral("목"),
                            QStringLiteral("금"), QStringLiteral("토"), QStringLiteral("일")};

template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QComboBox *weekdayBox(const char *name)
{
    auto *box = named(new QComboBox, name);
    for (int d = 0; d < 7; ++d)
        box->addItem(kDayNames.at(d) + QStringLiteral("요일"), d + 1);
    return box;
}

} // namespace

RecurrenceDialog::RecurrenceDialog(const RecurrenceInfo &info, const QDate &start, QWidget *parent)
    : QDialog(parent), m_base(info)
{
    setWindowTitle(QStringLiteral("반복 설정"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildFrequency());
    pages = new QStackedWidget;
    pages->addWidget(new QWidget); // daily: the interval says it all
    pages->addWidget(buildWeekly());
    pages->addWidget(buildMonthly());
    layout->addWidget(pages);
    layout->addWidget(buildEnd());
    auto *buttons = new QHBoxLayout;
    auto *ok = named(new QPushButton(QStringLiteral("확인")), "btnOk");
    auto *none = named(new QPushButton(QStringLiteral("반복 없음")), "btnRemove");
    auto *cancel = named(new QPushButton(QStringLiteral("취소")), "btnCancel");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(none);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(none, &QPushButton::clicked, this, [this] {
        m_removed = true;
        accept();
    });
    // A new rule starts from the event's own day.
    RecurrenceInfo first = info;
    if (info.weekDays.isEmpty())
        first.weekDays = {start.dayOfWeek()};
    first.monthDay = first.monthDay == 1 ? start.day() : first.monthDay;
    first.month = first.month == 1 ? start.month() : first.month;
    first.until = info.until.isValid() ? info.until : start.addMonths(3);
    load(first);
    keepVisualTabOrder(this);
}

QWidget *RecurrenceDialog::buildFrequency()
{
    auto *box = new QGroupBox(QStringLiteral("반복 주기"));
    auto *row = new QHBoxLayout(box);
    rbDaily = named(new QRadioButton(QStringLiteral("매일")), "rbDaily");
    rbWeekly = named(new QRadioButton(QStringLiteral("매주")), "rbWeekly");
    rbMonthly = named(new QRadioButton(QStringLiteral("매월")), "rbMonthly");
    rbYearly = named(new QRadioButton(QStringLiteral("매년")), "rbYearly");
    for (QRadioButton *rb : {rbDaily, rbWeekly, rbMonthly, rbYearly}) {
        row->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, &RecurrenceDialog::frequencyChanged);
    }
    row->addWidget(new QLabel(QStringLiteral("간격:")));
    spnInterval = named(new QSpinBox, "spnInterval");
    spnInterval->setRange(1, 99);
    row->addWidget(spnInterval);
    return box;
}

QWidget *RecurrenceDialog::buildWeekly()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    row->addWidget(new QLabel(QStringLiteral("요일:")));
    for (int d = 0; d < 7; ++d) {
        auto *check = new QCheckBox(kDayNames.at(d));
        check->setObjectName(QStringLiteral("chkDay%1").arg(d + 1));
        chkDays.append(check);
        row->addWidget(check);
    }
    return page;
}

QWidget *RecurrenceDialog::buildMonthly()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    cbbMonth = named(new QComboBox, "cbbMonth");
    for (int m = 1; m <= 12; ++m)
        cbbMonth->addItem(QStringLiteral("%1월").arg(m), m);
    form->addRow(QStringLiteral("월:"), cbbMonth);
    auto *byDay = new QHBoxLayout;
    rbMonthDay = named(new QRadioButton(QStringLiteral("날짜")), "rbMonthDay");
    spnMonthDay = named(new QSpinBox, "spnMonthDay");
    spnMonthDay->setRange(1, 31);
    spnMonthDay->setSuffix(QStringLiteral("일"));
    byDay->addWidget(rbMonthDay);
    byDay->addWidget(spnMonthDay);
    byDay->addStretch();
    form->addRow(byDay);
    auto *byWeekday = new QHBoxLayout;
    rbMonthWeekday = named(new QRadioButton(QStringLiteral("요일")), "rbMonthWeekday");
    cbbOrdinal = named(new QComboBox, "cbbOrdinal");
    const QStringList ordinals{QStringLiteral("첫째"), QStringLiteral("둘째"), QStringLiteral("셋째"),
                               QStringLiteral("넷째"), QStringLiteral("마지막")};
    for (int i = 0; i < ordinals.size(); ++i)
        cbbOrdinal->addItem(ordinals.at(i), i < 4 ? i + 1 : -1);
    cbbWeekday = weekdayBox("cbbWeekday");
    byWeekday->addWidget(rbMonthWeekday);
    byWeekday->addWidget(cbbOrdinal);
    byWeekday->addWidget(cbbWeekday);
    byWeekday->addStretch();
    form->addRow(byWeekday);
    return page;
}

QWidget *RecurrenceDialog::buildEnd()
{
    auto *box = new QGroupBox(QStringLiteral("반복 종료"));
    auto *form = new QVBoxLayout(box);
    rbNoEnd = named(new QRadioButton(QStringLiteral("종료 없음")), "rbNoEnd");
    rbEndAfter = named(new QRadioButton(QStringLiteral("반복 횟수")), "rbEndAfter");
    rbEndUntil = named(new QRadioButton(QStringLiteral("종료 날짜")), "rbEndUntil");
    spnCount = named(new QSpinBox, "spnCount");
    spnCount->setRange(1, 999);
    spnCount->setSuffix(QStringLiteral("회"));
    dtpUntil = named(new DateEdit, "dtpUntil");
    form->addWidget(rbNoEnd);
    auto *after = new QHBoxLayout;
    after->addWidget(rbEndAfter);
    after->addWidget(spnCount);
    after->addStretch();
    form->addLayout(after);
    auto *until = new QHBoxLayout;
    until->addWidget(rbEndUntil);
    until->addWidget(dtpUntil);
    until->addStretch();
    form->addLayout(until);
    return box;
}

void RecurrenceDialog::frequencyChanged()
{
    pages->setCurrentIndex(rbDaily->isChecked() ? 0 : rbWeekly->isChecked() ? 1 : 2);
    cbbMonth->setEnabled(rbYearly->isChecked());
}

void RecurrenceDialog::load(const RecurrenceInfo &r)
{
    using F = RecurrenceInfo::Frequency;
    (r.frequency == F::Daily ? rbDaily : r.frequency == F::Weekly ? rbWeekly : r.frequency == F::Monthly ? rbMonthly : rbYearly)
        ->setChecked(true);
    spnInterval->setValue(r.interval);
    for (int d = 0; d < 7; ++d)
        chkDays.at(d)->setChecked(r.weekDays.contains(d + 1));
    (r.monthlyKind == RecurrenceInfo::MonthlyKind::ByMonthDay ? rbMonthDay : rbMonthWeekday)->setChecked(true);
    spnMonthDay->setValue(r.monthDay);
    cbbOrdinal->setCurrentIndex(cbbOrdinal->findData(r.weekdayOrdinal));
    cbbWeekday->setCurrentIndex(cbbWeekday->findData(r.weekday));
    cbbMonth->setCurrentIndex(cbbMonth->findData(r.month));
    (r.end == RecurrenceInfo::End::Never ? rbNoEnd : r.end == RecurrenceInfo::End::AfterCount ? rbEndAfter : rbEndUntil)
        ->setChecked(true);
    spnCount->setValue(r.count);
    dtpUntil->setDate(r.until);
    frequencyChanged();
}

RecurrenceInfo RecurrenceDialog::info() const
{
    using F = RecurrenceInfo::Frequency;
    RecurrenceInfo r;
    r.exceptionDates = m_base.exceptionDates;
    r.frequency = rbDaily->isChecked() ? F::Daily : rbWeekly->isChecked() ? F::Weekly : rbMonthly->isChecked() ? F::Monthly : F::Yearly;
    r.interval = spnInterval->value();
    for (int d = 0; d < 7; ++d)
        if (chkDays.at(d)->isChecked())
            r.weekDays.append(d + 1);
    r.monthlyKind = rbMonthDay->isChecked() ? RecurrenceInfo::MonthlyKind::ByMonthDay : RecurrenceInfo::MonthlyKind::ByWeekday;
    r.monthDay = spnMonthDay->value();
    r.weekdayOrdinal = cbbOrdinal->currentData().toInt();
    r.weekday = cbbWeekday->currentData().toInt();
    r.month = cbbMonth->currentData().toInt();
    r.end = rbNoEnd->isChecked() ? RecurrenceInfo::End::Never
            : rbEndAfter->isChecked() ? RecurrenceInfo::End::AfterCount
                                      : RecurrenceInfo::End::Until;
    r.count = spnCount->value();
    r.until = dtpUntil->date();
    return r;
}

} // namespace kinetrix::schedule
