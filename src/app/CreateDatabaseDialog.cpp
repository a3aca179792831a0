/*
 * Collects the company name and administrator account used for a first database. The create button
 * runs validate() on the raw field texts and accepts the dialog only when it returns no message;
 * otherwise the message is shown as a warning through Prompt and the dialog stays open. The caller
 * reads the entries back through the getters after the dialog is accepted.
 */
#include "CreateDatabaseDialog.h"

#include "Prompt.h"
#include "VisualTabOrder.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CreateDatabaseDialog::CreateDatabaseDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("데이터베이스 만들기"));
    keepVisualTabOrder(this);
    auto *intro = new QLabel(QStringLiteral("데이터베이스가 없습니다.\n회사명과 관리자 계정을 입력하면 새로 만듭니다."), this);
    edtCompany = new QLineEdit(this);
    edtCompany->setObjectName(QStringLiteral("edtCompany"));
    // QLineEdit stops typing at these lengths: 50 characters for the company, 10 for the login ID
    // and the name.
    edtCompany->setMaxLength(50);
    edtLoginID = new QLineEdit(this);
    edtLoginID->setObjectName(QStringLiteral("edtLoginID"));
    edtLoginID->setMaxLength(10);
    edtUserName = new QLineEdit(this);
    edtUserName->setObjectName(QStringLiteral("edtUserName"));
    edtUserName->setMaxLength(10);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtConfirm = new QLineEdit(this);
    edtConfirm->setObjectName(QStringLiteral("edtConfirm"));
    edtConfirm->setEchoMode(QLineEdit::Password);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("회사명:"), edtCompany);
    form->addRow(QStringLiteral("관리자 로그인 ID:"), edtLoginID);
    form->addRow(QStringLiteral("관리자 이름:"), edtUserName);
    form->addRow(QStringLiteral("비밀번호:"), edtPassword);
    form->addRow(QStringLiteral("비밀번호 확인:"), edtConfirm);
    auto *buttons = new QDialogButtonBox(this);
    auto *create = buttons->addButton(QStringLiteral("만들기"), QDialogButtonBox::AcceptRole);
    create->setObjectName(QStringLiteral("btnCreate"));
    buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole);
    // The create button is connected on its own and the box's accepted signal is left unconnected,
    // so the dialog can only be accepted after validate() passes.
    connect(create, &QPushButton::clicked, this, &CreateDatabaseDialog::btnCreateClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Only the company name is trimmed; login ID and password are returned exactly as typed, spaces
// included.
QString CreateDatabaseDialog::companyName() const { return edtCompany->text().trimmed(); }
QString CreateDatabaseDialog::loginId() const { return edtLoginID->text(); }
QString CreateDatabaseDialog::userName() const
{
    // An empty name falls back to the login ID: ID "admin" with a blank name gives "admin". A name
    // of spaces only is not empty and is returned as it stands.
    return edtUserName->text().isEmpty() ? edtLoginID->text() : edtUserName->text();
}
QString CreateDatabaseDialog::password() const { return edtPassword->text(); }

// Static so the checks can run without the dialog. They run in a fixed order and the first failure
// wins: company "  " with an empty login yields only the company message, because the company is
// judged after trimming.
QString CreateDatabaseDialog::validate(const QString &company, const QString &login, const QString &password,
                                       const QString &confirm)
{
    if (company.trimmed().isEmpty())
        return QStringLiteral("회사명을 입력하세요.");
    if (login.isEmpty())
        return QStringLiteral("아이디를 입력하세요.");
    if (password.isEmpty())
        return QStringLiteral("비밀번호를 입력하세요.");
    // The match is checked only once the password is non-empty, so password "x" with an empty
    // confirmation gives the mismatch message.
    if (password != confirm)
        return QStringLiteral("비밀번호 확인을 다시하세요.");
    return {};
}

void CreateDatabaseDialog::btnCreateClick()
{
    const QString problem = validate(edtCompany->text(), edtLoginID->text(), edtPassword->text(), edtConfirm->text());
    if (!problem.isEmpty()) {
        Prompt::instance().message(problem, Prompt::Icon::Warning);
        return;
    }
    accept();
}
