/*
 * Checks for a newer version, downloads its installer and detached signature over FTP, checks the
 * signature against the publisher key, then writes, checks again, starts the installer and closes
 * the program. MenuUpdate::run drives the steps: the version check, the user's answer, both
 * downloads into a folder named after the file, then the first signature check. installSigned
 * writes the bytes, verifies the copy read back, starts it through the context's launch and then
 * calls closeAll. UpdateContext holds the folder, the key and the two callbacks, so launching and
 * closing can be replaced.
 */
#include "UpdateInstall.h"

#include "AppSettings.h"
#include "DownloadDialog.h"
#include "GlobalVar.h"
#include "InstallerSignature.h"
#include "Prompt.h"
#include "VersionNumber.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace {
const QString kNotSigned = QStringLiteral("업데이트 파일의 서명을 확인할 수 없어 설치하지 않았습니다.\n"
                                          "받은 파일은 삭제했습니다. 관리자에게 문의하세요.");
const QString kNotWritten = QStringLiteral("업데이트 파일을 저장할 수 없습니다.\n%1");
const QString kNotStarted = QStringLiteral("업데이트 파일을 실행할 수 없습니다.\n%1");
const QString kNoUpdate = QStringLiteral("업데이트 버전이 없습니다.");
const QString kAskCaption = QStringLiteral("프로그램 업데이트");
const QString kAsk = QStringLiteral("업데이트 버전이 있습니다.\r\n지금 업데이트 하려면 \"예\", 나중에 하려면 \"아니오\"\r\n"
                                    "\"예\"를 선택하면 실행중인 프로그램을 강제 종료하고\r\n업데이트를 진행합니다.\r\n"
                                    "\"아니오\"를 선택한 후 나중에 다시 할 수 있습니다.");
const QString kDownloaded = QStringLiteral("파일 다운로드 완료!\r\n확인버튼을 누르면 업데이트를 진행합니다.");
const QString kConnectError = QStringLiteral("서버 연결 에러!!!");
const QString kDownloadFailed = QStringLiteral("업데이트 파일을 받지 못했습니다.\n%1");

