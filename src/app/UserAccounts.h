#pragma once

#include "Dataset.h"

#include <QDate>
#include <QString>

class Database;

// The account calls of the user-information and user-management windows, on the session's
// account connection: in embedded mode the user database connection the login bound the
// account to, in server mode the company database as the logged-in Firebird user. Either
// way the server acts for that account alone; no caller-given actor id exists.
class UserAccounts {
public:
    struct Info {
        QString userName, loginId, remark, email, compName;
        QDate regDate;
    };

    explicit UserAccounts(Database &accountDb) : m_db(accountDb) {}

    Info load(const QString &userId);
    // An empty new password keeps the stored one. Embedded: the password is hashed before it
    // is sent; server: Firebird changes the login's own password (ALTER CURRENT USER).
    void save(const QString &userId, const Info &info, const QString &newPassword, const QDate &today);
    bool loginIdTaken(const QString &loginId);
    // A Firebird user cannot be renamed: in server mode the login id stays as provisioned.
    bool canChangeLoginId() const;

    // ID, USER_NAME, LOGIN_ID, USER_KIND, EMAIL, REG_DATE of every account of the company.
    Dataset companyUsers(const QString &compId);
    // Refused by the server unless the session's account administers the target's company;
    // never for the own account or the company's last administrator.
    void setKind(const QString &loginId, int kind);
    void remove(const QString &loginId);

    struct NewAccount {
        QString userName, loginId, password;
        int kind = 0;
    };
    // Adds a staff account to the session's company. Embedded: the server checks that the
    // session's account administers it. Server mode: a Firebird user can be made only by the
    // server's administrator, so `sysdbaPassword` (typed for this one act) is used for it
    // and kept nowhere.
    void add(const NewAccount &account, const QString &compId, const QString &sysdbaPassword);
    bool needsServerAdministrator() const { return serverMode(); }

    // 0 becomes 1; 1 and 2 become 0.
    static int switchedKind(int kind) { return kind == 0 ? 1 : 0; }
    static QString kindText(int kind);

private:
    bool serverMode() const;

    Database &m_db;
};
