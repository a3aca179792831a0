#include "MemberSequences.h"

#include "Database.h"
#include "GlobalVar.h"
#include "MemberFields.h"
#include "MemberStore.h"
#include "Prompt.h"
#include "RowId.h"
#include "TfmMemberEdit.h"
#include "TfmMemberEditView.h"
#include "UdmDBCommon.h"
#include "WaitCursor.h"

#include <memory>

namespace {
constexpr int kDefaultCentre = 1;

std::unique_ptr<TfmMemberEdit> createDialog(QWidget *parent, const MemberSequenceContext &context)
{
    WaitCursor wait;
    auto dialog = std::make_unique<TfmMemberEdit>(context.centres, parent);
    if (context.prepareDialog)
        context.prepareDialog(*dialog);
    return dialog;
}

// Writes the record with `write`, then the photo, in one transaction.
std::optional<SavedMember> store(const MemberSequenceContext &context, TfmMemberEdit &dialog, MemberRecord record,
                                 const std::function<void(MemberStore &, const MemberRecord &)> &write)
{
    if (context.beforeWrite)
        context.beforeWrite();
    record.companyId = gsCompID;
    const QByteArray photo = dialog.photo().jpeg();
    const bool stored = runGuarded([&] {
        MemberStore members(context.db);
        TransactionGuard transaction(context.db);
        write(members, record);
        members.storePhoto(record.uid, photo);
        transaction.commit();
    });
    if (!stored)
        return std::nullopt;
    return SavedMember{record.uid, photo};
}
} // namespace

std::optional<SavedMember> registerMember(QWidget *parent, const MemberSequenceContext &context)
{
    std::unique_ptr<TfmMemberEdit> dialog = createDialog(parent, context);
    MemberRecord preset;
    preset.regDate = QDate::currentDate();
    preset.isActive = kDefaultCentre;
    dialog->fields().setRecord(preset);
    if (!context.runDialog(*dialog))
        return std::nullopt;
    MemberRecord record = dialog->fields().record(MemberPurpose::OtherRule::Registering);
    record.uid = newRowId();
    return store(context, *dialog, record, [](MemberStore &s, const MemberRecord &r) { s.insert(r); });
}

std::optional<SavedMember> editMember(QWidget *parent, const MemberSequenceContext &context, const MemberRecord &row,
                                      const QByteArray &photo)
{
    std::unique_ptr<TfmMemberEdit> dialog = createDialog(parent, context);
    dialog->photo().setJpeg(photo);
    dialog->showPhoto();
    dialog->fields().showStoredPurposes(row.purpose);
    dialog->fields().setRecord(row);
    if (!context.runDialog(*dialog))
        return std::nullopt;
    MemberRecord record = dialog->fields().record(MemberPurpose::OtherRule::Editing);
    record.uid = row.uid;
    return store(context, *dialog, record, [](MemberStore &s, const MemberRecord &r) { s.update(r); });
}

bool showMemberDetails(QWidget *parent, Database &db, const Dataset &centres, const DialogRunner &run)
{
    if (gsMemberUID.isEmpty()) {
        Prompt::instance().message(QStringLiteral("회원을 선택하세요."));
        return false;
    }
    TfmMemberEditView view(db, centres, parent);
    bool loaded = false;
    if (!runGuarded([&] { loaded = view.loadCurrentMember(); }))
        return false;
    if (!loaded) {
        Prompt::instance().message(QStringLiteral("회원을 선택하세요."));
        return false;
    }
    return run(view);
}

bool runMemberRegistration(QWidget *parent, const DialogRunner &run)
{
    if (!dmDBCommon)
        return false;
    MemberSequenceContext context{dmDBCommon->connection(), dmDBCommon->t_center};
    context.runDialog = run;
    const std::optional<SavedMember> saved = registerMember(parent, context);
    if (!saved)
        return false;
    gsMemberUID = saved->uid;
    runGuarded([&] {
        if (const auto record = MemberStore(dmDBCommon->connection()).load(saved->uid)) {
            gsMemberName = record->cname;
            gsMemberTel = record->ctel;
        }
    });
    return true;
}
