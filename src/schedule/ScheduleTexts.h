#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace kinetrix::schedule {

// The schedule's Korean texts and the label and busy-state tables, in one place.
namespace ScheduleTexts {

struct Label {
    QString name;
    QColor color;
};
// Label colours by LABELCOLOR index.
const QList<Label> &labels();
QColor labelColor(int index);
// Busy states by STATE.
const QList<Label> &states();
QColor stateColor(int state);

} // namespace ScheduleTexts

} // namespace kinetrix::schedule
