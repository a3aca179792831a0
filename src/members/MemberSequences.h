#pragma once

#include "DialogRunner.h"
#include "MemberRecord.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class Database;
class Dataset;
class QWidget;
class TfmMemberEdit;
class WindowRegistry;

// The member register and edit sequences, for the member list ("등록", "수정") and any
// window that offers them. Each shows the member dialog modally and, on "저장", writes the
// record and its photo together (both or neither). Database errors are shown in the
// standard error box and nothing is stored.
struct MemberSequenceContext {
    Database &db;
    const Dataset &centres; // ID, C_NAME rows (dmDBCommon->t_center)
    // Runs after "저장", just before the first write: the member list marks the change as
    // its own here, so it ignores the echo of its own server event.
    std::function<void()> beforeWrite = {};
    DialogRunner runDialog = execDialog; // tests fill the dialog instead
    std::function<void(TfmMemberEdit &)> prepareDialog = {}; // e.g. a test camera
};

struct SavedMember {
    QString uid;
    QByteArray photo; // the JPEG as stored; empty when there is no photo
};

// "등록": centre 1 and today preset; on "저장" CUSTOMER_INS with a new UID and
// PURPOSE_DESC naming code 9 "기타", then the photo. nullopt when cancelled or failed.
std::optional<SavedMember> registerMember(QWidget *parent, const MemberSequenceContext &context);

// "수정": the dialog filled from `row` and `photo` as stored; on "저장" CUSTOMER_UPD for
// row.uid with the other-purpose text for code 9, then the photo.
std::optional<SavedMember> editMember(QWidget *parent, const MemberSequenceContext &context, const MemberRecord &row,
                                      const QByteArray &photo);
// "수정" of the member `uid`: record and photo read by the key (CUSTOMER_SEL_BYID), never
// taken from a window, so another member's data cannot reach this record. A member that is
// gone says "회원을 선택하세요.".
std::optional<SavedMember> editMember(QWidget *parent, const MemberSequenceContext &context,
                                      const QString &uid);

// "인적사항" of the working windows: "회원을 선택하세요." without a current member,
// otherwise TfmMemberEditView for gsMemberUID. True when it was saved.
bool showMemberDetails(QWidget *parent, Database &db, const Dataset &centres, const DialogRunner &run = execDialog);

// Registration through the shared data module (dmDBCommon), for a menu entry of the main
// window until the member list exists. The new member becomes the current member.
bool runMemberRegistration(QWidget *parent, const DialogRunner &run = execDialog);

// For the main window's menu (opened modally by class name, dmDBCommon must exist):
// "TfmMemberEdit" registers a new member, stored when the dialog closes with "저장", who
// then becomes the current member; "TfmMemberSelect" chooses the current member.
void registerMemberDialogs(WindowRegistry &registry);
