/*
 * Runs the member register, edit and detail sequences, each on its own TfmMemberEdit dialog.
 * createDialog builds the dialog, presetRegistration or loadIntoDialog fills it, and runAndStore
 * installs a save action that calls store while the dialog is still open. store writes the record
 * and the photo inside one TransactionGuard under runGuarded, so a database error shows its
 * message and nothing is committed. A registration through the shared data module also sets the
 * global current member.
 */
#include "MemberSequences.h"

#include "CommonTexts.h"
#include "Database.h"
#include "FirebirdErrors.h"
#include "GlobalVar.h"
#include "MemberFields.h"
#include "MemberStore.h"
#include "Prompt.h"
#include "RowId.h"
#include "TfmMemberEdit.h"
#include "TfmMemberEditView.h"
#include "TfmMemberSelect.h"
#include "UdmDBCommon.h"
#include "WaitCursor.h"
#include "WindowRegistry.h"

#include <memory>

namespace {
// Centre ID preselected for a new member.
constexpr int kDefaultCentre = 1;

std::unique_ptr<TfmMemberEdit> createDialog(QWidget *parent, const MemberSequenceContext &context)
{
    // The busy cursor lasts while the dialog is built and prepared, and ends when the function
    // returns.
    WaitCursor wait;
    auto dialog = std::make_unique<TfmMemberEdit>(context.centres, parent);
    if (context.prepareDialog)
        context.prepareDialog(*dialog);
    return dialog;
}

// Writes the record with `write`, then the photo, in one transaction. A refusal is shown;
// `refused` learns its kind.
std::optional<SavedMember> store(const MemberSequenceContext &context, TfmMemberEdit &dialog, MemberRecord record,
                                 const std::function<void(MemberStore &, const MemberRecord &)> &write,
                                 DbError::Kind *refused = nullptr)
{
    if (context.beforeWrite)
        context.beforeWrite();
    // Every stored record carries the global gsCompID, whatever the dialog held.
    record.companyId = gsCompID;
    const QByteArray photo = dialog.photo().jpeg();
    const bool stored = runGuarded([&] {
        MemberStore members(context.db);
        TransactionGuard transaction(context.db);
        write(members, record);
        members.storePhoto(record.uid, photo);
        // Commit is the last step: if write or storePhoto throws, the guard is left uncommitted.
        transaction.commit();
    }, refused);
    if (!stored)
        return std::nullopt;
    return SavedMember{record.uid, photo};
}

// Shows the dialog; "저장" stores while it is open and closes it only when stored.
std::optional<SavedMember> runAndStore(const MemberSequenceContext &context, TfmMemberEdit &dialog,
                                       const std::function<std::optional<SavedMember>()> &save)
{
    std::optional<SavedMember> saved;
    // The dialog closes only when the action returns true; a failed try leaves it open with
    // `saved` empty.
    dialog.setSaveAction([&] {
        saved = save();
        return saved.has_value();
    });
    // A cancel gives nullopt, even after a failed try.
    if (!context.runDialog(dialog))
        return std::nullopt;
    return saved;
}

// The member as stored now, into the dialog; false (with the message) when it is gone.
bool loadIntoDialog(Database &db, const QString &uid, TfmMemberEdit &dialog, MemberRecord *record)
{
    QByteArray photo;
    std::optional<MemberRecord> stored;
    if (!runGuarded([&] { stored = MemberStore(db).load(uid, &photo); }))
        return false;
    if (!stored) {
        showErrorBox(FirebirdErrors::userText(DbError::Kind::MissingRow));
        return false;
    }
    // The photo is set from the stored bytes, so saving it unchanged keeps them as read.
    dialog.photo().setJpeg(photo);
    dialog.showPhoto();
    // setRecord leaves the purpose boxes untouched, so the stored PURPOSE is ticked here
    // separately.
    dialog.fields().showStoredPurposes(stored->purpose);
    dialog.fields().setRecord(*stored);
    *record = *stored;
    return true;
}
} // namespace

void presetRegistration(TfmMemberEdit &dialog)
{
    MemberRecord preset;
    preset.regDate = QDate::currentDate();
    preset.isActive = kDefaultCentre;
    dialog.fields().setRecord(preset);
}

std::optional<SavedMember> storeRegistration(const MemberSequenceContext &context, TfmMemberEdit &dialog)
{
    MemberRecord record = dialog.fields().record(MemberPurpose::OtherRule::Registering);
    // Each registration gets a fresh UID from newRowId before the insert.
    record.uid = newRowId();
    return store(context, dialog, record, [](MemberStore &s, const MemberRecord &r) { s.insert(r); });
}

std::optional<SavedMember> registerMember(QWidget *parent, const MemberSequenceContext &context)
{
    std::unique_ptr<TfmMemberEdit> dialog = createDialog(parent, context);
    presetRegistration(*dialog);
    return runAndStore(context, *dialog, [&] { return storeRegistration(context, *dialog); });
}

