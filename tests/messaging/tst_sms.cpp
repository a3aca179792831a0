// The SMS window against a real SOAP service (python3-spyne) on a loopback port: what the
// service receives, the negative-code path, faults, an unreachable or silent service, the
// checks in their order, the service pages, the account dialog, saved texts and send groups.
#include "AppSettings.h"
#include "CommonTexts.h"
#include "IniFile.h"
#include "SmsGroups.h"
#include "SmsSavedTexts.h"
#include "SmsSending.h"
#include "SmsServicePeer.h"
#include "SoapError.h"
#include "TestSupport.h"
#include "../app/TypeText.h"
#include "TfmSMSMember.h"
#include "TfmSendingSMS.h"

#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace kinetrix::messaging;

namespace {
// Passed through untouched; sendsWhatIsTicked and negativeResultAsksForTheErrorText check that the
// service receives exactly this text.
const QString kCertKey = u"0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D"_s;
// 50 Korean characters.
const QString kKoreanText = u"안녕하세요 회원님 이번 주 토요일 오전 열시 필라테스 특강이 있습니다 많은 참여 바랍니다."_s;
} // namespace

// Each test starts its own SOAP service and application folder, so the service's call log holds
// only that test's requests.
class TestSms : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // A Python process answering SOAP on a loopback port; calls() reads back every request it
    // logged.
    std::unique_ptr<SmsServicePeer> service;
    std::unique_ptr<TfmSendingSMS> window;
    ScriptedPrompt *prompt = nullptr;
    // Held by value and replaced in init, so stored secrets and the working flag never leak into
    // the next test.
    FakeSecretStore secrets;
    // Collects the addresses the window asks to open, in place of a browser.
    QList<QUrl> opened;
    // Called by runDialog with the account dialog; it must be set before anything opens that
    // dialog, as an empty std::function throws when called.
    std::function<void(TfmSMSMember &)> fillSettings;
    // Copied into the context when open() builds the window, so a test must change it before
    // calling open().
    int timeoutMs = 20000;

    // Ends in a slash because file names are appended to it directly.
    QString folder() const { return dir->path() + u'/'; }
    // The tests use loginId values such as negative, fault, slow and badurl to draw different
    // answers from the service.
    void configure(const QString &loginId, const QUrl &address)
    {
        SmsSettings s;
        s.account = {loginId, u"0212345678"_s, address.toString(), kCertKey};
        s.password = u"barosender"_s;
        s.pagePassword = u"@Page1234"_s;
        // Passwords go through the secret store; the rest is written to the folder.
        s.save(folder(), &secrets);
    }
    SmsWindowContext context()
    {
        SmsWindowContext c;
        c.appFolder = folder();
        c.secrets = &secrets;
        // Records the address and reports it as opened, so nothing is launched.
        c.openUrl = [this](const QUrl &url) {
            opened << url;
            return true;
        };
        // The dialog is not executed; fillSettings drives it, and its result decides whether the
        // settings count as saved.
        c.runDialog = [this](QDialog &dialog) {
            fillSettings(static_cast<TfmSMSMember &>(dialog));
            return dialog.result() == QDialog::Accepted;
        };
        c.timeoutMs = timeoutMs;
        return c;
    }
    // All three start ticked; the third number has no dashes and the third job is empty.
    static QList<SmsRecipient> members()
    {
        return {{u"김하나"_s, u"010-1111-2222"_s, u"여"_s, u"교사"_s, true},
                {u"박둘"_s, u"010-3333-4444"_s, u"남"_s, u"회사원"_s, true},
                {u"최셋"_s, u"01055556666"_s, u"여"_s, QString(), true}};
    }
    void open(const QList<SmsRecipient> &recipients = members())
    {
        // Assigning a new window destroys the previous one, so a second open() replaces it.
        window = std::make_unique<TfmSendingSMS>(recipients, context());
        window->show();
        // Activation gives the window keyboard focus, which typing and focus checks depend on.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    template <typename T> T *control(const char *name) { return window->findChild<T *>(QString::fromLatin1(name)); }
    void click(const char *name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // Clicks into a field and types, as a person would.
    void typeInto(QWidget *field, const QString &text)
    {
        // A plain text edit takes mouse clicks on its viewport, so the click goes there for the
        // field to gain focus.
        QWidget *target = field;
        if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
            target = memo->viewport();
        QTest::mouseClick(target, Qt::LeftButton);
        // Typing goes to whatever holds the focus after the click.
        typeText(QApplication::focusWidget(), text);
    }
    void doubleClick(const char *gridName, int row, int column)
    {
        auto *grid = control<QTableWidget>(gridName);
        const QRect cell = grid->visualItemRect(grid->item(row, column));
        // Through the window, as the platform delivers it: press, release, press, double click.
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                           grid->viewport()->mapTo(window.get(), cell.center()));
    }
    // Column 1 of the recipients grid is the one a double click ticks or unticks.
    void toggle(int row) { doubleClick("gridRecipients", row, 1); }
    void clickCell(const char *gridName, int row, int column)
    {
        auto *grid = control<QTableWidget>(gridName);
        const QRect cell = grid->visualItemRect(grid->item(row, column));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, grid->viewport()->mapTo(window.get(), cell.center()));
    }
    QStringList recipientNames() const
    {
        QStringList names;
        for (const SmsRecipient &r : window->recipients())
            names << r.cname;
        return names;
    }
    // "SMS_USER.ini" as an older version wrote it, with the password in clear; returns its path.
    QString writeOlderAccountFile() const
    {
        const QString file = folder() + AppSettings::SmsAccount::fileName();
        QFile old(file);
        if (old.open(QIODevice::WriteOnly))
            old.write("[User]\r\nLoginID=1234567890\r\nLoginPW=oldclearpw\r\nSenderNo=0212345678\r\n");
        return file;
    }
    QString groupFolder() const { return folder() + u"SMS_GROUP/"_s; }
    // A group file written by hand, as if left by someone else.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QList<QJsonObject> callsOf(const QString &operation) const
    {
        QList<QJsonObject> list;
        // The service logs one JSON object per request, whose op field names the SOAP operation.
        for (const QJsonObject &call : service->calls())
            if (call.value(u"op"_s).toString() == operation)
                list << call;
        return list;
    }

