/*
 * A dialog for editing an event's recurrence. It has frequency radios with an interval, a stacked
 * page (empty for daily, weekday checks for weekly, a form shared by monthly and yearly) and an
 * end group. The constructor takes the rule out of the stored text with RecurrenceLines and loads
 * it into the controls through RecurrenceInfo. A rule that RecurrenceInfo cannot represent is
 * shown as a description instead, and the controls start from a weekly default. info() reads the
 * controls back, and recurrenceText() turns them into stored text. The "반복 없음" button only sets
 * m_removed and accepts.
 */
#include "RecurrenceDialog.h"

#include "DateEdit.h"
#include "RecurrenceDescription.h"
#include "RecurrenceLines.h"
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

// Shown under the described rule when the stored rule cannot be put into the controls.
const QString kNotEditable = QStringLiteral("이 창에서 고칠 수 없는 반복입니다. 그대로 두려면 \"확인\"이나 \"취소\"를, "
                                            "바꾸려면 아래에서 새로 정하세요.");

// Sets the object name and returns the widget, so a control is created and named in one
// expression.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QComboBox *weekdayBox(const char *name)
{
    auto *box = named(new QComboBox, name);
    for (int d = 0; d < 7; ++d)
        box->addItem(RecurrenceDescription::dayName(d + 1) + QStringLiteral("요일"), d + 1);
    return box;
}

} // namespace

RecurrenceDialog::RecurrenceDialog(const QByteArray &stored, const QDate &start, QWidget *parent)
    : QDialog(parent), m_stored(stored)
{
    setWindowTitle(QStringLiteral("반복 설정"));
    auto *layout = new QVBoxLayout(this);
    lblStoredRule = named(new QLabel, "lblStoredRule");
    lblStoredRule->setWordWrap(true);
    layout->addWidget(lblStoredRule);
    layout->addWidget(buildFrequency());
    pages = new QStackedWidget;
    // The page order must match frequencyChanged: 0 is daily, 1 weekly, and 2 is shared by monthly
    // and yearly.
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
    // accept() alone cannot tell OK from removal; m_removed is what marks it.
    connect(none, &QPushButton::clicked, this, [this] {
        m_removed = true;
        accept();
    });
    // A new rule, or one the controls cannot show, starts from the event's own day.
    const QByteArray rule = RecurrenceLines::read(stored).rule;
    RecurrenceInfo shown;
    // An empty rule starts as weekly from `start`. A rule that cannot be shown sets read-only
    // mode, still fills the controls with the weekly default, and describes the real rule in the
    // label.
    if (!RecurrenceInfo::fromEditableRule(rule.isEmpty() ? QByteArray("FREQ=WEEKLY") : rule, start, &shown)) {
        m_readOnlyRule = true;
        RecurrenceInfo::fromEditableRule("FREQ=WEEKLY", start, &shown);
        lblStoredRule->setText(RecurrenceDescription::describe(rule, start) + QStringLiteral("\n") + kNotEditable);
    }
    lblStoredRule->setVisible(m_readOnlyRule);
    load(shown);
    // The snapshot is read back from the controls rather than copied from `shown`. A value the
    // controls cannot hold is then normalized the same way on both sides of the comparison in
    // recurrenceText.
    m_loaded = info();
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
    // The four radios share one group box, so they are exclusive. toggled fires for both the
    // button turning off and the one turning on, and frequencyChanged only re-reads the state.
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
        auto *check = new QCheckBox(RecurrenceDescription::dayName(d + 1));
        // chkDays index d holds ISO day d + 1, named chkDay1 to chkDay7.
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
    for (int position : {1, 2, 3, 4, -1})
        cbbOrdinal->addItem(RecurrenceDescription::ordinalName(position), position);
    cbbWeekday = weekdayBox("cbbWeekday");
    byWeekday->addWidget(rbMonthWeekday);
    byWeekday->addWidget(cbbOrdinal);
    byWeekday->addWidget(cbbWeekday);
    byWeekday->addStretch();
    form->addRow(byWeekday);
    auto *lastDay = new QHBoxLayout;
    rbMonthLastDay = named(new QRadioButton(QStringLiteral("말일")), "rbMonthLastDay");
    lastDay->addWidget(rbMonthLastDay);
    lastDay->addStretch();
    form->addRow(lastDay);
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
    // Monthly and yearly share page 2, and only yearly enables the month choice.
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
    using K = RecurrenceInfo::MonthlyKind;
    (r.monthlyKind == K::ByMonthDay ? rbMonthDay : r.monthlyKind == K::ByWeekday ? rbMonthWeekday : rbMonthLastDay)
        ->setChecked(true);
    spnMonthDay->setValue(r.monthDay);
    // findData gives -1 for a value the combo does not offer, such as position 5. That leaves no
    // current item, and info() then reads 0.
    cbbOrdinal->setCurrentIndex(cbbOrdinal->findData(r.weekdayOrdinal));
    cbbWeekday->setCurrentIndex(cbbWeekday->findData(r.weekday));
    cbbMonth->setCurrentIndex(cbbMonth->findData(r.month));
    (r.end == RecurrenceInfo::End::Never ? rbNoEnd : r.end == RecurrenceInfo::End::AfterCount ? rbEndAfter : rbEndUntil)
        ->setChecked(true);
    spnCount->setValue(r.count);
    dtpUntil->setDate(r.until);
    // Called directly because checking a radio that is already checked emits no toggled, and the
    // page must still match it.
    frequencyChanged();
}

RecurrenceInfo RecurrenceDialog::info() const
{
    using F = RecurrenceInfo::Frequency;
    using K = RecurrenceInfo::MonthlyKind;
    RecurrenceInfo r;
    // When no radio is checked, the chain falls to its last choice; the monthly kind and end work
    // the same way.
    r.frequency = rbDaily->isChecked() ? F::Daily : rbWeekly->isChecked() ? F::Weekly : rbMonthly->isChecked() ? F::Monthly : F::Yearly;
    r.interval = spnInterval->value();
    for (int d = 0; d < 7; ++d)
        if (chkDays.at(d)->isChecked())
            r.weekDays.append(d + 1);
    r.monthlyKind = rbMonthDay->isChecked() ? K::ByMonthDay : rbMonthWeekday->isChecked() ? K::ByWeekday : K::LastDay;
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

QByteArray RecurrenceDialog::recurrenceText() const
{
    const RecurrenceInfo now = info();
    // Unchanged controls over a stored rule return the stored bytes exactly, which keeps a
    // read-only rule as it was. With no stored rule, even untouched controls produce a new rule,
    // so OK on an event that does not repeat yet yields the weekly default.
    if (now == m_loaded && !RecurrenceLines::read(m_stored).rule.isEmpty())
        return m_stored;
    RecurrenceLines lines = RecurrenceLines::read(m_stored);
    // Only the rule is replaced; the other parts RecurrenceLines read from the stored text are
    // written back by text().
    lines.rule = now.ruleText().toUtf8();
    return lines.text();
}

} // namespace kinetrix::schedule
