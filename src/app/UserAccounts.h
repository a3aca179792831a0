#pragma once

#include "Dataset.h"

#include <QDate>
#include <QString>

class Database;

// The account calls of the user-information and user-management windows, on the window's
// own user-database connection. Password hashes never come back from the server.
class UserAccounts {
public:
    struct Info {
        QString userName, loginId, remark, email, compName;
        QDate regDate;
    };

    explicit UserAccounts(Database &userDb) : m_db(userDb) {}

    Info load(const QString &userId);
    // An empty new password keeps the stored hash; any other is hashed before it is sent.
    void save(const QString &userId, const Info &info, const QString &newPassword, const QDate &today);
    bool loginIdTaken(const QString &loginId);

    // ID, USER_NAME, LOGIN_ID, USER_KIND, EMAIL, REG_DATE of every account of the company.
    Dataset companyUsers(const QString &compId);
    // The server refuses both unless `actorId` is an administrator of the account's company.
    void setKind(const QString &actorId, const QString &loginId, int kind);
    void remove(const QString &actorId, const QString &loginId);

    // 0 becomes 1; 1 and 2 become 0.
    static int switchedKind(int kind) { return kind == 0 ? 1 : 0; }
    static QString kindText(int kind);

private:
    Database &m_db;
};
