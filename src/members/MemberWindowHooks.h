#pragma once

#include "DialogRunner.h"
#include "SmsRecipient.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Dataset;
class QWidget;
class TdmDBCommon;

// What the member window opens: the member dialogs, the personal record, the centre
// dialog, the read-only enrolment view and the SMS window. Bound to the real dialogs by
// memberWindowDialogs(); tests put their own steps in.
struct MemberWindowHooks {
    struct Saved {
        QString uid;
    };
    using SmsRecipient = ::SmsRecipient;
    // Called after "저장" just before the first write, so the window can expect the echo.
    using BeforeWrite = std::function<void()>;

    std::function<std::optional<Saved>(QWidget *parent, const BeforeWrite &)> registerMember;
    // Edits the member `uid` as stored (read by its key, never from what the list shows).
    std::function<std::optional<Saved>(QWidget *parent, const QString &uid, const BeforeWrite &)> editMember;
    std::function<void(QWidget *parent, const QString &uid)> personalRecord;
    std::function<void(QWidget *parent)> centres;
    // `enrolment` is on the enrolment to show; `member` on its member.
    std::function<void(QWidget *parent, const Dataset &enrolment, const Dataset &member)> viewEnrolment;
    std::function<void(QWidget *parent, const QList<SmsRecipient> &recipients)> sendSms;
};

// `runMemberDialog` shows the member dialog (tests fill it instead).
MemberWindowHooks memberWindowDialogs(TdmDBCommon &dm, DialogRunner runMemberDialog = execDialog);
