/*
 * Fills MemberWindowHooks with the callbacks a member window calls to register, edit, show
 * history, manage centres and send SMS. The register and edit hooks run the member sequences with
 * a context made for each call. That context carries the window's beforeWrite and the given dialog
 * runner. Their result is reduced to the UID.
 */
#include "MemberWindowHooks.h"

#include "Dataset.h"
#include "MemberRecord.h"
#include "GlobalVar.h"
#include "MemberSequences.h"
#include "SecretStore.h"
#include "TfmCenter.h"
#include "TfmCustomerHistory.h"
#include "TfmSendingSMS.h"
#include "UdmDBCommon.h"

namespace {
std::optional<MemberWindowHooks::Saved> toSaved(const std::optional<SavedMember> &saved)
{
    if (!saved)
        return std::nullopt;
    return MemberWindowHooks::Saved{saved->uid};
}
} // namespace

MemberWindowHooks memberWindowDialogs(TdmDBCommon &dm, DialogRunner runMemberDialog)
{
    MemberWindowHooks hooks;
    // Captures dm by reference, as the history and centre hooks also do, so dm must outlive the
    // returned hooks.
    auto context = [&dm, runMemberDialog](const MemberWindowHooks::BeforeWrite &beforeWrite) {
        MemberSequenceContext c{dm.connection(), dm.t_center, beforeWrite};
        c.runDialog = runMemberDialog;
        return c;
    };
    hooks.registerMember = [context](QWidget *parent, const MemberWindowHooks::BeforeWrite &beforeWrite) {
        return toSaved(registerMember(parent, context(beforeWrite)));
    };
    hooks.editMember = [context](QWidget *parent, const QString &uid,
                                 const MemberWindowHooks::BeforeWrite &beforeWrite) {
        return toSaved(editMember(parent, context(beforeWrite), uid));
    };
    hooks.personalRecord = [&dm](QWidget *parent, const QString &uid) {
        showCustomerHistory(parent, dm.connection(), uid);
    };
    hooks.centres = [&dm](QWidget *parent) {
        TfmCenter dialog(dm, parent);
        dialog.exec();
    };
    hooks.sendSms = [](QWidget *parent, const QList<SmsRecipient> &recipients) {
        // The secret store lives until showSendingSMS returns; the window gets only its raw
        // pointer.
        const std::unique_ptr<SecretStore> secrets = SecretStore::createSystem();
        showSendingSMS(parent, recipients, SmsWindowContext::system(settingsFolder(), secrets.get()));
    };
    return hooks;
}
