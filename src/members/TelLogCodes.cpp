/*
 * Holds the call log's fixed code tables and the helpers built on them. kinds() and states() give
 * each code's value, list text and dialog text. lookup() turns either table into an ID/TEXT
 * dataset for grid columns. stateColors() picks cell colours for a state, and boxFilter() builds
 * the list's filter text.
 */
#include "TelLogCodes.h"

#include <QStringList>

const QList<TelLog::Code> &TelLog::kinds()
{
    // The table is built once, on the first call, and is returned by reference for the rest of the
    // program.
    static const QList<Code> list = {{1, QStringLiteral("전화"), QStringLiteral("전화")},
                                     {2, QStringLiteral("방문"), QStringLiteral("방문")},
                                     {3, QStringLiteral("메일"), QStringLiteral("메일")},
                                     {4, QStringLiteral("기타"), QStringLiteral("기타")}};
    return list;
}

const QList<TelLog::Code> &TelLog::states()
{
    static const QList<Code> list = {{1, QStringLiteral("해당없음"), QStringLiteral("해당없음")},
                                     {2, QStringLiteral("진행중"), QStringLiteral("진행중")},
                                     {3, QStringLiteral("완료"), QStringLiteral("완료")},
                                     {4, QStringLiteral("보류중"), QStringLiteral("보류")}};
    return list;
}

Dataset TelLog::lookup(const QList<Code> &codes)
{
    QVector<Dataset::Row> rows;
    for (const Code &code : codes)
        rows << Dataset::Row{code.value, code.listText};
    return Dataset({QStringLiteral("ID"), QStringLiteral("TEXT")}, rows);
}

std::optional<CellColors> TelLog::stateColors(const QVariant &state)
{
    // The values 2, 3 and 4 match states() above. State 1 and any unknown or non-numeric value
    // return nullopt, which means no colours.
    switch (state.toInt()) {
    case 2:
        return CellColors{Qt::darkGreen, Qt::white};
    case 3:
        return CellColors{Qt::red, Qt::white};
    case 4:
        return CellColors{Qt::yellow, Qt::black};
    default:
        return std::nullopt;
    }
}

QString TelLog::boxFilter(int centre, int kind, int state)
{
    // Example: centre 5, kind 0 and state 3 give "CENTER_ID = 5 and IS_DONE = 3". All three at 0
    // give an empty string.
    QStringList parts;
    if (centre > 0)
        parts << QStringLiteral("CENTER_ID = %1").arg(centre);
    if (kind > 0)
        parts << QStringLiteral("IN_KIND = %1").arg(kind);
    if (state > 0)
        parts << QStringLiteral("IS_DONE = %1").arg(state);
    return parts.join(QStringLiteral(" and "));
}
