/*
 * Runs the login dialog as a stack of three pages: the login form, an update offer and a download
 * notice. Each showing sets the folder and version globals, returns to the form, and then either
 * offers an update before login or fills the form from the remembered login. A successful check
 * fills the login globals and passes the box's state to the remembered-login store. It may then
 * offer an update after login, and m_loggedIn lets the "later" button accept the dialog. The
 * update button reads the installer and hands it to the signed install, going back to the form
 * when nothing can be installed.
 */
#include "TfmLogin.h"

#include "AppFolders.h"
#include "GlobalVar.h"
#include "LoginService.h"
#include "Prompt.h"
#include "VersionNumber.h"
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
const QString kPasswordNotRemembered =
    QStringLiteral("이 컴퓨터에는 비밀번호를 안전하게 보관할 곳(키체인)이 없어 비밀번호는 기억할 수 없습니다.\n"
                   "다음부터는 ID만 채워집니다.");
const QString kUpdateText = QStringLiteral("업데이트 버전이 있습니다.\r\n다운로드 버튼을 클릭하여 설치를 진행하세요.\r\n"
                                          "업데이트 내용은 제조사 홈페이지에서 확인하세요.");
const QString kDownloadText = QStringLiteral("업데이트 버전파일을 다운로드 하고 있습니다.\r\n\r\n"
                                            "다운로드가 완료되면 업데이트를 시작합니다.");
const QString kNoInstaller = QStringLiteral("업데이트 파일이 없습니다. 관리자에게 문의하세요.");

// Builds the bold, coloured labels of the update and download pages; the colour goes into a style
// sheet, so "blue" gives "color: blue; font-weight: bold;".
QLabel *boldLabel(const QString &text, const char *name, const QString &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(colour));
    return label;
}
} // namespace

