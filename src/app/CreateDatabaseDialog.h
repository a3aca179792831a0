#pragma once

#include <QDialog>

class QLineEdit;

// First run on a machine without databases: asks for the company and its administrator
// and creates the user database, the company database and the account.
class CreateDatabaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreateDatabaseDialog(QWidget *parent = nullptr);

    QString companyName() const;
    QString loginId() const;
    QString userName() const;
    QString password() const;

    // The message for the first invalid field, empty when all are valid.
    static QString validate(const QString &company, const QString &login, const QString &password,
                            const QString &confirm);

private:
    void btnCreateClick();

    QLineEdit *edtCompany;
    QLineEdit *edtLoginID;
    QLineEdit *edtUserName;
    QLineEdit *edtPassword;
    QLineEdit *edtConfirm;
};
