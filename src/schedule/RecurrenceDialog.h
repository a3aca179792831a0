#pragma once

#include "RecurrenceInfo.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace kinetrix::schedule {

// "반복 설정": how an event repeats (daily, weekly on days, monthly by day or weekday,
// yearly) and when it ends (never, after n times, on a date). "반복 없음" removes the rule.
class RecurrenceDialog : public QDialog {
    Q_OBJECT
public:
    RecurrenceDialog(const RecurrenceInfo &info, const QDate &start, QWidget *parent = nullptr);

    RecurrenceInfo info() const;
    bool removed() const { return m_removed; }

private:
    QWidget *buildFrequency();
    QWidget *buildWeekly();
    QWidget *buildMonthly();
    QWidget *buildEnd();
    void load(const RecurrenceInfo &info);
    void frequencyChanged();

    RecurrenceInfo m_base; // keeps the deleted dates
    bool m_removed = false;
    QRadioButton *rbDaily, *rbWeekly, *rbMonthly, *rbYearly;
    QSpinBox *spnInterval;
    QStackedWidget *pages;
    QList<QCheckBox *> chkDays;
    QRadioButton *rbMonthDay, *rbMonthWeekday;
    QSpinBox *spnMonthDay;
    QComboBox *cbbOrdinal, *cbbWeekday, *cbbMonth;
    QRadioButton *rbNoEnd, *rbEndAfter, *rbEndUntil;
    QSpinBox *spnCount;
    QDateEdit *dtpUntil;
};

} // namespace kinetrix::schedule
