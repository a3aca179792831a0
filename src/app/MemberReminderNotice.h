#pragma once

#include <QDate>
#include <QString>

class Database;
class TfmMain;

// At an administrator's first sign-in of the day on this workstation, the status bar says
// how many members the reminder lists hold; a click on it opens "회원관리 알림". Other users
// and later sign-ins see nothing. `folder` keeps the day of the last notice per login id.
// True when the notice was shown.
bool showMemberReminderNotice(TfmMain &main, Database &db, const QString &folder, const QDate &today);
