/*
 * Holds the locker list shared by two windows. setUpGrid defines the columns once, with state
 * icons and a lookup from each locker's user UID to a member name. refresh then reloads the member
 * lookup and the lockers and rebinds or reloads the grid. The grid reads LOCKER_DATA_SEL,
 * m_members and m_states through pointers, so the LockerList must outlive the grid.
 */
#include "LockerList.h"

#include "CentreCodes.h"
#include "DataGrid.h"
#include "Database.h"
#include "LockerStore.h"

#include <QPainter>
#include <QPixmap>

namespace {
// A 12-pixel antialiased dot in the given colour with a darker outline, used as a state marker.
QIcon stateIcon(const QColor &colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}
} // namespace

LockerList::LockerList() : m_states(CentreCodes::lookup(CentreCodes::lockerStates())) {}

void LockerList::setUpGrid(DataGrid &grid)
{
    GridColumn state = GridColumn::make(QStringLiteral("LOCKER_STATUS"), QStringLiteral("상태"), 110);
    // The state code is shown as its text through m_states, with the icon chosen by the code's
    // text form: "0", "1" or "2".
    state.lookup = GridLookup{&m_states, QStringLiteral("ID"), QStringLiteral("TEXT")};
    state.icons = {{QStringLiteral("0"), stateIcon(Qt::green)},
                   {QStringLiteral("1"), stateIcon(Qt::blue)},
                   {QStringLiteral("2"), stateIcon(Qt::red)}};
    GridColumn user = GridColumn::make(QStringLiteral("LOCKER_USER"), QStringLiteral("사용자"), 100);
    // User names come from m_members by UID, so they show only after refresh has loaded the
    // members.
    user.lookup = GridLookup{&m_members, QStringLiteral("UID"), QStringLiteral("CNAME")};
    grid.setReadOnly(true);
    grid.setColumns({GridColumn::hidden(QStringLiteral("ID")),
                     GridColumn::make(QStringLiteral("LOCKER_NO"), QStringLiteral("락커번호"), 90), state, user,
                     GridColumn::make(QStringLiteral("BIGO"), QStringLiteral("비고사항"), 160)});
}

void LockerList::refresh(Database &db, DataGrid &grid)
{
    // The members are read before the lockers so the user lookup is filled before the grid shows
    // the new rows.
    m_members = db.selectProc(QStringLiteral("LOCKER_DATA_USERS_SEL"));
    // A grid bound the first time gets setDataset; after that it only reloads.
    LOCKER_DATA_SEL.replaceRows(LockerStore(db).list(), QStringLiteral("ID"));
    // Re-reading the columns rebuilds the member lookup.
    if (grid.model()->dataset() != &LOCKER_DATA_SEL)
        grid.setDataset(&LOCKER_DATA_SEL);
    else
        grid.reload();
}
