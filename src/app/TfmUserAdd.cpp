/*
 * Builds an add-user dialog whose save handler validates the fields in form order, builds a new
 * account from them and hands it to the shared UserAccounts with the company id given at
 * construction. The SYSDBA password field exists only when the accounts object asks for a server
 * administrator, and its text is copied and cleared before the add is tried.
 */
#include "TfmUserAdd.h"

#include "FormEdit.h"
#include "GlobalVar.h"
#include "Prompt.h"
#include "Provisioning.h"
#include "SaveCancelButtons.h"
#include "VisualTabOrder.h"

#include <QComboBox>
#include <algorithm>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TfmUserAdd::TfmUserAdd(UserAccounts &accounts, const QString &compId, QWidget *parent)
    : QDialog(parent), m_accounts(accounts), m_compId(compId)
{
    setObjectName(QStringLiteral("fmUserAdd"));
    setWindowTitle(QStringLiteral("사용자 추가"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *form = new QFormLayout;
    edtUserName = addFormEdit(form, QStringLiteral("edtUserName"), QStringLiteral("사용자명:"));
    edtUserName->setMaxLength(10);
    edtLoginID = addFormEdit(form, QStringLiteral("edtLoginID"), QStringLiteral("로그인 ID(10자):"));
    edtLoginID->setMaxLength(10);
    edtPassword = addFormEdit(form, QStringLiteral("edtPassword"), QStringLiteral("패스워드:"), {}, true);
    edtPassword2 = addFormEdit(form, QStringLiteral("edtPassword2"), QStringLiteral("패스워드 확인:"), {}, true);
    cbbKind = new QComboBox(this);
    cbbKind->setObjectName(QStringLiteral("cbbKind"));
    // Never a right above the administrator's own.
    for (int kind = 0; kind <= std::max(giUserKind, 1); ++kind)
        cbbKind->addItem(UserAccounts::kindText(kind), kind);
    form->addRow(QStringLiteral("사용권한:"), cbbKind);
    if (m_accounts.needsServerAdministrator())
        edtSysdbaPassword = addFormEdit(form, QStringLiteral("edtSysdbaPassword"),
                                        QStringLiteral("서버 관리자(SYSDBA) 비밀번호:"), {}, true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The lambda passes btnSaveClick's true or false result on to the shared save and cancel
    // button row.
    layout->addWidget(saveCancelButtons(this, [this] { return btnSaveClick(); }));
    keepVisualTabOrder(this);
}

QString TfmUserAdd::firstFault(QWidget **field) const
{
    // Each failing check records its field through the out pointer, so a non-empty result always
    // comes with a field to focus.
    const auto fault = [field](QLineEdit *edit, const QString &text) {
        *field = edit;
        return text;
    };
    if (edtUserName->text().trimmed().isEmpty())
        return fault(edtUserName, QStringLiteral("사용자명을 입력하세요."));
    if (edtLoginID->text().trimmed().isEmpty())
        return fault(edtLoginID, QStringLiteral("로그인 ID를 입력하세요."));
    if (m_accounts.needsServerAdministrator() && !Provisioning::isFirebirdLoginId(edtLoginID->text().trimmed()))
        return fault(edtLoginID, QStringLiteral("로그인 ID는 영문자로 시작하고 영문자, 숫자, _ 만 쓸 수 있습니다."));
    // Passwords are compared exactly as typed, untrimmed, while the name and login id are checked
    // after trimming.
    if (edtPassword->text().isEmpty())
        return fault(edtPassword, QStringLiteral("비밀번호를 입력하세요."));
    if (edtPassword->text() != edtPassword2->text())
        return fault(edtPassword2, QStringLiteral("비밀번호 확인을 다시하세요."));
    if (edtSysdbaPassword && edtSysdbaPassword->text().isEmpty())
        return fault(edtSysdbaPassword, QStringLiteral("서버 관리자(SYSDBA) 비밀번호를 입력하세요."));
    return {};
}

bool TfmUserAdd::btnSaveClick()
{
    QWidget *field = nullptr;
    const QString fault = firstFault(&field);
    if (!fault.isEmpty()) {
        Prompt::instance().message(fault);
        field->setFocus();
        return false;
    }
    const UserAccounts::NewAccount account{edtUserName->text().trimmed(), edtLoginID->text().trimmed(),
                                           edtPassword->text(), cbbKind->currentData().toInt()};
    const QString sysdba = edtSysdbaPassword ? edtSysdbaPassword->text() : QString();
    if (edtSysdbaPassword)
        edtSysdbaPassword->clear(); // used for this one act only, also when it fails
    // When the add fails, runGuarded reports false and no success message is shown; the typed
    // fields stay as they were, except the SYSDBA password, which is already cleared.
    if (!runGuarded([&] { m_accounts.add(account, m_compId, sysdba); }))
        return false;
    Prompt::instance().message(addedText());
    return true;
}
