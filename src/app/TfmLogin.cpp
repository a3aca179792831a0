#include "TfmLogin.h"

#include "GlobalVar.h"
#include "LoginService.h"
#include "Prompt.h"
#include "VisualTabOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QString kEnterId = QStringLiteral("아이디를 입력하세요.");
const QString kEnterPassword = QStringLiteral("비밀번호를 입력하세요.");
constexpr int kLoginIdLength = 10; // LOGIN_ID's width: a longer id can be no account
const QString kWrongLogin = QStringLiteral("아이디 또는 비밀번호가 틀렸습니다. 다시하세요.");
} // namespace

TfmLogin::TfmLogin(LoginChecker &login, SecretStore *secrets, const QString &appFolder, QWidget *parent)
    : QDialog(parent), m_login(login), m_secrets(secrets), m_appFolderOverride(appFolder)
{
    setObjectName(QStringLiteral("fmLogin"));
    setWindowTitle(QStringLiteral("사용자 로그인"));
    keepVisualTabOrder(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *heading = new QLabel(QStringLiteral("자세분석(체형교정)"), this);
    QFont headingFont = heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 6);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    pgcLogin = new QStackedWidget(this);
    pgcLogin->setObjectName(QStringLiteral("pgcLogin"));
    auto *loginPage = new QWidget(pgcLogin);
    auto *group = new QGroupBox(QStringLiteral("로그인"), loginPage);
    edtUserID = new QLineEdit(group);
    edtUserID->setObjectName(QStringLiteral("edtUserID"));
    edtUserID->setMaxLength(kLoginIdLength);
    edtPassword = new QLineEdit(group);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    chkRemember = new QCheckBox(QStringLiteral("ID, 비밀번호 기억"), group);
    chkRemember->setObjectName(QStringLiteral("chkRemember"));
    btnLogin = new QPushButton(QStringLiteral("로그인"), group);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    btnLogin->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("취소"), group);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("로그인 ID:"), edtUserID);
    form->addRow(QStringLiteral("비밀번호:"), edtPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkRemember);
    buttons->addStretch();
    buttons->addWidget(btnLogin);
    buttons->addWidget(btnCancel);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(form);
    groupLayout->addLayout(buttons);
    auto *pageLayout = new QVBoxLayout(loginPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(group);
    pgcLogin->addWidget(loginPage);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(lblVersion);
    layout->addWidget(pgcLogin);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnLogin, &QPushButton::clicked, this, &TfmLogin::btnLoginClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfmLogin::versionText(const QString &version, const QString &executable)
{
    const QDateTime compiled = QFileInfo(executable).lastModified();
    const QLocale locale = QLocale::system();
    return QStringLiteral("Version: ") + version + u'\n' + QStringLiteral("Compiled: ") +
           locale.toString(compiled.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(compiled.time(), QLocale::LongFormat);
}

void TfmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmLogin::FormShow()
{
    gsAppFolder = m_appFolderOverride.isEmpty() ? QApplication::applicationDirPath() + u'/' : m_appFolderOverride;
    gsVersion = QStringLiteral(KINETRIX_VERSION);
    lblVersion->setText(versionText(gsVersion, QApplication::applicationFilePath()));
    pgcLogin->setCurrentIndex(0);
    // The login-time update check and its pages come with the updater.
    const RememberedLogin::Values remembered = RememberedLogin(gsAppFolder, m_secrets).load();
    if (remembered.autoLogin) {
        chkRemember->setChecked(true);
        edtUserID->setText(remembered.loginId);
        edtPassword->setText(remembered.password);
    }
    edtUserID->setFocus();
}

void TfmLogin::btnLoginClick()
{
    if (edtUserID->text().isEmpty()) {
        Prompt::instance().message(kEnterId);
        edtUserID->setFocus();
        return;
    }
    if (edtPassword->text().isEmpty()) {
        Prompt::instance().message(kEnterPassword);
        edtPassword->setFocus();
        return;
    }
    std::optional<LoginRow> row;
    if (!runGuarded([&] { row = m_login.check(edtUserID->text(), edtPassword->text()); }))
        return;
    if (!row) {
        pgcLogin->setCurrentIndex(0);
        Prompt::instance().message(kWrongLogin);
        edtUserID->clear();
        edtPassword->clear();
        edtUserID->setFocus();
        return;
    }
    applyLoginGlobals(*row);
    RememberedLogin(gsAppFolder, m_secrets).save(chkRemember->isChecked(), edtUserID->text(), edtPassword->text());
    accept();
}