// QSaveFile writes to a temporary file and replaces target only on commit, so a short or failed
// write leaves any earlier file at target as it was; false on open, short write or commit failure.
bool writeFile(const QString &target, const QByteArray &bytes)
{
    QSaveFile file(target);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// A missing file and an unreadable one both give an empty array, not an error.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The publisher key is read once, here, from the folder's update settings; a context made earlier
// keeps the key it read then.
UpdateContext UpdateContext::system(const QString &appFolder, std::function<void()> closeAll)
{
    UpdateContext c;
    c.appFolder = appFolder;
    c.publisherKey = AppSettings::UpdateSettings::load(appFolder).publisherKey;
    c.launch = [](const QString &file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    c.closeAll = std::move(closeAll);
    return c;
}

QString UpdateInstall::loginInstallerName() { return QStringLiteral("torsoscan_update.exe"); }

namespace {
bool verifies(const UpdateContext &context, const UpdateInstall::SignedInstaller &installer, const QByteArray &file)
{
    return InstallerSignature::verify(installer.version, file, installer.signature, context.publisherKey);
}
} // namespace

// Each failure shows one message and returns false with the program still running; closeAll runs
// only once launch has returned true.
bool UpdateInstall::installSigned(const UpdateContext &context, const QString &target, const SignedInstaller &installer)
{
    const QByteArray &file = installer.file;
    if (!verifies(context, installer, file)) {
        QFile::remove(target); // an earlier, unverified copy must not stay around either
        Prompt::instance().message(kNotSigned, Prompt::Icon::Warning);
        return false;
    }
    if (!writeFile(target, file)) {
        Prompt::instance().message(kNotWritten.arg(QDir::toNativeSeparators(target)), Prompt::Icon::Error);
        return false;
    }
    // Checked again as written, so that nothing but the verified bytes gets started.
    if (!verifies(context, installer, readFile(target)) || !context.launch(target)) {
        Prompt::instance().message(kNotStarted.arg(QDir::toNativeSeparators(target)), Prompt::Icon::Error);
        return false;
    }
    context.closeAll();
    return true;
}

// Works on a copy of the configured FTP source, so m_source keeps the folder as its remotePath;
// each progress callback hands back the dialog's own result to fetch.
FtpDownload::Result MenuUpdate::download(const QString &remote, const QString &target, DownloadDialog &dialog)
{
    FtpDownload::Source ftp = m_source.ftp;
    ftp.remotePath = remote;
    return FtpDownload::fetch(ftp, target, [&dialog](qint64 received, qint64 total) {
        return dialog.progress(received, total);
    });
}

// An empty or unparsable version from checkUpdate is never newer, so it ends in the no-update
// message.
void MenuUpdate::run(const QString &currentVersion)
{
    const QString version = m_source.checkUpdate();
    if (!VersionNumber::isNewer(version, currentVersion)) {
        Prompt::instance().message(kNoUpdate);
        return;
    }
    if (!Prompt::instance().askYesNo(kAsk, kAskCaption, Prompt::Icon::Warning))
        return;
    // The file name comes from the database: only its last part is used, never a path.
    const QString name = QFileInfo(gsUpdateFileName).fileName();
    // fileName of "" or of a path ending in a slash is empty, and "." or ".." would name a folder,
    // so these stop before any path is built.
    if (name.isEmpty() || name == u".." || name == u".") {
        Prompt::instance().message(kDownloadFailed.arg(gsUpdateFileName), Prompt::Icon::Error);
        return;
    }
    // The name is appended with no separator added, so appFolder must end in one; "C:/App/" and
    // "setup.exe" give the folder "C:/App/setup.exe/" and the target "C:/App/setup.exe/setup.exe".
    const QString folder = m_context.appFolder + name + u'/';
    QDir().mkpath(folder);
    const QString target = folder + name;
    const QString signatureFile = target + InstallerSignature::signatureSuffix();

    DownloadDialog dialog(name, QApplication::activeWindow());
    // Modal: while it runs, no second "업데이트 확인" and no other window takes input.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    if (onDialog)
        onDialog(dialog);
    const QString remote = m_source.ftp.remotePath + name;
    FtpDownload::Result result = download(remote, target, dialog);
    if (result == FtpDownload::Result::Done) {
        // A signature file that is not there leaves the signature empty: refused below.
        const auto signatureResult = download(remote + InstallerSignature::signatureSuffix(), signatureFile, dialog);
        // A Failed signature download keeps result at Done, so the flow goes on with an empty
        // signature; any other outcome, such as ConnectFailed, replaces it.
        if (signatureResult != FtpDownload::Result::Failed)
            result = signatureResult;
    }
    dialog.finished(result == FtpDownload::Result::Done);
    dialog.close();
    if (result == FtpDownload::Result::ConnectFailed) {
        Prompt::instance().message(kConnectError, Prompt::Icon::Error);
        return;
    }
    // Read and deleted before the result is looked at, so from here on the signature exists only
    // in memory.
    const QByteArray signature = readFile(signatureFile);
    QFile::remove(signatureFile);
    if (result != FtpDownload::Result::Done) {
        QFile::remove(target);
        // Only Failed shows a message; other results besides Done end without one.
        if (result == FtpDownload::Result::Failed)
            Prompt::instance().message(kDownloadFailed.arg(name), Prompt::Icon::Error);
        return;
    }
    const UpdateInstall::SignedInstaller installer{version, readFile(target), signature};
    // Checked before the "download complete" message, so a bad signature is reported without
    // asking to go on; installSigned checks again by itself.
    if (!verifies(m_context, installer, installer.file)) {
        QFile::remove(target);
        Prompt::instance().message(kNotSigned, Prompt::Icon::Warning);
        return;
    }
    Prompt::instance().message(kDownloaded);
    UpdateInstall::installSigned(m_context, target, installer);
}
