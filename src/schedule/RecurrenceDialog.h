#pragma once

#include "RecurrenceInfo.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace kinetrix::schedule {

// "반복 설정": how an event repeats (daily, weekly on days, monthly by day, weekday or last
// day, yearly) and when it ends (never, after n times, on a date). "반복 없음" removes the
// rule. A stored rule the controls cannot show is told in Korean above them and kept unless
// the user sets another; "확인" with nothing touched keeps the stored rule as it was.
class RecurrenceDialog : public QDialog {
    Q_OBJECT
public:
    // `stored`: the pattern's RECURRENCEINFO (empty for a new rule).
    RecurrenceDialog(const QByteArray &stored, const QDate &start, QWidget *parent = nullptr);

    // What the controls show now.
    RecurrenceInfo info() const;
    // RECURRENCEINFO after the dialog: the stored text when nothing was touched, else the
    // rule of the controls with the stored deleted dates.
    QByteArray recurrenceText() const;
    bool removed() const { return m_removed; }
    bool ruleShownReadOnly() const { return m_readOnlyRule; }

private:
    QWidget *buildFrequency();
    QWidget *buildWeekly();
    QWidget *buildMonthly();
    QWidget *buildEnd();
    void load(const RecurrenceInfo &info);
    void frequencyChanged();

    QByteArray m_stored;
    RecurrenceInfo m_loaded; // the controls as first shown
    bool m_readOnlyRule = false;
    bool m_removed = false;
    QLabel *lblStoredRule;
    QRadioButton *rbDaily, *rbWeekly, *rbMonthly, *rbYearly;
    QSpinBox *spnInterval;
    QStackedWidget *pages;
    QList<QCheckBox *> chkDays;
    QRadioButton *rbMonthDay, *rbMonthWeekday, *rbMonthLastDay;
    QSpinBox *spnMonthDay;
    QComboBox *cbbOrdinal, *cbbWeekday, *cbbMonth;
    QRadioButton *rbNoEnd, *rbEndAfter, *rbEndUntil;
    QSpinBox *spnCount;
    QDateEdit *dtpUntil;
};

} // namespace kinetrix::schedule
