/*
 * Holds two fixed lookup tables, each built once on first use, and looks up their colours with a
 * fallback for indexes outside the table.
 */
#include "ScheduleTexts.h"

namespace kinetrix::schedule {

const QList<ScheduleTexts::Label> &ScheduleTexts::labels()
{
    static const QList<Label> list{
        {QStringLiteral("없음"), QColor(0xe8, 0xf0, 0xfb)},      {QStringLiteral("중요"), QColor(0xf4, 0x9e, 0x9e)},
        {QStringLiteral("업무"), QColor(0x9f, 0xc5, 0xf8)},      {QStringLiteral("개인"), QColor(0xb5, 0xe3, 0xa1)},
        {QStringLiteral("휴가"), QColor(0xd0, 0xd0, 0xd0)},      {QStringLiteral("참석 필수"), QColor(0xf8, 0xc8, 0x8c)},
        {QStringLiteral("이동 필요"), QColor(0xa8, 0xe0, 0xe8)}, {QStringLiteral("준비 필요"), QColor(0xd8, 0xd8, 0x90)},
        {QStringLiteral("생일"), QColor(0xd4, 0xb5, 0xe8)},      {QStringLiteral("기념일"), QColor(0x96, 0xd6, 0xc4)},
        {QStringLiteral("전화"), QColor(0xf8, 0xe8, 0x8c)},
    };
    return list;
}

QColor ScheduleTexts::labelColor(int index)
{
    // Any index outside 0 to 10 (the eleven labels), negative ones included, gets the first
    // label's colour.
    return labels().value(index, labels().first()).color;
}

const QList<ScheduleTexts::Label> &ScheduleTexts::states()
{
    static const QList<Label> list{
        {QStringLiteral("한가함"), QColor(Qt::white)},
        {QStringLiteral("미정"), QColor(0x9f, 0xc5, 0xf8)},
        {QStringLiteral("바쁨"), QColor(0x2a, 0x5c, 0xb8)},
        {QStringLiteral("부재중"), QColor(0x80, 0x30, 0x90)},
    };
    return list;
}

QColor ScheduleTexts::stateColor(int state)
{
    // An unknown state gets entry 2, the same value as BusyState::Busy, which is ScheduleEvent's
    // default state.
    return states().value(state, states().at(2)).color;
}

} // namespace kinetrix::schedule
