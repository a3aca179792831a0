#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kinetrix::reports {

// The one record a picture report prints: pictures (JPEG, drawings already baked on at print
// resolution) with their dates and comments, the member and the centre's print header.
// Entry k belongs to the field Image(k+1) / Image(k+1)Date / comment(k+1); an empty picture
// is a panel that was not shown and leaves its box empty.
struct PictureReportData {
    QList<QByteArray> images;
    QStringList imageDates;
    QStringList comments;
    QString member_name;
    QString member_no;
    QString company_name;
    QString company_addr;
    QString company_tel;
    QString company_addr2;
    QDate printDate = QDate::currentDate();

    QByteArray image(int index) const { return images.value(index); }
    QString imageDate(int index) const { return imageDates.value(index); }
    QString comment(int index) const { return comments.value(index); }
};

} // namespace kinetrix::reports
