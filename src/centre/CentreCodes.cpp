/*
 * Fixed code tables whose list index is the stored code, built once as function-local statics and
 * returned by reference. Helpers turn a table into an ID/TEXT lookup dataset or into combo items.
 */
#include "CentreCodes.h"

const QStringList &CentreCodes::memberKinds()
{
    // Order matters because the index is the stored M_KIND: 평생 must stay at 2 to match
    // kKindLifetime.
    static const QStringList texts = {QStringLiteral("기간"), QStringLiteral("연간"), QStringLiteral("평생"),
                                      QStringLiteral("횟수")};
    return texts;
}

const QStringList &CentreCodes::memberKindsLong()
{
    static const QStringList texts = {QStringLiteral("기간회원"), QStringLiteral("년간회원"),
                                      QStringLiteral("평생회원"), QStringLiteral("횟수회원")};
    return texts;
}

const QStringList &CentreCodes::doneStates()
{
    static const QStringList texts = {QStringLiteral("수강중"), QStringLiteral("종료"), QStringLiteral("환불")};
    return texts;
}

const QStringList &CentreCodes::payKinds()
{
    static const QStringList texts = {QStringLiteral("현금"), QStringLiteral("카드"), QStringLiteral("이체")};
    return texts;
}

const QStringList &CentreCodes::newOrRenew()
{
    static const QStringList texts = {QStringLiteral("신규"), QStringLiteral("재등록")};
    return texts;
}

const QStringList &CentreCodes::lockerStates()
{
    static const QStringList texts = {QStringLiteral("사용가능"), QStringLiteral("사용중"),
                                      QStringLiteral("고장(불량)")};
    return texts;
}

Dataset CentreCodes::lookup(const QStringList &texts)
{
    QVector<Dataset::Row> rows;
    for (int i = 0; i < texts.size(); ++i)
        rows << Dataset::Row{i, texts.at(i)};
    return Dataset({QStringLiteral("ID"), QStringLiteral("TEXT")}, rows);
}

void CentreCodes::fill(QComboBox *box, const QStringList &texts)
{
    // Clearing first means refilling a box never duplicates its items.
    box->clear();
    for (int i = 0; i < texts.size(); ++i)
        box->addItem(texts.at(i), i);
}

std::pair<QDate, QDate> CentreCodes::defaultPeriod(const QDate &today)
{
    // On the first of a month, both ends of the period are that day.
    return {QDate(today.year(), today.month(), 1), today};
}
