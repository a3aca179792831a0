#pragma once

#include "Dataset.h"
#include "GridColumn.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The call log's kinds and reply states, the filters its list builds and the entry the
// dialog edits.
namespace TelLog {

struct Code {
    int value;
    QString listText;
    QString dialogText;
};
const QList<Code> &kinds();
const QList<Code> &states();
constexpr int kStateDone = 3;

// "ID"/"TEXT" rows for grid lookups.
Dataset lookup(const QList<Code> &codes);
std::optional<CellColors> stateColors(const QVariant &state);

// The list's filter from the centre, kind and state boxes (0 = all), joined with " and ".
QString boxFilter(int centre, int kind, int state);

// The dialog's edit record; the three name fields hold at most 30 characters.
struct Record {
    static constexpr int kNameLength = 30;
    QDate in_date;
    QString in_time;
    int in_kind = 1;
    QString receiver;
    QString damdang;
    QString caller;
    QString receive_desc;
    int is_done = 1;
    QString response_dec;
};

} // namespace TelLog
