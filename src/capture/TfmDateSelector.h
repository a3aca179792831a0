#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

// "날짜선택": a month calendar, "선택" (OK) and "취소".
class TfmDateSelector : public QDialog {
    Q_OBJECT
public:
    explicit TfmDateSelector(const QDate &date, QWidget *parent = nullptr);
    QDate date() const;

private:
    QCalendarWidget *MonthCalendar1;
};
