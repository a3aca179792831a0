/*
 * Loads the update settings into a form in the constructor and writes them back in btnSaveClick,
 * which the save button calls. Host, port, user and folder go to the settings file; the password
 * goes only to the SecretStore. With a null SecretStore no stored password is looked for, and a
 * typed one is reported as not kept.
 */
#include "UpdateServerDialog.h"

#include "AppSettings.h"
#include "CommonTexts.h"
#include "FormEdit.h"
#include "Prompt.h"
#include "SaveCancelButtons.h"
#include "SecretStore.h"
#include "VisualTabOrder.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

using AppSettings::UpdateSettings;

namespace {
const QString kNotSaved = QStringLiteral("%1 파일을 저장할 수 없습니다.");
const QString kKept = QStringLiteral("저장된 비밀번호가 있습니다. 바꿀 때만 입력하세요.");
} // namespace

UpdateServerDialog::UpdateServerDialog(const QString &appFolder, SecretStore *secrets, QWidget *parent)
    : QDialog(parent), m_appFolder(appFolder), m_secrets(secrets)
{
    setObjectName(QStringLiteral("fmUpdateServer"));
    setWindowTitle(QStringLiteral("업데이트 서버 설정"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const UpdateSettings s = UpdateSettings::load(appFolder);

    auto *group = new QGroupBox(QStringLiteral("업데이트 파일 서버(FTP)"), this);
    auto *form = new QFormLayout(group);
    edtFtpHost = addFormEdit(form, QStringLiteral("edtFtpHost"),
                             QStringLiteral("서버 주소 (비우면 데이터베이스 서버):"), s.ftpHost);
    speFtpPort = new QSpinBox(this);
    speFtpPort->setObjectName(QStringLiteral("speFtpPort"));
    // 1–65535 are the valid TCP ports, so the spin box can never hold 0.
    speFtpPort->setRange(1, 65535);
    speFtpPort->setValue(s.ftpPort);
    form->addRow(QStringLiteral("포트:"), speFtpPort);
    edtFtpUser = addFormEdit(form, QStringLiteral("edtFtpUser"), QStringLiteral("사용자:"), s.ftpUser);
    edtFtpFolder = addFormEdit(form, QStringLiteral("edtFtpFolder"), QStringLiteral("폴더:"), s.ftpFolder);
    edtFtpPassword =
        addFormEdit(form, QStringLiteral("edtFtpPassword"), QStringLiteral("비밀번호:"), {}, true);
    // With no store, or an empty stored value, the field shows no hint.
    if (m_secrets && !m_secrets->read(UpdateSettings::ftpPasswordSecret()).isEmpty())
        edtFtpPassword->setPlaceholderText(kKept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(saveCancelButtons(this, [this] { return btnSaveClick(); }));
    keepVisualTabOrder(this);
}

bool UpdateServerDialog::btnSaveClick()
{
    UpdateSettings s = UpdateSettings::load(m_appFolder); // the publisher key stays as it is
    s.ftpHost = edtFtpHost->text().trimmed();
    s.ftpPort = speFtpPort->value();
    s.ftpUser = edtFtpUser->text().trimmed();
    const QString folder = edtFtpFolder->text().trimmed();
    // A field left blank falls back to the folder of default-built settings rather than being
    // saved empty.
    s.ftpFolder = folder.isEmpty() ? UpdateSettings().ftpFolder : folder;
    // The file is saved before the password is touched; when saving fails, false is returned and
    // the password is not written.
    if (!s.save(m_appFolder)) {
        Prompt::instance().message(kNotSaved.arg(UpdateSettings::fileName()), Prompt::Icon::Error);
        return false;
    }
    const QString password = edtFtpPassword->text();
    // A password that cannot be stored only warns: the settings are already saved, so true is
    // still returned.
    if (!password.isEmpty() &&
        !(m_secrets && m_secrets->write(UpdateSettings::ftpPasswordSecret(), password)))
        Prompt::instance().message(CommonTexts::passwordNotKept, Prompt::Icon::Warning);
    return true;
}
