#pragma once

#include <QString>
#include <optional>

class Database;
class SecretStore;

// The account row the login procedure returns.
struct LoginRow {
    QString userId, compId, userName, loginId, loginPass;
    int userKind = 0;
};

// Asks the user database whether an id and password match an account. The password is
// turned into its argon2id hash with the account's settings from the server; the server
// compares and decides. Throws DbError when the database fails.
std::optional<LoginRow> checkLogin(Database &userDb, const QString &loginId, const QString &password);

// Fills the login globals from an accepted account.
void applyLoginGlobals(const LoginRow &row);

// "LoginInfo.ini" in the application folder remembers the id; the password goes to the
// OS keychain and is simply not remembered where there is none.
class RememberedLogin {
public:
    struct Values {
        bool autoLogin = false;
        QString loginId;
        QString password;
    };

    RememberedLogin(const QString &appFolder, SecretStore *secrets);
    Values load() const;
    // Returns false when the password was to be remembered and could not be (no keychain).
    bool save(bool remember, const QString &loginId, const QString &password) const;
    static QString fileName();

private:
    QString m_file;
    SecretStore *m_secrets;
};
