/*
 * Lists the enrolment grid's columns in display order, keyed by the fields of the enrolment rows.
 * Coded fields such as centre, lecture, kind, state, payment and new-or-renew are shown through
 * the lookup datasets passed in LectureLookups. Hidden columns keep ID, member UID and company
 * code in the grid without showing them. The kind column marks count-based enrolments in yellow,
 * and the used-count column is right-aligned with its own display format.
 */
#include "LectureColumns.h"

#include "CentreCodes.h"
#include "ColumnKit.h"
#include "Dataset.h"

namespace {
using ColumnKit::looked;
using ColumnKit::money;
using ColumnKit::text;

// A hidden column that still carries a caption.
GridColumn hidden(const char *field, const QString &caption)
{
    GridColumn c = GridColumn::hidden(QString::fromLatin1(field));
    c.caption = caption;
    return c;
}
} // namespace

QVector<GridColumn> lectureColumns(const LectureLookups &l)
{
    GridColumn kind = looked("M_KIND", QStringLiteral("구분"), 50, l.kinds);
    // Only a non-null kind equal to the count kind gets a yellow background; a null value or any
    // other kind keeps the grid's default colours.
    kind.colors = [](const QVariant &value) -> std::optional<CellColors> {
        if (!value.isNull() && value.toInt() == CentreCodes::kKindCount)
            return CellColors{Qt::yellow, QColor()};
        return std::nullopt;
    };
    GridColumn used = text("USED_CNT", QStringLiteral("횟수"), 50);
    used.displayFormat = QStringLiteral(",#.;-,#.");
    used.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return {
        GridColumn::hidden(QStringLiteral("ID")),
        text("REG_DATE", QStringLiteral("등록일자"), 85),
        looked("IS_ACTIVE", QStringLiteral("센터명"), 80, l.centres, QStringLiteral("ID"), QStringLiteral("C_NAME")),
        hidden("MEMBER_UID", QStringLiteral("회원고유번호")),
        looked("LEC_CODE", QStringLiteral("강좌명"), 110, l.lectures, QStringLiteral("ID"), QStringLiteral("L_NAME")),
        text("CNAME", QStringLiteral("회원명"), 70),
        text("CTEL", QStringLiteral("전화번호"), 110),
        kind,
        text("START_DATE", QStringLiteral("시작일자"), 85),
        text("END_DATE", QStringLiteral("종료일자"), 85),
        hidden("COMPANY_ID", QStringLiteral("거래처코드")),
        text("LEC_MONTH", QStringLiteral("월/회"), 45),
        used,
        money("LEC_PRICE", QStringLiteral("수강료"), true),
        looked("PAY_KIND", QStringLiteral("결재"), 45, l.pays),
        text("LOCKER_NO", QStringLiteral("락커No"), 60),
        looked("NEW_OR_RENEW", QStringLiteral("신규/재"), 55, l.newOrRenew),
        looked("IS_DONE", QStringLiteral("종료여부"), 60, l.states),
        money("OUT_PRICE", QStringLiteral("환불금액"), true),
        looked("OUT_KIND", QStringLiteral("환불구분"), 60, l.pays),
        text("OUT_DATE", QStringLiteral("환불일자"), 85),
        text("LEC_DESC", QStringLiteral("비고사항"), 160),
        text("OUT_REASON", QStringLiteral("환불사유"), 120)};
}
