/*
 * Shows and edits the SMS account of this workstation. The constructor loads SmsSettings, which
 * may also move an old clear-text password, and fills one field per value. The save handler
 * rebuilds SmsSettings from the fields and saves it. A failed write of the account file is
 * reported as an error and returns false. Passwords that could only go to the owner-only file, or
 * nowhere, bring a warning, but the handler still returns true.
 */
#include "TfmSMSMember.h"

#include "CommonTexts.h"
#include "FormEdit.h"
#include "Prompt.h"
#include "SaveCancelButtons.h"
#include "VisualTabOrder.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using kinetrix::messaging::SmsSettings;

namespace {
const QString kNote = QStringLiteral("이곳의 로그인 ID와 비밀번호는 \r\n문자전송을 위해 바로빌 사이트에 가입한\r\n"
                                     "회원의 로그인ID와 비밀번호입니다.");
const QString kNotSaved = QStringLiteral("SMS_USER.ini 파일을 저장할 수 없습니다.");
const QString kKeptInFile = QStringLiteral("이 컴퓨터에는 비밀번호를 보관할 곳(키체인)이 없어 비밀번호를 "
                                           "이 사용자만 읽을 수 있는 파일 %1에 저장했습니다.\n"
                                           "다른 사람과 함께 쓰는 계정이라면 주의하세요.");
} // namespace

TfmSMSMember::TfmSMSMember(const QString &appFolder, SecretStore *secrets, QWidget *parent)
    : QDialog(parent), m_appFolder(appFolder), m_secrets(secrets)
{
    setObjectName(QStringLiteral("fmSMSMember"));
    setWindowTitle(QStringLiteral("바로빌 회원정보"));
    // Removes the title-bar help button, which this dialog does not use.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const SmsSettings s = SmsSettings::load(appFolder, secrets);

    auto *group = new QGroupBox(QStringLiteral("회원등록정보"), this);
    auto *form = new QFormLayout(group);
    // The labels say what each value is sent as, since the service uses them that way.
    edtLoginID = addFormEdit(form, QStringLiteral("edtLoginID"),
                             QStringLiteral("로그인 ID (요청의 CorpNum):"), s.account.loginId);
    edtLoginPW = addFormEdit(form, QStringLiteral("edtLoginPW"),
                             QStringLiteral("비밀번호 (전송의 SenderID, 조회의 ID):"), s.password, true);
    edtSenderNo =
        addFormEdit(form, QStringLiteral("edtSenderNo"), QStringLiteral("발신번호:"), s.account.senderNo);
    edtServiceAddress = addFormEdit(form, QStringLiteral("edtServiceAddress"), QStringLiteral("서비스 주소:"),
                                    s.account.serviceAddress);
    edtCertKey = addFormEdit(form, QStringLiteral("edtCertKey"), QStringLiteral("인증키 (CERTKEY):"),
                             s.account.certKey);
    edtPagePassword = addFormEdit(form, QStringLiteral("edtPagePassword"),
                                  QStringLiteral("조회 페이지 비밀번호 (PWD):"), s.pagePassword, true);
    auto *note = new QLabel(kNote, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(note);
    layout->addWidget(saveCancelButtons(this, [this] { return btnSaveClick(); }));
    // Runs after every field and button has been added, so that all of them are in the tab order.
    keepVisualTabOrder(this);
}

bool TfmSMSMember::btnSaveClick()
{
    SmsSettings s;
    // The ids are trimmed, but the passwords below are taken as typed, so spaces in a password are
    // kept.
    s.account = {edtLoginID->text().trimmed(), edtSenderNo->text().trimmed(), edtServiceAddress->text().trimmed(),
                 edtCertKey->text().trimmed()};
    s.password = edtLoginPW->text();
    s.pagePassword = edtPagePassword->text();
    const SmsSettings::Saved saved = s.save(m_appFolder, m_secrets);
    // save writes the passwords even when the account file fails, so by this point they are
    // already stored.
    if (!saved.file) {
        Prompt::instance().message(kNotSaved, Prompt::Icon::Error);
        return false;
    }
    // saved.secrets is the worse of the two results, so one password kept only in the file is
    // enough for this warning.
    if (saved.secrets == SmsSettings::Kept::File)
        Prompt::instance().message(kKeptInFile.arg(SmsSettings::secretFileName()), Prompt::Icon::Warning);
    else if (saved.secrets == SmsSettings::Kept::Nowhere)
        Prompt::instance().message(CommonTexts::passwordNotKept, Prompt::Icon::Warning);
    return true;
}