TfmLogin::TfmLogin(LoginChecker &login, SecretStore *secrets, const QString &appFolder, QWidget *parent)
    : QDialog(parent), m_login(login), m_secrets(secrets), m_appFolderOverride(appFolder)
{
    setObjectName(QStringLiteral("fmLogin"));
    setWindowTitle(QStringLiteral("사용자 로그인"));
    keepVisualTabOrder(this);
    // Drops the context-help button that a QDialog can show in its title bar.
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
    loginPage->setObjectName(QStringLiteral("tabLogin"));
    auto *group = new QGroupBox(QStringLiteral("로그인"), loginPage);
    edtUserID = new QLineEdit(group);
    edtUserID->setObjectName(QStringLiteral("edtUserID"));
    // Entry is capped at kLoginIdLength, so an id longer than ten characters cannot be typed in.
    edtUserID->setMaxLength(kLoginIdLength);
    edtPassword = new QLineEdit(group);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    chkRemember = new QCheckBox(QStringLiteral("ID, 비밀번호 기억"), group);
    chkRemember->setObjectName(QStringLiteral("chkRemember"));
    btnLogin = new QPushButton(QStringLiteral("로그인"), group);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    // The default button is what the app-wide key handling presses on Ctrl+Enter.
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
    // The page order is fixed: index 0 is the form, 1 the update offer and 2 the download notice.
    // Every setCurrentIndex call below relies on it.
    pgcLogin->addWidget(loginPage);
    pgcLogin->addWidget(buildUpdatePage());
    pgcLogin->addWidget(buildDownloadPage());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(lblVersion);
    layout->addWidget(pgcLogin);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnLogin, &QPushButton::clicked, this, &TfmLogin::btnLoginClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *TfmLogin::buildUpdatePage()
{
    auto *page = new QWidget(pgcLogin);
    page->setObjectName(QStringLiteral("tabUpdate"));
    auto *update = new QPushButton(QStringLiteral("업데이트"), page);
    update->setObjectName(QStringLiteral("btnUpdate"));
    auto *later = new QPushButton(QStringLiteral("다음에..."), page);
    later->setObjectName(QStringLiteral("btnLater"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(update);
    buttons->addWidget(later);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(boldLabel(kUpdateText, "lblUpdate", QStringLiteral("blue"), page));
    layout->addLayout(buttons);
    connect(update, &QPushButton::clicked, this, &TfmLogin::btnUpdateClick);
    connect(later, &QPushButton::clicked, this, &TfmLogin::btnLaterClick);
    return page;
}

QWidget *TfmLogin::buildDownloadPage()
{
    auto *page = new QWidget(pgcLogin);
    page->setObjectName(QStringLiteral("tabDownload"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(boldLabel(kDownloadText, "lblDownload", QStringLiteral("blue"), page));
    layout->addWidget(boldLabel(QStringLiteral("잠시만 기다려 주세요."), "lblWait", QStringLiteral("red"), page));
    return page;
}

QString TfmLogin::versionText(const QString &version, const QString &executable)
{
    // The executable's last-modified time stands as the build time. For example, version "1.4.2"
    // gives "Version: 1.4.2", a newline, then "Compiled: " with the system locale's short date and
    // long time.
    const QDateTime compiled = QFileInfo(executable).lastModified();
    const QLocale locale = QLocale::system();
    return QStringLiteral("Version: ") + version + u'\n' + QStringLiteral("Compiled: ") +
           locale.toString(compiled.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(compiled.time(), QLocale::LongFormat);
}

void TfmLogin::showEvent(QShowEvent *event)
{
    // This runs on every showing, not only the first, so each showing starts again from the login
    // page with fresh globals.
    QDialog::showEvent(event);
    FormShow();
}

void TfmLogin::FormShow()
{
    // With no folder given, the data and config folders come from the program's directory. A given
    // folder sets only gsAppFolder and leaves gsConfigFolder as it was.
    if (m_appFolderOverride.isEmpty()) {
        const AppFolders folders = AppFolders::forProgram(QApplication::applicationDirPath());
        gsAppFolder = folders.data;
        gsConfigFolder = folders.config;
    } else {
        gsAppFolder = m_appFolderOverride;
    }
    gsVersion = QStringLiteral(KINETRIX_VERSION);
    lblVersion->setText(versionText(gsVersion, QApplication::applicationFilePath()));
    pgcLogin->setCurrentIndex(0);
    // Cleared so that "later" after an offer made before login only returns to the form.
    m_loggedIn = false;
    // An update offered before login shows page 1 and leaves the fields as they were.
    if (m_update.beforeLogin && offerUpdate())
        return; // the remembered login stays unloaded
    const RememberedLogin::Values remembered = RememberedLogin(settingsFolder(), m_secrets).load();
    // Kept for rememberLogin, which warns only when the box was not already ticked from an earlier
    // login.
    m_rememberedBefore = remembered.autoLogin;
    // Without autoLogin, the box and the fields are left untouched.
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
    // When runGuarded reports failure the dialog stays as it is. An empty result means the id or
    // the password did not match.
    if (!runGuarded([&] { row = m_login.check(edtUserID->text(), edtPassword->text()); }))
        return;
    if (!row) {
        // Both fields are cleared, so a wrong login never leaves the password in place.
        pgcLogin->setCurrentIndex(0);
        Prompt::instance().message(kWrongLogin);
        edtUserID->clear();
        edtPassword->clear();
        edtUserID->setFocus();
        return;
    }
    // The globals are filled and the login is remembered before any offer after login, so they
    // hold whether the user updates or not.
    applyLoginGlobals(*row);
    rememberLogin();
    // When updates are checked after login and one is offered, the dialog stays open on the update
    // page. m_loggedIn then lets btnLaterClick accept it.
    if (!m_update.beforeLogin && offerUpdate()) {
        m_loggedIn = true;
        return;
    }
    accept();
}

bool TfmLogin::offerUpdate()
{
    // No latest-version reader means no offer. A failed read, or a version that is not newer than
    // gsVersion, also returns false and leaves the page unchanged.
    if (!m_update.latestVersion)
        return false;
    QString latest;
    if (!runGuarded([&] { latest = m_update.latestVersion(); }) || !VersionNumber::isNewer(latest, gsVersion))
        return false;
    // Kept so the installer's signature is checked against the version shown on the page.
    m_offeredVersion = latest;
    pgcLogin->setCurrentIndex(1);
    // btnUpdate is made in buildUpdatePage, so this lookup finds it.
    findChild<QPushButton *>(QStringLiteral("btnUpdate"))->setFocus();
    return true;
}

void TfmLogin::btnLaterClick()
{
    pgcLogin->setCurrentIndex(0);
    // After a login that was followed by an offer, "later" ends the dialog as a success; before
    // login it only returns to the form.
    if (m_loggedIn) {
        accept();
        return;
    }
    edtUserID->setFocus();
}

void TfmLogin::btnUpdateClick()
{
    pgcLogin->setCurrentIndex(2);
    // Paints the download page now, because the blocking read below keeps the event loop from
    // doing so.
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateStore::Installer installer;
    const bool read = runGuarded([&] { installer = m_update.installer(); });
    // The cursor is restored before any message, whether the read succeeded or not.
    QApplication::restoreOverrideCursor();
    if (!read)
        return; // stays on the download page, as after any failed read
    if (!installer.found) {
        Prompt::instance().message(kNoInstaller, Prompt::Icon::Warning);
        // With no installer, this goes back to the form, or past it when the user has already
        // logged in.
        btnLaterClick();
        return;
    }
    const QString target = m_update.context.appFolder + UpdateInstall::loginInstallerName();
    // The signature covers the version offered: an older installer published again as this
    // version does not verify.
    if (!UpdateInstall::installSigned(m_update.context, target, {m_offeredVersion, installer.file, installer.signature}))
        btnLaterClick(); // refused: the current version goes on
}

// Told once: when the user ticks the box here, not again at every later login.
void TfmLogin::rememberLogin()
{
    // save gets the box's state on every successful login, ticked or not, and reports whether the
    // login was kept.
    const bool kept =
        RememberedLogin(settingsFolder(), m_secrets).save(chkRemember->isChecked(), edtUserID->text(), edtPassword->text());
    if (!kept && !m_rememberedBefore)
        Prompt::instance().message(kPasswordNotRemembered);
}
