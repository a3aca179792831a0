#pragma once

#include "MemberPhoto.h"

#include <QDialog>

class Database;
class Dataset;
class MemberFields;
class PhotoView;

// "회원정보" for the current member (gsMemberUID), opened by the "인적사항" buttons of the
// working windows. Reads and saves the member itself; it has no photo button.
class TfmMemberEditView : public QDialog {
    Q_OBJECT
public:
    TfmMemberEditView(Database &db, const Dataset &centres, QWidget *parent = nullptr);

    // CUSTOMER_SEL_BYID for gsMemberUID into the fields and the picture area. False when
    // the member is not there.
    bool loadCurrentMember();
    MemberFields &fields() { return *m_fields; }
    const MemberPhoto &photo() const { return m_photo; }

private:
    bool btnSaveClick();

    Database &m_db;
    QString m_uid; // the member loaded, the one a save writes
    MemberFields *m_fields;
    PhotoView *m_photoView;
    MemberPhoto m_photo;
    int m_changeNo = 0;
};
