#pragma once

#include "Dataset.h"
#include "MemberRecord.h"

#include <QByteArray>
#include <optional>

class Database;

// The member record's calls on the company database. Every call throws DbError on failure.
class MemberStore {
public:
    explicit MemberStore(Database &db) : m_db(db) {}

    void insert(const MemberRecord &r);    // CUSTOMER_INS
    // CUSTOMER_UPD: every column but PHOTO. Throws DbError StaleRow when the row changed
    // since r.changeNo was read, MissingRow when it is gone.
    void update(const MemberRecord &r);
    void remove(const QString &uid);       // CUSTOMER_DEL
    // "문자 수신 거부": insert and update store it with the record; load reads it.
    void setSmsOptOut(const QString &uid, bool optOut);
    bool smsOptOut(const QString &uid);
    // CUSTOMER_SEL_BYID: the record and its photo bytes; nullopt when there is no such member.
    std::optional<MemberRecord> load(const QString &uid, QByteArray *photo = nullptr);

    // Empty bytes store a null photo; a photo larger than kFacePhotoSide is stored shrunk to it.
    void storePhoto(const QString &uid, const QByteArray &jpeg);
    QByteArray photo(const QString &uid);

    // CUSTOMER_BASIC_INS: only the short form's columns.
    void insertBasic(const MemberRecord &r);

    // CUSTOMER_SELECT_NAME with a pattern made by memberNamePattern().
    Dataset selectByName(const QString &pattern);

private:
    QVariantList fullParameters(const MemberRecord &r) const;

    Database &m_db;
};

// The LIKE pattern for a typed name: "%" + the text, trimmed of blanks and control
// characters, + "%", with "%", "_" and "\" in the text escaped so that they match
// literally. An empty text gives "%".
QString memberNamePattern(const QString &typed);
