/*
 * Edits the current member in a dialog that reads and writes through MemberStore itself.
 * loadCurrentMember() fills the fields and photo and remembers the UID and change number. "저장"
 * writes the record and photo in one transaction. A refusal because another workstation changed
 * the row reloads the member.
 */
#include "TfmMemberEditView.h"

#include "Database.h"
#include "GlobalVar.h"
#include "MemberDialogParts.h"
#include "MemberFields.h"
#include "MemberStore.h"
#include "PhotoView.h"
#include "Prompt.h"
#include "VisualTabOrder.h"

#include <QGridLayout>

TfmMemberEditView::TfmMemberEditView(Database &db, const Dataset &centres, QWidget *parent)
    : QDialog(parent), m_db(db), m_fields(new MemberFields(centres, this)), m_photoView(new PhotoView(this))
{
    setObjectName(QStringLiteral("TfmMemberEditView"));
    setWindowTitle(QStringLiteral("회원정보"));
    keepVisualTabOrder(this);
    m_photoView->setObjectName(QStringLiteral("imgPhoto"));
    m_photoView->setFixedSize(150, 180);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_photoView, 0, 0, Qt::AlignTop);
    grid->addWidget(m_fields, 0, 1, 2, 1);
    grid->addWidget(saveCancelButtons(this, [this] { return btnSaveClick(); }), 2, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

bool TfmMemberEditView::loadCurrentMember()
{
    QByteArray jpeg;
    // m_uid is set only after a successful load, so a failed load keeps whatever member was loaded
    // before.
    const QString uid = gsMemberUID;
    const std::optional<MemberRecord> record = MemberStore(m_db).load(uid, &jpeg);
    if (!record)
        return false;
    m_uid = uid;
    m_photo.setJpeg(jpeg);
    m_photoView->setImage(m_photo.image());
    m_fields->showStoredPurposes(record->purpose);
    m_fields->setRecord(*record);
    // The change number read here goes back with the save; if the stored row has moved on since,
    // the save fails as StaleRow.
    m_changeNo = record->changeNo;
    return true;
}

// A save over another workstation's later change is refused; the window then shows that change.
bool TfmMemberEditView::btnSaveClick()
{
    DbError::Kind failure = DbError::Kind::Other;
    // The failure kind is reported through the pointer, so a stale row can be told apart from
    // other errors.
    const bool saved = runGuarded([this] {
        MemberRecord record = m_fields->record(MemberPurpose::OtherRule::Editing);
        record.uid = m_uid; // the member shown, whatever the current member is by now
        record.companyId = gsCompID;
        record.changeNo = m_changeNo;
        MemberStore store(m_db);
        // The record and the photo commit together; commit is reached only if both writes
        // returned.
        TransactionGuard transaction(m_db);
        store.update(record);
        store.storePhoto(m_uid, m_photo.jpeg());
        transaction.commit();
    }, &failure);
    // After a stale refusal the fields and change number are replaced with the stored values,
    // discarding what was typed; returning false keeps the dialog open.
    if (!saved && failure == DbError::Kind::StaleRow)
        runGuarded([this] { loadCurrentMember(); });
    return saved;
}
