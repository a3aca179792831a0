#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kinetrix::reports {

// What the compare window prints, by slot (index 0 … 3 = slot 1 … 4): the pictures with
// their drawings baked on (JPEG; empty for an empty slot) and their dates, and for the
// comment report each picture's legend lines and comment. The page mirrors the window:
// slots 1 and 2 in the left column, 3 and 4 in the right, so read row by row the page
// shows slots 1, 3, 2, 4.
struct CompareReportData {
    static constexpr int kSlotCount = 4;

    QList<QByteArray> images;
    QStringList imageDates;
    QList<QStringList> legends; // "번호. 내용" lines as the legend list shows them
    QStringList comments;
    QString member_name;
    QString member_no;
    QDate printDate = QDate::currentDate();
};

} // namespace kinetrix::reports
