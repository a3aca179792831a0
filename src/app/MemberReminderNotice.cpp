/*
 * For a non-zero user kind at the id's first sign-in today, posts the reminder counts to the
 * status bar. A failed count read shows no notice, and a click on the notice opens the reminders
 * window.
 */
#include "MemberReminderNotice.h"

#include "GlobalVar.h"
#include "MemberReminderStore.h"
#include "Prompt.h"
#include "TfmMain.h"

bool showMemberReminderNotice(TfmMain &main, Database &db, const QString &folder, const QDate &today) {
    if (giUserKind == 0 || !firstSignInToday(folder, gsLoginID, today))
        return false;
    MemberReminderStore::Counts counts;
    if (!runGuarded([&] { counts = MemberReminderStore(db).counts(today); }))
        return false;
    main.setStatusNotice(reminderNoticeText(counts),
                         [&main] { main.ActivateOrCreateChild(QStringLiteral("MemberRemindersWindow")); });
    return true;
}