private slots:
    void init()
    {
        // A new folder and service each test, so settings, groups, saved texts and the call log
        // start empty.
        dir = std::make_unique<QTemporaryDir>();
        service = std::make_unique<SmsServicePeer>();
        // Fails at once with a clear reason when the Python service could not start.
        QVERIFY2(service->isRunning(), "the SOAP service (python3-spyne) did not start");
        prompt = ScriptedPrompt::install();
        secrets = FakeSecretStore();
        opened.clear();
        timeoutMs = 20000;
        // A working account at the live service; tests that need other answers call configure
        // again before open().
        configure(u"1234567890"_s, service->address());
    }
    void cleanup()
    {
        // The window first, then the service, then the folder that holds the settings.
        window.reset();
        service.reset();
        dir.reset();
    }

    void sendsWhatIsTicked_data()
    {
        // Rows to untick before sending; names lists the recipients expected in the request, in
        // grid order.
        QTest::addColumn<QList<int>>("unticked");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all") << QList<int>{} << QStringList{u"김하나"_s, u"박둘"_s, u"최셋"_s};
        QTest::newRow("second unticked") << QList<int>{1} << QStringList{u"김하나"_s, u"최셋"_s};
        // With nothing ticked the test still expects one SendMessages call with a count of zero.
        QTest::newRow("none ticked") << QList<int>{0, 1, 2} << QStringList{};
    }
    void sendsWhatIsTicked()
    {
        QFETCH(QList<int>, unticked);
        QFETCH(QStringList, names);
        open();
        QCOMPARE(control<QLineEdit>("edtSenderNo")->text(), u"0212345678"_s);
        // The counter reads characters typed against a limit of 80.
        QCOMPARE(control<QLabel>("lblCount")->text(), u"0/80"_s);
        QVERIFY(!control<QLabel>("lblService")->isVisibleTo(window.get())); // set up: no warning
        for (int row : unticked)
            toggle(row);
        typeInto(control<QPlainTextEdit>("memMessage"), kKoreanText);
        // Each of the 50 Korean characters counts as one.
        QCOMPARE(control<QLabel>("lblCount")->text(), u"50/80"_s);
        click("btnSend");
        QCOMPARE(prompt->lastText(), u"문자전송완료!"_s);

        const QList<QJsonObject> sent = callsOf(u"SendMessages"_s);
        QCOMPARE(sent.size(), 1);
        const QJsonObject &call = sent.first();
        QCOMPARE(call[u"CERTKEY"_s].toString(), kCertKey);
        QCOMPARE(call[u"CorpNum"_s].toString(), u"1234567890"_s);
        // SenderID carries the value configure saved as the password.
        QCOMPARE(call[u"SenderID"_s].toString(), u"barosender"_s);
        QCOMPARE(call[u"SendCount"_s].toInt(), names.size());
        QCOMPARE(call[u"CutToSMS"_s].toBool(), false);
        QCOMPARE(call[u"SendDT"_s].toString(), QString());
        const QJsonArray messages = call[u"Messages"_s].toArray();
        QCOMPARE(messages.size(), names.size());
        const QList<SmsRecipient> all = members();
        for (int i = 0; i < names.size(); ++i) {
            const QJsonObject m = messages[i].toObject();
            QCOMPARE(m[u"ReceiverName"_s].toString(), names[i]);
            // Looks up the recipient by name so the number is compared exactly as given, dashes
            // included.
            const auto r = std::find_if(all.begin(), all.end(), [&](const SmsRecipient &x) { return x.cname == names[i]; });
            // Numbers are sent as entered: 010-1111-2222 keeps its dashes and 01055556666 has
            // none.
            QCOMPARE(m[u"ReceiverNum"_s].toString(), r->ctel);
            QCOMPARE(m[u"SenderNum"_s].toString(), u"0212345678"_s);
            QCOMPARE(m[u"Message"_s].toString(), kKoreanText);
            QCOMPARE(m[u"RefKey"_s].toString(), QString());
        }
    }

    void negativeResultAsksForTheErrorText()
    {
        // The negative account makes SendMessages answer with the code -21.
        configure(u"negative"_s, service->address());
        open();
        typeInto(control<QPlainTextEdit>("memMessage"), u"hello"_s);
        click("btnSend");
        const QList<QJsonObject> asked = callsOf(u"GetErrString"_s);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first()[u"ErrCode"_s].toInt(), -21);
        QCOMPARE(asked.first()[u"CERTKEY"_s].toString(), kCertKey);
        // The message joins the code and the text GetErrString returned with " : ".
        QCOMPARE(prompt->lastText(), u"-21 : 잔액이 부족합니다."_s);
        QVERIFY(std::none_of(prompt->shown.begin(), prompt->shown.end(),
                             [](const auto &s) { return s.text == u"문자전송완료!"_s; }));
    }

    void failuresAreClearMessages_data()
    {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("message");
        // The service answers this account with a SOAP fault; its fault text follows the fixed
        // Korean prefix.
        QTest::newRow("soap fault") << u"fault"_s << true << u"문자 서비스가 요청을 거부했습니다: 인증키가 올바르지 않습니다."_s;
        QTest::newRow("unreachable") << u"1234567890"_s << false
                                     << u"문자 서비스에 연결할 수 없습니다. 서비스 주소와 네트워크를 확인하세요."_s;
    }
    void failuresAreClearMessages()
    {
        QFETCH(QString, loginId);
        QFETCH(bool, reachable);
        QFETCH(QString, message);
        QUrl address = service->address();
        if (!reachable) {
            QTcpServer closed; // a port that was free a moment ago and is closed again
            // Any free port on the loopback address; the server closes when the block ends,
            // leaving nothing listening there.
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            address.setPort(closed.serverPort());
        }
        configure(loginId, address);
        open();
        typeInto(control<QPlainTextEdit>("memMessage"), u"hello"_s);
        click("btnSend");
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(prompt->errors.first().text, message);
        // Every failure carries a detail besides the main message.
        QVERIFY(!prompt->errors.first().detail.isEmpty());
        if (!reachable) // the reason in Korean, not Qt's "Connection refused"
            QVERIFY2(prompt->errors.first().detail.endsWith(u"서버가 연결을 거부했습니다."_s),
                     qPrintable(prompt->errors.first().detail));
        QCOMPARE(control<QPlainTextEdit>("memMessage")->toPlainText(), u"hello"_s); // kept for a new attempt
        // The recipient list also stays as it was.
        QCOMPARE(window->recipients().size(), 3);
    }

    void silentServiceTimesOut()
    {
        // Accepts the connection but never writes a reply.
        QTcpServer silent; // accepts and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // Built directly with a 300 ms timeout, so the test does not wait for the window's longer
        // one.
        BaroSmsService quiet(QUrl(u"http://127.0.0.1:%1"_s.arg(silent.serverPort())), 300);
        try {
            quiet.GetErrString(kCertKey, -1);
            QFAIL("no error");
        } catch (const SoapError &e) {
            // A timeout gives the same text as an unreachable service.
            QCOMPARE(e.message(), u"문자 서비스에 연결할 수 없습니다. 서비스 주소와 네트워크를 확인하세요."_s);
        }
    }

    // The request went out and no answer came in time: the messages may have been sent (and
    // paid for), so the user is sent to the history before trying again.
    void aSendWithoutAnswerSaysTheResultIsUnknown()
    {
        configure(u"slow"_s, service->address());
        // Shorter than the slow account's delay, and set before open() so the window uses it.
        timeoutMs = 500;
        open();
        typeInto(control<QPlainTextEdit>("memMessage"), u"hello"_s);
        click("btnSend");
        // Exactly one request reached the service, so the messages may have gone out.
        QCOMPARE(callsOf(u"SendMessages"_s).size(), 1);
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(prompt->errors.first().text, resultUnknownText());
        QVERIFY(prompt->errors.first().text.contains(u"전송내역조회"_s));
    }

    // While the service is slow the window shows a box with "취소"; cancelling after the
    // request went out gives the same warning, without waiting for the service.
    void aSlowSendCanBeCancelled()
    {
        configure(u"slow"_s, service->address());
        open();
        typeInto(control<QPlainTextEdit>("memMessage"), u"hello"_s);
        bool cancelled = false;
        // Polls every 20 ms while btnSend's click runs inside the progress box's event loop.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Cancels only once the progress box is the active modal and the service has logged
            // the request, so the cancel comes after sending began.
            if (cancelled || !box || box->objectName() != u"fmRequestProgress" || callsOf(u"SendMessages"_s).isEmpty())
                return;
            // Set before the click so a later poll tick cannot cancel twice.
            cancelled = true;
            QTest::mouseClick(box->findChild<QPushButton *>(u"btnCancelRequest"_s), Qt::LeftButton);
        });
        poll.start(20);
        click("btnSend");
        // The click returns only after the send has ended or been cancelled.
        poll.stop();
        QVERIFY(cancelled);
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(prompt->errors.first().text, resultUnknownText());
        QVERIFY(std::none_of(prompt->shown.begin(), prompt->shown.end(),
                             [](const auto &s) { return s.text == u"문자전송완료!"_s; }));
    }

    // Without a keychain the passwords are kept in a file only the user may read, and
    // sending works with them.
    void sendingWorksWithoutAKeychain()
    {
        secrets = FakeSecretStore();
        secrets.working = false;
        configure(u"1234567890"_s, service->address());
        const QString secretFile = folder() + SmsSettings::secretFileName();
        // Masks out the current-user bits and requires exactly owner read and write, i.e. no group
        // or other access; a 0600 file passes.
        QCOMPARE(QFileInfo(secretFile).permissions() & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        open();
        typeInto(control<QPlainTextEdit>("memMessage"), u"hello"_s);
        click("btnSend");
        QCOMPARE(prompt->lastText(), u"문자전송완료!"_s);
        const QList<QJsonObject> sent = callsOf(u"SendMessages"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first()[u"SenderID"_s].toString(), u"barosender"_s);
    }

    // The clear password of an older SMS_USER.ini stays where it is when nothing can take it.
    void anOldPasswordIsNeverBlankedWhenItCannotBeKept()
    {
        secrets = FakeSecretStore();
        secrets.working = false;
        // A folder at the fallback file's path means the password can be kept neither in the
        // keychain nor in that file.
        QVERIFY(QDir(folder()).mkdir(SmsSettings::secretFileName())); // a folder where the file would go
        const QString file = writeOlderAccountFile();
        // Loading still yields the clear password from the older file.
        QCOMPARE(SmsSettings::load(folder(), &secrets).password, u"oldclearpw"_s);
        // Since nothing else could keep it, the password stays in the INI file.
        QCOMPARE(IniFile(file).value(u"User"_s, u"LoginPW"_s), u"oldclearpw"_s);
        // A second load gives the same password, so nothing was lost on the first.
        QCOMPARE(SmsSettings::load(folder(), &secrets).password, u"oldclearpw"_s);
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // A non-empty address for the row where only the account is missing.
        const QString a = u"http://127.0.0.1:1"_s;
        QTest::newRow("sender first") << QString() << QString() << QString() << QString()
                                      << u"송신번호를 입력하세요."_s << u"edtSenderNo"_s;
        QTest::newRow("then text") << u"0212345678"_s << QString() << QString() << QString()
                                   << u"전송내용을 입력하세요."_s << u"memMessage"_s;
        // Each row meets one more condition than the one before, so the message names the next
        // check in the order.
        QTest::newRow("then account") << u"0212345678"_s << u"x"_s << QString() << a
                                      << u"바로빌 회원정보를 입력하세요."_s << QString();
        // With a login but no address, the service check fails.
        QTest::newRow("then service") << u"0212345678"_s << u"x"_s << u"1234567890"_s << QString()
                                      << u"문자 서비스가 설정되지 않았습니다.\n\"바로빌회원정보\"에서 서비스 주소와 인증키를 입력하세요."_s
                                      << QString();
    }
    void checksInOrder()
    {
        QFETCH(QString, sender);
        QFETCH(QString, text);
        QFETCH(QString, loginId);
        QFETCH(QString, address);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Empty strings give an empty login and an empty URL in the settings.
        configure(loginId, QUrl(address));
        open();
        // Clears the sender number the window filled in from the settings.
        control<QLineEdit>("edtSenderNo")->clear();
        if (!sender.isEmpty())
            typeInto(control<QLineEdit>("edtSenderNo"), sender);
        if (!text.isEmpty())
            typeInto(control<QPlainTextEdit>("memMessage"), text);
        // The service warning shows whenever the login or the address is missing.
        QCOMPARE(control<QLabel>("lblService")->isVisibleTo(window.get()), loginId.isEmpty() || address.isEmpty());
        click("btnSend");
        QCOMPARE(prompt->lastText(), message);
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // No failing check may reach the service.
        QVERIFY(service->calls().isEmpty());
    }

    void ticksAllAndNone()
    {
        open();
        auto *grid = control<QTableWidget>("gridRecipients");
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), u"★"_s);
        // Ticking happens only by double click, not by editing the cell.
        QVERIFY(!(grid->item(0, 1)->flags() & Qt::ItemIsEditable));
        // The current row is moved away first so the jump back to row 0 can be seen.
        grid->setCurrentCell(2, 1);
        click("btnDeselectAll");
        QVERIFY(std::none_of(window->recipients().begin(), window->recipients().end(),
                             [](const SmsRecipient &r) { return r.check_send; }));
        QCOMPARE(grid->currentRow(), 0);
        toggle(1); // a double click toggles
        QVERIFY(window->recipients()[1].check_send);
        grid->setCurrentCell(2, 1);
        click("btnSelectAll");
        QVERIFY(std::all_of(window->recipients().begin(), window->recipients().end(),
                            [](const SmsRecipient &r) { return r.check_send; }));
        // Both Select all and Deselect all return the current row to 0.
        QCOMPARE(grid->currentRow(), 0);
    }

    void savedTextsStayForTheNextWindow()
    {
        open();
        auto *grid = control<QTableWidget>("gridSavedTexts");
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), u"전송일자"_s);
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), u"문자내용"_s);
        // Deleting stays disabled until a saved text is selected.
        QVERIFY(!control<QPushButton>("btnDeleteText")->isEnabled());
        click("btnSaveText"); // nothing typed yet
        QCOMPARE(prompt->lastText(), u"전송내용을 입력하세요."_s);
        // The empty save is refused and nothing is kept.
        QCOMPARE(grid->rowCount(), 0);
        typeInto(control<QPlainTextEdit>("memMessage"), u"첫 번째 안내"_s);
        click("btnSaveText");
        control<QPlainTextEdit>("memMessage")->clear();
        typeInto(control<QPlainTextEdit>("memMessage"), kKoreanText);
        click("btnSaveText");

        open(); // another window reads what the first kept, newest first
        grid = control<QTableWidget>("gridSavedTexts");
        // The second window reads both texts from the folder.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 1)->text(), kKoreanText);
        QCOMPARE(grid->item(1, 1)->text(), u"첫 번째 안내"_s);
        // The date cell must begin with today's date; mid(10) lets whatever follows that date
        // pass.
        QCOMPARE(grid->item(0, 0)->text(), QDate::currentDate().toString(u"yyyy-MM-dd"_s) + grid->item(0, 0)->text().mid(10));
        doubleClick("gridSavedTexts", 1, 1);
        QCOMPARE(control<QPlainTextEdit>("memMessage")->toPlainText(), u"첫 번째 안내"_s);
        // 첫 번째 안내 counts as 7: five letters and two spaces.
        QCOMPARE(control<QLabel>("lblCount")->text(), u"7/80"_s);

        // First the answer is no and both rows stay; then yes deletes row 0, the newest text.
        for (bool yes : {false, true}) {
            clickCell("gridSavedTexts", 0, 1);
            QVERIFY(control<QPushButton>("btnDeleteText")->isEnabled());
            prompt->answers = {yes};
            click("btnDeleteText");
            QCOMPARE(prompt->lastText(), CommonTexts::deleteQuestion);
            QCOMPARE(grid->rowCount(), yes ? 1 : 2);
        }
        const QList<SavedText> kept = SmsSavedTexts::load(folder());
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().text, u"첫 번째 안내"_s);
        // With the selected text gone, deleting is disabled again.
        QVERIFY(!control<QPushButton>("btnDeleteText")->isEnabled());
    }

    void sendGroupOpensAsTheRecipients()
    {
        open();
        toggle(1); // 박둘 stays out of the group
        // The scripted input has spaces at both ends; the file name shows they are trimmed.
        prompt->inputs = {u" 요가 초급반 "_s};
        click("btnMakeGroup");
        QCOMPARE(prompt->lastText(), u"전송그룹을 저장했습니다."_s);
        const QString file = groupFolder() + u"요가 초급반.json"_s;
        QVERIFY(QFile::exists(file));

        // A different window whose single recipient is unticked, to show the group replaces the
        // list.
        open({{u"다른회원"_s, u"010-9999-0000"_s, u"남"_s, QString(), false}});
        prompt->fileName = file;
        click("btnOpenGroup");
        // Only the members ticked when the group was made, in their order.
        QCOMPARE(recipientNames(), (QStringList{u"김하나"_s, u"최셋"_s}));
        QVERIFY(std::all_of(window->recipients().begin(), window->recipients().end(),
                            [](const SmsRecipient &r) { return r.check_send; }));
        QCOMPARE(window->recipients().first().ctel, u"010-1111-2222"_s);
        // Number and job come back from the group file.
        QCOMPARE(window->recipients().first().job, u"교사"_s);
        QCOMPARE(control<QTableWidget>("gridRecipients")->rowCount(), 2);

        // The same name again asks before replacing; "아니오" keeps the old list.
        toggle(1);
        for (bool yes : {false, true}) {
            prompt->inputs = {u"요가 초급반"_s};
            prompt->answers = {yes};
            click("btnMakeGroup");
            // "No" leaves the two-member file; "yes" replaces it with the single ticked member.
            QCOMPARE(SmsGroups(folder()).open(file)->size(), yes ? 1 : 2);
        }
    }

    void groupNamesNeverLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // One message for every name with a separator, a drive colon or a control character.
        const QString separators = u"전송그룹 이름에는 \\ / : * ? \" < > | 를 쓸 수 없습니다."_s;
        QTest::newRow("parent") << u"../../escaped"_s << separators;
        QTest::newRow("backslash") << u"..\\escaped"_s << separators;
        QTest::newRow("absolute") << u"/tmp/escaped"_s << separators;
        QTest::newRow("drive") << u"C:escaped"_s << separators;
        QTest::newRow("dots") << u".."_s << u"전송그룹 이름으로 쓸 수 없는 이름입니다: .."_s;
        QTest::newRow("device") << u"con"_s << u"전송그룹 이름으로 쓸 수 없는 이름입니다: con"_s;
        QTest::newRow("control") << u"a\tb"_s << separators;
        QTest::newRow("blank") << u"   "_s << u"전송그룹 이름을 입력하세요."_s;
        // 41 characters, one over the limit of 40.
        QTest::newRow("long") << QString(41, u'가') << u"전송그룹 이름은 40자까지 쓸 수 있습니다."_s;
    }
    void groupNamesNeverLeaveTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        open();
        prompt->inputs = {name};
        click("btnMakeGroup");
        QCOMPARE(prompt->lastText(), message);
        // Every refusal is shown as a warning.
        QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Warning);
        QDir root(folder());
        // Only the account file may be in the folder: no group file is written, and no SMS_GROUP
        // folder is created.
        QCOMPARE(root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{AppSettings::SmsAccount::fileName()});
        // The absolute name must not create a file outside the folder either.
        QVERIFY(!QFile::exists(u"/tmp/escaped.json"_s));
    }

    void onlyGroupFilesOfTheFolderOpen_data()
    {
        QTest::addColumn<QString>("path"); // relative to the application folder
        QTest::addColumn<bool>("opens");
        QTest::newRow("group") << u"SMS_GROUP/반.json"_s << true;
        QTest::newRow("beside the folder") << u"반.json"_s << false;
        QTest::newRow("through ..") << u"SMS_GROUP/../반.json"_s << false;
        QTest::newRow("link leading out") << u"SMS_GROUP/link.json"_s << false;
        QTest::newRow("sub-folder") << u"SMS_GROUP/sub/반.json"_s << false;
        QTest::newRow("other kind") << u"SMS_GROUP/반.txt"_s << false;
        QTest::newRow("damaged") << u"SMS_GROUP/damaged.json"_s << false;
    }
    void onlyGroupFilesOfTheFolderOpen()
    {
        QFETCH(QString, path);
        QFETCH(bool, opens);
        // The second member has no number and must be dropped when the group opens.
        const QByteArray group = R"([{"cname":"김하나","ctel":"010-1","sex":"여","job":""},{"cname":"번호없음","ctel":""}])";
        // The same valid group is written inside SMS_GROUP, beside it, in a sub-folder and under a
        // .txt name, so only the location and kind differ.
        for (const QString &file : {u"SMS_GROUP/반.json"_s, u"반.json"_s, u"SMS_GROUP/sub/반.json"_s, u"SMS_GROUP/반.txt"_s})
            writeFile(folder() + file, group);
        // Cut-off JSON for the damaged case.
        writeFile(folder() + u"SMS_GROUP/damaged.json"_s, "[{\"cname\":");
        // A link inside SMS_GROUP pointing at the file beside the folder.
        QVERIFY(QFile::link(folder() + u"반.json"_s, folder() + u"SMS_GROUP/link.json"_s));
        open();
        prompt->fileName = folder() + path;
        click("btnOpenGroup");
        if (opens) {
            QCOMPARE(recipientNames(), QStringList{u"김하나"_s}); // members without a number stay out
            // A successful open shows no message.
            QVERIFY(prompt->shown.isEmpty());
        } else {
            // A refused file leaves the window's own three recipients.
            QCOMPARE(window->recipients().size(), 3);
            QVERIFY(prompt->lastText().startsWith(u"전송그룹을 열 수 없습니다."_s));
        }
    }

    void servicePagesOpenOnlyWebAddresses()
    {
        open();
        click("btnHistory");
        // The history button asks the service for the page address and opens what it returns.
        QCOMPARE(opened, QList<QUrl>{QUrl(u"https://sms.example/history?corp=1234567890"_s)});
        const QJsonObject asked = callsOf(u"GetSMSHistoryURL"_s).value(0);
        QCOMPARE(asked[u"CorpNum"_s].toString(), u"1234567890"_s);
        // ID carries the saved password and PWD the page password.
        QCOMPARE(asked[u"ID"_s].toString(), u"barosender"_s);
        QCOMPARE(asked[u"PWD"_s].toString(), u"@Page1234"_s);
        click("btnCharge");
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.last(), QUrl(u"http://sms.example/charge"_s));

        configure(u"badurl"_s, service->address());
        open(); // the window reads the account when it is created
        click("btnCharge");
        // For the badurl account the service's address is not opened, so the count stays at 2.
        QCOMPARE(opened.size(), 2);
        // The refusal names the address it would not open.
        QVERIFY(prompt->lastText().contains(u"file:///etc/passwd"_s));
    }

    void olderClearPasswordLeavesTheFile_data()
    {
        QTest::addColumn<bool>("keychain");
        QTest::newRow("keychain") << true;
        QTest::newRow("no keychain") << false;
    }
    void olderClearPasswordLeavesTheFile()
    {
        QFETCH(bool, keychain);
        secrets = FakeSecretStore();
        secrets.working = keychain;
        QFile old(writeOlderAccountFile());
        QCOMPARE(SmsSettings::load(folder(), &secrets).password, u"oldclearpw"_s);
        QVERIFY(old.open(QIODevice::ReadOnly));
        // Loading takes the clear password out of the older file.
        QVERIFY(!old.readAll().contains("oldclearpw"));
        // With a working keychain the password moves there; without one the keychain stays empty.
        QCOMPARE(secrets.secrets.value(AppSettings::SmsAccount::smsPasswordSecret()),
                 keychain ? u"oldclearpw"_s : QString());
        QCOMPARE(SmsSettings::load(folder(), &secrets).account.loginId, u"1234567890"_s);
        // Later loads still find the password, wherever it went.
        QCOMPARE(SmsSettings::load(folder(), &secrets).password, u"oldclearpw"_s); // kept, not used once and lost
    }

    void settingsDialogKeepsPasswordsOutOfTheFile_data()
    {
        QTest::addColumn<bool>("keychain");
        QTest::newRow("keychain") << true;
        QTest::newRow("no keychain") << false;
    }
    void settingsDialogKeepsPasswordsOutOfTheFile()
    {
        QFETCH(bool, keychain);
        open();
        // Set after open(), so only the save from the dialog sees this keychain state.
        secrets.working = keychain;
        if (!keychain)
            secrets.secrets.clear(); // a machine without a keychain has nothing in it
        fillSettings = [](TfmSMSMember &dialog) {
            dialog.show();
            // Every field is cleared so that only the typed values count.
            for (auto *edit : dialog.findChildren<QLineEdit *>())
                edit->clear();
            const QList<std::pair<const char *, QString>> values{
                {"edtLoginID", u"9876543210"_s}, {"edtLoginPW", u"secretpw"_s}, {"edtSenderNo", u"0311112222"_s},
                {"edtServiceAddress", u"https://sms.example"_s}, {"edtCertKey", kCertKey}, {"edtPagePassword", u"@Abcd0000"_s}};
            for (const auto &[name, value] : values) {
                auto *edit = dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
                // Clicked and typed key by key, as a user would enter them.
                QTest::mouseClick(edit, Qt::LeftButton);
                QTest::keyClicks(edit, value);
            }
            QTest::mouseClick(dialog.findChild<QPushButton *>(u"btnSave"_s), Qt::LeftButton);
        };
        click("btnSMSMember");
        // The window takes the new sender number from the saved settings.
        QCOMPARE(control<QLineEdit>("edtSenderNo")->text(), u"0311112222"_s);
        const QString file = folder() + AppSettings::SmsAccount::fileName();
        const IniFile ini(file);
        QCOMPARE(ini.value(u"User"_s, u"LoginID"_s), u"9876543210"_s);
        QCOMPARE(ini.value(u"User"_s, u"SenderNo"_s), u"0311112222"_s);
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // Neither password may appear anywhere in the file's bytes.
        QVERIFY(!bytes.contains("secretpw"));
        QVERIFY(!bytes.contains("@Abcd0000"));
        QCOMPARE(secrets.secrets.value(AppSettings::SmsAccount::smsPasswordSecret()), keychain ? u"secretpw"_s : QString());
        // Without a keychain the save shows one message; with one it shows none.
        QCOMPARE(prompt->shown.size(), keychain ? 0 : 1);
    }
};

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(TestSms)
#include "tst_sms.moc"