// The dialog shows the member as read by its key now, with its change counter: a save
// over another workstation's later change is refused and the dialog shows that change.
std::optional<SavedMember> editMember(QWidget *parent, const MemberSequenceContext &context, const MemberRecord &row,
                                      const QByteArray &photo)
{
    Q_UNUSED(photo); // the stored photo is read with the record
    std::unique_ptr<TfmMemberEdit> dialog = createDialog(parent, context);
    MemberRecord shown;
    // Editing starts from the row as stored now, not from `row`, which supplies only the UID.
    if (!loadIntoDialog(context.db, row.uid, *dialog, &shown))
        return std::nullopt;
    return runAndStore(context, *dialog, [&]() -> std::optional<SavedMember> {
        MemberRecord record = dialog->fields().record(MemberPurpose::OtherRule::Editing);
        record.uid = shown.uid;
        // The counter read with the shown data goes to CUSTOMER_UPD, which refuses it once another
        // save has raised it.
        record.changeNo = shown.changeNo;
        // Starts as Other, so that only a StaleRow refusal reported by store causes the reload
        // below.
        DbError::Kind refused = DbError::Kind::Other;
        auto saved = store(context, *dialog, record, [](MemberStore &s, const MemberRecord &r) { s.update(r); },
                           &refused);
        // The reload overwrites the typed fields with the newer stored ones and updates `shown`,
        // so the next "저장" is sent with the current counter. The dialog stays open because saved
        // is empty.
        if (refused == DbError::Kind::StaleRow)
            loadIntoDialog(context.db, shown.uid, *dialog, &shown);
        return saved;
    });
}

std::optional<SavedMember> editMember(QWidget *parent, const MemberSequenceContext &context,
                                      const QString &uid)
{
    QByteArray photo;
    std::optional<MemberRecord> stored;
    // Record and photo are read by the key before any dialog is built; an error here shows its
    // message and ends the sequence.
    if (!runGuarded([&] { stored = MemberStore(context.db).load(uid, &photo); }))
        return std::nullopt;
    if (!stored) {
        Prompt::instance().message(CommonTexts::selectMember);
        return std::nullopt;
    }
    return editMember(parent, context, *stored, photo);
}

bool showMemberDetails(QWidget *parent, Database &db, const Dataset &centres, const DialogRunner &run)
{
    if (gsMemberUID.isEmpty()) {
        Prompt::instance().message(CommonTexts::selectMember);
        return false;
    }
    TfmMemberEditView view(db, centres, parent);
    bool loaded = false;
    if (!runGuarded([&] { loaded = view.loadCurrentMember(); }))
        return false;
    // A member that loadCurrentMember cannot find gets the same message as having no selection.
    if (!loaded) {
        Prompt::instance().message(CommonTexts::selectMember);
        return false;
    }
    return run(view);
}

namespace {
// The new member becomes the current one, as if chosen in the member selection.
void makeCurrent(Database &db, const QString &uid)
{
    // The UID is set before the read, so it is current even when the read fails. Name and tel
    // change only when the row is found.
    gsMemberUID = uid;
    runGuarded([&] {
        if (const auto record = MemberStore(db).load(uid)) {
            gsMemberName = record->cname;
            gsMemberTel = record->ctel;
        }
    });
}
} // namespace

bool runMemberRegistration(QWidget *parent, const DialogRunner &run)
{
    if (!dmDBCommon)
        return false;
    // The sequence uses the shared connection and centre table, with no beforeWrite hook.
    MemberSequenceContext context{dmDBCommon->connection(), dmDBCommon->t_center};
    context.runDialog = run;
    const std::optional<SavedMember> saved = registerMember(parent, context);
    if (saved)
        makeCurrent(dmDBCommon->connection(), saved->uid);
    return saved.has_value();
}

void registerMemberDialogs(WindowRegistry &registry)
{
    // Modal: a member dialog that stores the new member when it closes with "저장".
    registry.registerClass(QStringLiteral("TfmMemberEdit"), [](QWidget *parent) -> QWidget * {
        if (!dmDBCommon)
            return nullptr;
        // The registry opens this dialog itself, so runAndStore is not involved; the save action
        // below stores the member and decides whether the dialog closes.
        auto *dialog = new TfmMemberEdit(dmDBCommon->t_center, parent);
        presetRegistration(*dialog);
        // The context is built from dmDBCommon on each save, not captured when the dialog is made.
        dialog->setSaveAction([dialog] {
            const MemberSequenceContext context{dmDBCommon->connection(), dmDBCommon->t_center};
            const auto saved = storeRegistration(context, *dialog);
            if (saved)
                makeCurrent(dmDBCommon->connection(), saved->uid);
            return saved.has_value();
        });
        return dialog;
    });
    registry.registerClass(QStringLiteral("TfmMemberSelect"), [](QWidget *parent) -> QWidget * {
        // Without the shared data module neither class can be made, and nullptr is returned.
        return dmDBCommon ? new TfmMemberSelect(dmDBCommon->connection(), dmDBCommon->t_center, parent) : nullptr;
    });
}
