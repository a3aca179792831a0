/*
 * Builds a dialog in which the logged-in user edits their own account. FormCreate loads the stored
 * details of gsUserID into the fields, and btnSaveClick checks the typed values with firstProblem,
 * then writes them back with the typed password and today's date. LoginID_ISOK tracks whether the
 * login id may be saved: editing the id away from gsLoginID clears it and enables the duplicate
 * check button, and only a check that finds the id free sets it again.
 */
#include "TfmUserInfo.h"

#include "GlobalVar.h"
#include "InputModes.h"
#include "Prompt.h"
#include "VisualTabOrder.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit *newEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}
} // namespace

TfmUserInfo::TfmUserInfo(Database &accountDb, QWidget *parent)
    : QDialog(parent), m_accounts(accountDb)
{
    setObjectName(QStringLiteral("fmUserInfo"));
    setWindowTitle(QStringLiteral("사용자 정보"));
    keepVisualTabOrder(this);

    // Maximum lengths are 50 characters for company, address and email, and 10 for name, login id
    // and both passwords.
    edtCompName = newEdit(this, QStringLiteral("edtCompName"), 50);
    edtRemark = newEdit(this, QStringLiteral("edtRemark"), 50);
    edtEmail = newEdit(this, QStringLiteral("edtEmail"), 50);
    edtUserName = newEdit(this, QStringLiteral("edtUserName"), 10);
    edtLoginID = newEdit(this, QStringLiteral("edtLoginID"), 10);
    edtPassword = newEdit(this, QStringLiteral("edtPassword"), 10);
    edtPassword2 = newEdit(this, QStringLiteral("edtPassword2"), 10);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword2->setEchoMode(QLineEdit::Password);
    preferKoreanInput(edtCompName);
    preferKoreanInput(edtRemark);
    preferKoreanInput(edtUserName);
    preferLatinInput(edtEmail);
    preferLatinInput(edtLoginID);

    btnDupCheck = new QPushButton(QStringLiteral("중복확인"), this);
    btnDupCheck->setObjectName(QStringLiteral("btnDupCheck"));
    // Stays disabled until the login id is edited so that it differs from gsLoginID.
    btnDupCheck->setEnabled(false);
    btnSave = new QPushButton(QStringLiteral("저장"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnCancel = new QPushButton(QStringLiteral("취소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("거래처명(소속 거래처명을 입력하세요)"), edtCompName);
    form->addRow(QStringLiteral("주소(지역명)"), edtRemark);
    form->addRow(QStringLiteral("이메일"), edtEmail);
    form->addRow(QStringLiteral("사용자명"), edtUserName);
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(edtLoginID);
    idRow->addWidget(btnDupCheck);
    form->addRow(QStringLiteral("로그인 ID(10자)"), idRow);
    form->addRow(QStringLiteral("패스워드(10자)"), edtPassword);
    form->addRow(QStringLiteral("패스워드 확인"), edtPassword2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("사용자 등록 정보"), this));
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited fires only for the user's typing, not for setText, so filling the field in
    // FormCreate leaves LoginID_ISOK as it was set there.
    connect(edtLoginID, &QLineEdit::textEdited, this, &TfmUserInfo::edtLoginIDChange);
    connect(btnDupCheck, &QPushButton::clicked, this, &TfmUserInfo::btnDupCheckClick);
    connect(btnSave, &QPushButton::clicked, this, &TfmUserInfo::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TfmUserInfo::FormCreate()
{
    LoginID_ISOK = true;
    // When the accounts object does not allow changing the login id, the field is read-only, so
    // LoginID_ISOK stays true and the check button never enables.
    edtLoginID->setReadOnly(!m_accounts.canChangeLoginId());
    runGuarded([this] {
        const UserAccounts::Info info = m_accounts.load(gsUserID);
        edtCompName->setText(info.compName);
        edtUserName->setText(info.userName);
        edtLoginID->setText(info.loginId);
        edtEmail->setText(info.email);
        edtRemark->setText(info.remark);
    });
}

void TfmUserInfo::edtLoginIDChange(const QString &text)
{
    // Typing back the id the session logged in with counts as checked again: returning to
    // gsLoginID sets the flag to true and disables the button.
    LoginID_ISOK = text == gsLoginID;
    btnDupCheck->setEnabled(!LoginID_ISOK);
}

void TfmUserInfo::btnDupCheckClick()
{
    runGuarded([this] {
        // A taken id clears the field and leaves the flag false, with the button still enabled
        // because clear() emits no textEdited. A free id sets the flag and moves focus on to the
        // password.
        if (m_accounts.loginIdTaken(edtLoginID->text())) {
            Prompt::instance().message(QStringLiteral("사용중인 아이디 입니다. 다시 입력하세요."));
            LoginID_ISOK = false;
            edtLoginID->clear();
            edtLoginID->setFocus();
            return;
        }
        Prompt::instance().message(QStringLiteral("중복없음! 사용해도 좋습니다."));
        LoginID_ISOK = true;
        btnDupCheck->setEnabled(false);
        edtPassword->setFocus();
    });
}

TfmUserInfo::Check TfmUserInfo::firstProblem(const Typed &typed)
{
    // The checks run in this order and the first failure wins; two empty password fields are equal
    // and pass. Fields are checked as typed, without trimming.
    if (typed.password != typed.confirm)
        return {QStringLiteral("비밀번호 확인을 다시하세요."), QStringLiteral("edtPassword2")};
    if (typed.compName.isEmpty())
        return {QStringLiteral("거래처명을 입력하세요."), QStringLiteral("edtCompName")};
    if (typed.email.isEmpty())
        return {QStringLiteral("이메일을 입력하세요."), QStringLiteral("edtEmail")};
    if (!typed.loginIdOk)
        return {QStringLiteral("로그인 아이디 중복확인을 하세요."), QStringLiteral("edtLoginID")};
    // An empty id would lock the user out at the next login.
    if (typed.loginId.isEmpty())
        return {QStringLiteral("로그인 아이디를 입력하세요."), QStringLiteral("edtLoginID")};
    return {};
}

void TfmUserInfo::refuse(const Check &check)
{
    // The field is found by object name, so each Check's field must match a name set in the
    // constructor; an unknown name just skips the focus.
    Prompt::instance().message(check.message);
    if (auto *field = findChild<QLineEdit *>(check.field))
        field->setFocus();
}

void TfmUserInfo::btnSaveClick()
{
    const Check check = firstProblem({edtPassword->text(), edtPassword2->text(), edtCompName->text(),
                                      edtEmail->text(), edtLoginID->text(), LoginID_ISOK});
    if (!check.message.isEmpty()) {
        refuse(check);
        return;
    }
    // Info is filled in member order: user name, login id, remark, email, company name, and a
    // default-initialised last member.
    const UserAccounts::Info info{edtUserName->text(), edtLoginID->text(), edtRemark->text(),
                                  edtEmail->text(),    edtCompName->text(), {}};
    // On failure, runGuarded reports false and the dialog stays open with its fields unchanged.
    const bool saved = runGuarded([&] { m_accounts.save(gsUserID, info, edtPassword->text(), QDate::currentDate()); });
    if (!saved)
        return;
    Prompt::instance().message(QStringLiteral("사용자정보가 변경 되었습니다."));
    accept();
}
