#pragma once

#include "GridColumn.h"

class Dataset;

// The daily summary's enrolment panel: lecture, member, sex, new or renewed, fee, payment,
// refund and how it was paid, telephone; the footer sums the fees and the refunds and
// counts the members.
struct TodayEnrolmentLookups {
    const Dataset &lectures;
    const Dataset &newOrRenew;
    const Dataset &pays;
};
QVector<GridColumn> todayEnrolmentColumns(const TodayEnrolmentLookups &lookups);
// The attendance panel: lecture, member, time; the footer counts the members.
QVector<GridColumn> todayAttendanceColumns();
