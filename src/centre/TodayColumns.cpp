/*
 * Column sets for the daily summary's enrolment and attendance grids, built with ColumnKit
 * helpers. Each set starts with a hidden ID column.
 */
#include "TodayColumns.h"

#include "ColumnKit.h"

using namespace ColumnKit;

// LEC_CODE is shown through the lectures lookup, matching on ID and showing L_NAME. NEW_OR_RENEW,
// PAY_KIND and OUT_KIND use the code lookups without naming fields. CNAME is counted, and both
// money columns pass true.
QVector<GridColumn> todayEnrolmentColumns(const TodayEnrolmentLookups &l)
{
    return {GridColumn::hidden(QStringLiteral("ID")),
            looked("LEC_CODE", QStringLiteral("강좌명"), 110, l.lectures, QStringLiteral("ID"), QStringLiteral("L_NAME")),
            counted(text("CNAME", QStringLiteral("회원명"), 80)),
            text("SEX", QStringLiteral("성별"), 40),
            looked("NEW_OR_RENEW", QStringLiteral("신/재"), 55, l.newOrRenew),
            money("LEC_PRICE", QStringLiteral("수강료"), true),
            looked("PAY_KIND", QStringLiteral("결재"), 45, l.pays),
            money("OUT_PRICE", QStringLiteral("환불금액"), true),
            looked("OUT_KIND", QStringLiteral("환불구분"), 55, l.pays),
            text("CTEL", QStringLiteral("전화번호"), 110)};
}

QVector<GridColumn> todayAttendanceColumns()
{
    return {GridColumn::hidden(QStringLiteral("ID")), text("L_NAME", QStringLiteral("강좌명"), 120),
            counted(text("CNAME", QStringLiteral("회원명"), 90)), text("IN_TIME", QStringLiteral("시간"), 60)};
}
