// The settings files and the settings dialog, read back from real files.
#include "AppSettings.h"
#include "CommonTexts.h"
#include "GlobalVar.h"
#include "IniFile.h"
#include "TestSupport.h"
#include "TfmSettings.h"
#include "UpdateServerDialog.h"
#include "imaging/editor/ColorButton.h"
#include "TypeText.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using AppSettings::ReportInfo;
using AppSettings::UpdateSettings;

namespace {
// Password typed into the update-server account dialog. Its UTF-8 bytes are later searched for in
// the raw update ini, so any plain-text copy written there would be caught.
const QString kFtpPassword = QStringLiteral("Ftp#Only-4-Tests");
} // namespace

// Each private slot runs as one test, and init() runs before every one. Each test therefore gets
// its own empty temporary folder and a fresh scripted prompt, so no file or shown message carries
// over from one test to the next.
class TestSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // Set up in init(). It records the messages the code under test would show instead of opening
    // them, so tests read shown and lastText() to check what a user would have seen.
    ScriptedPrompt *prompt = nullptr;

    // Ends with a slash because the settings code is handed a folder and appends file names to it,
    // just as reportFile() does here.
    QString folder() const { return dir->path() + u'/'; }
    QString reportFile() const { return folder() + ReportInfo::fileName(); }
    // Replaces the report file with the given bytes verbatim, so tests control CRLF line endings,
    // section order and malformed values exactly.
    void writeFile(const QByteArray &text) const
    {
        QFile file(reportFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Returns the raw bytes of the update settings file, or an empty array if it cannot be opened.
    // The password search uses these bytes instead of the ini parser, so a value stored under any
    // key, or in no key at all, is still found.
    QByteArray updateIniBytes() const
    {
        QFile file(folder() + UpdateSettings::fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Clicks into a field and types, as a person would.
    static void typeInto(QWidget &dialog, const QString &name, const QString &text)
    {
        // child() stops the run with qFatal when the control is missing, so edit is never null
        // here.
        auto *edit = child<QLineEdit>(dialog, name);
        // The click gives the field focus. typeText then targets QApplication::focusWidget(), so
        // the text lands in this field only if the click really moved focus there.
        QTest::mouseClick(edit, Qt::LeftButton);
        // Selecting all first makes the typed text replace any existing content instead of
        // appending to it.
        edit->selectAll();
        typeText(QApplication::focusWidget(), text);
    }
    // Finds a control by objectName anywhere under w. If a control is renamed, qFatal ends the run
    // with its name rather than letting a null pointer be used later.
    template <typename T> static T *child(QWidget &w, const QString &name)
    {
        T *found = w.findChild<T *>(name);
        if (!found)
            qFatal("missing control %s", qPrintable(name));
        return found;
    }

private slots:
    void init()
    {
        // Reassigning destroys the previous QTemporaryDir, which removes its folder and the files
        // the last test wrote.
        dir = std::make_unique<QTemporaryDir>();
        prompt = ScriptedPrompt::install();
    }

    // With no report file, load reports no problems, leaves the text fields empty and gives both
    // widths 200.
    void missingFileReadsDefaults()
    {
        QVERIFY(!ReportInfo::exists(folder()));
        QStringList problems;
        const ReportInfo info = ReportInfo::load(folder(), &problems);
        QVERIFY(problems.isEmpty());
        QVERIFY(info.compName.isEmpty() && info.tel1.isEmpty() && info.address2.isEmpty());
        QCOMPARE(info.analysisWidth, 200);
        QCOMPARE(info.compareWidth, 200);
    }

    void roundTripKeepsOtherKeys()
    {
        // Seeds a key (Logo) and a whole section (Extra) that ReportInfo does not set. Save must
        // keep both while replacing CompName.
        writeFile("[Report]\r\nCompName=old\r\nLogo=keep\r\n[Extra]\r\nA=1\r\n");
        ReportInfo info;
        info.compName = QStringLiteral("키네틱스 필라테스");
        info.tel1 = QStringLiteral("02-123-4567");
        info.tel2 = QStringLiteral("010-9876-5432");
        info.address1 = QStringLiteral("서울시 강남구");
        info.address2 = QStringLiteral("테헤란로 1");
        info.analysisWidth = 800;
        info.compareWidth = 350;
        QVERIFY(info.save(folder()));

        const IniFile ini(reportFile());
        QCOMPARE(ini.value(QStringLiteral("Report"), QStringLiteral("CompName")), info.compName);
        QCOMPARE(ini.value(QStringLiteral("Report"), QStringLiteral("Tel2")), info.tel2);
        QCOMPARE(ini.value(QStringLiteral("Report"), QStringLiteral("Logo")), QStringLiteral("keep"));
        QCOMPARE(ini.value(QStringLiteral("Extra"), QStringLiteral("A")), QStringLiteral("1"));
        // Widths are not stored in [Report]: analysis width goes to [Window] and compare width to
        // [Window2], both under DefaultWidth.
        QCOMPARE(ini.value(QStringLiteral("Window"), QStringLiteral("DefaultWidth")), QStringLiteral("800"));
        QCOMPARE(ini.value(QStringLiteral("Window2"), QStringLiteral("DefaultWidth")), QStringLiteral("350"));

        // Reading back through load checks that the Korean text survives writing and parsing.
        const ReportInfo back = ReportInfo::load(folder());
        QCOMPARE(back.compName, info.compName);
        QCOMPARE(back.tel1, info.tel1);
        QCOMPARE(back.address1, info.address1);
        QCOMPARE(back.address2, info.address2);
        QCOMPARE(back.analysisWidth, 800);
        QCOMPARE(back.compareWidth, 350);
    }

    // The rows pin how [Window] DefaultWidth is read. A whole number is kept, and a missing key
    // gives 200 silently. Text or a fraction gives 200 with one problem. Out-of-range numbers are
    // clamped silently: 1200 becomes 800 and 10 becomes 200.
    void widths_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("reported");
        QTest::newRow("whole number") << QByteArray("450") << 450 << false;
        QTest::newRow("missing") << QByteArray() << 200 << false;
        QTest::newRow("not a number") << QByteArray("abc") << 200 << true;
        QTest::newRow("fraction") << QByteArray("300.5") << 200 << true;
        QTest::newRow("too large") << QByteArray("1200") << 800 << false;
        QTest::newRow("too small") << QByteArray("10") << 200 << false;
    }

    void widths()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, width);
        QFETCH(bool, reported);
        // A null text leaves the key out entirely, which is the "missing" row. Window2 is always
        // 300, so every row also checks that a bad Window value leaves the other section alone.
        writeFile("[Window]\r\n" + (text.isNull() ? QByteArray() : "DefaultWidth=" + text + "\r\n") +
                  "[Window2]\r\nDefaultWidth=300\r\n");
        QStringList problems;
        const ReportInfo info = ReportInfo::load(folder(), &problems);
        QCOMPARE(info.analysisWidth, width);
        QCOMPARE(info.compareWidth, 300);
        QCOMPARE(problems.size(), reported ? 1 : 0);
        if (reported) {
            // The message must name both the file path and the section and key, so the user can
            // find the bad line.
            QVERIFY(problems.first().contains(reportFile()));
            QVERIFY(problems.first().contains(QStringLiteral("[Window] DefaultWidth")));
        }
    }

    void saveWidthWritesOneSection()
    {
        writeFile("[Report]\r\nCompName=상호\r\n");
        // Writes only compareSection()'s width. The analysis width stays at its default and
        // CompName is untouched.
        QVERIFY(ReportInfo::saveWidth(folder(), ReportInfo::compareSection(), 640));
        const ReportInfo info = ReportInfo::load(folder());
        QCOMPARE(info.compareWidth, 640);
        QCOMPARE(info.analysisWidth, 200);
        QCOMPARE(info.compName, QStringLiteral("상호"));
    }

    void smsAccountRoundTrip()
    {
        const AppSettings::SmsAccount account{QStringLiteral("barouser"), QStringLiteral("0212345678"),
                                              QStringLiteral("https://sms.example"),
                                              QStringLiteral("0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D")};
        QVERIFY(account.save(folder()));
        // The account goes to SMS_USER.ini under [User], and no LoginPW key is written there,
        // while the four fields still round-trip.
        const IniFile ini(folder() + QStringLiteral("SMS_USER.ini"));
        QCOMPARE(ini.value(QStringLiteral("User"), QStringLiteral("LoginID")), account.loginId);
        QVERIFY(!ini.contains(QStringLiteral("User"), QStringLiteral("LoginPW")));
        const auto back = AppSettings::SmsAccount::load(folder());
        QCOMPARE(back.loginId, account.loginId);
        QCOMPARE(back.senderNo, account.senderNo);
        QCOMPARE(back.serviceAddress, account.serviceAddress);
        QCOMPARE(back.certKey, account.certKey);
    }

    void updateSettingsRoundTrip()
    {
        // With no file, the defaults are port 21, folder "/Kinetrix/" and an empty publisher key.
        const auto defaults = AppSettings::UpdateSettings::load(folder());
        QCOMPARE(defaults.ftpPort, 21);
        QCOMPARE(defaults.ftpFolder, QStringLiteral("/Kinetrix/"));
        QVERIFY(defaults.publisherKey.isEmpty()); // nothing built in
        AppSettings::UpdateSettings s;
        s.publisherKey = QStringLiteral("cHVibGlj");
        s.ftpHost = QStringLiteral("files.example");
        s.ftpPort = 2121;
        s.ftpUser = QStringLiteral("ftp_reader");
        s.ftpFolder = QStringLiteral("/releases");
        QVERIFY(s.save(folder()));
        const auto back = AppSettings::UpdateSettings::load(folder());
        QCOMPARE(back.publisherKey, s.publisherKey);
        QCOMPARE(back.ftpHost, s.ftpHost);
        QCOMPARE(back.ftpPort, 2121);
        QCOMPARE(back.ftpUser, s.ftpUser);
        // "/releases" comes back as "/releases/", so the folder gains a trailing slash on the way
        // through save and load.
        QCOMPARE(back.ftpFolder, QStringLiteral("/releases/"));
    }

    void dialogShowsFileAndSaves()
    {
        writeFile("[Report]\r\nCompName=상호\r\nTel1=02-1\r\n[Window]\r\nDefaultWidth=500\r\n");
        // The dialog reads the file when it is constructed. Width1's 500 appears on the slider,
        // while Width2, absent from the file, shows the default 200.
        TfmSettings dialog(folder());
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("설정"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("edtCompName"))->text(), QStringLiteral("상호"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("edtTel1"))->text(), QStringLiteral("02-1"));
        QCOMPARE(child<QSlider>(dialog, QStringLiteral("tbWidth1"))->value(), 500);
        QCOMPARE(child<QSpinBox>(dialog, QStringLiteral("speWidth2"))->value(), 200);
        QCOMPARE(dialog.focusWidget(), child<QLineEdit>(dialog, QStringLiteral("edtCompName")));
        QVERIFY(prompt->shown.isEmpty());

        // Slider and spin box follow each other.
        child<QSlider>(dialog, QStringLiteral("tbWidth2"))->setValue(720);
        QCOMPARE(child<QSpinBox>(dialog, QStringLiteral("speWidth2"))->value(), 720);
        auto *spin = child<QSpinBox>(dialog, QStringLiteral("speWidth1"));
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("800"));
        QCOMPARE(child<QSlider>(dialog, QStringLiteral("tbWidth1"))->value(), 800);

        // CompName is left as loaded from the file, so saving must write back fields that were
        // never touched.
        typeText(child<QLineEdit>(dialog, QStringLiteral("edtAddress1")), QStringLiteral("부산"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btnSave")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(prompt->lastText(), QStringLiteral("자료가 저장되었습니다."));
        const ReportInfo info = ReportInfo::load(folder());
        QCOMPARE(info.compName, QStringLiteral("상호"));
        QCOMPARE(info.address1, QStringLiteral("부산"));
        QCOMPARE(info.analysisWidth, 800);
        QCOMPARE(info.compareWidth, 720);
    }

    void cancelWritesNothing()
    {
        // Cancel rejects without creating the file or showing any message, even after text has
        // been typed.
        TfmSettings dialog(folder());
        dialog.show();
        typeText(child<QLineEdit>(dialog, QStringLiteral("edtCompName")), QStringLiteral("상호"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btnCancel")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!ReportInfo::exists(folder()));
        QVERIFY(prompt->shown.isEmpty());
    }

    void firstSaveCreatesTheFile()
    {
        // The dialog is never shown here. Saving with no file on disk still creates one and stores
        // the default width 200 explicitly.
        TfmSettings dialog(folder());
        QCOMPARE(child<QSpinBox>(dialog, QStringLiteral("speWidth1"))->value(), 200);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btnSave")), Qt::LeftButton);
        QVERIFY(ReportInfo::exists(folder()));
        QCOMPARE(IniFile(reportFile()).value(QStringLiteral("Window"), QStringLiteral("DefaultWidth")),
                 QStringLiteral("200"));
    }

    // The marker colour the landmark window looks for: shown, changed and saved in its own file;
    // an unreadable colour reads as the default.
    void markerColourIsKeptInItsOwnFile()
    {
        namespace Marker = AppSettings::MarkerSettings;
        QCOMPARE(Marker::colour(folder()), Marker::kDefaultColour);
        {
            // Scoped so this dialog is gone before the next one is built, which forces the colour
            // to be read from the marker file.
            TfmSettings dialog(folder());
            auto *button = child<kinetrix::imaging::editor::ColorButton>(dialog, QStringLiteral("btnMarkerColour"));
            QCOMPARE(button->color(), QColor(QRgb(Marker::kDefaultColour)));
            button->setColor(QColor(250, 120, 0));
            QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btnSave")), Qt::LeftButton);
        }
        // QColor(250, 120, 0) is written as lowercase hex: 250 is fa, 120 is 78 and 0 is 00.
        QCOMPARE(IniFile(folder() + Marker::fileName()).value(QStringLiteral("Marker"), QStringLiteral("Colour")),
                 QStringLiteral("#fa7800"));
        TfmSettings again(folder());
        QCOMPARE(child<kinetrix::imaging::editor::ColorButton>(again, QStringLiteral("btnMarkerColour"))->color(),
                 QColor(250, 120, 0));
        // Replaces the hex value with a colour name, which colour() reads as the default.
        IniFile broken(folder() + Marker::fileName());
        broken.setValue(QStringLiteral("Marker"), QStringLiteral("Colour"), QStringLiteral("green"));
        QVERIFY(broken.save());
        QCOMPARE(Marker::colour(folder()), Marker::kDefaultColour);
    }

    void malformedWidthIsReportedAndDefaulted()
    {
        writeFile("[Window2]\r\nDefaultWidth=넓게\r\n");
        // The problem is reported during construction, before show(), naming the file and the key.
        // The spin box falls back to 200.
        TfmSettings dialog(folder());
        QCOMPARE(prompt->shown.size(), 1);
        QVERIFY(prompt->lastText().contains(QStringLiteral("ReportInfo.ini")));
        QVERIFY(prompt->lastText().contains(QStringLiteral("[Window2] DefaultWidth")));
        QCOMPARE(child<QSpinBox>(dialog, QStringLiteral("speWidth2"))->value(), 200);
    }

    void updatePasswordGoesOnlyToTheKeychain_data()
    {
        // userKind goes into the global giUserKind, read by the dialog, which must therefore be
        // set first. Kind 0 disables the update-server button. keychain decides whether the secret
        // store accepts writes.
        QTest::addColumn<int>("userKind");
        QTest::addColumn<bool>("keychain");
        QTest::newRow("administrator") << 1 << true;
        QTest::newRow("administrator, no keychain") << 1 << false;
        QTest::newRow("ordinary user") << 0 << true;
    }
    void updatePasswordGoesOnlyToTheKeychain()
    {
        QFETCH(int, userKind);
        QFETCH(bool, keychain);
        giUserKind = userKind;
        FakeSecretStore secrets;
        secrets.working = keychain;
        UpdateSettings published;
        // A publisher key saved beforehand lets the test check that the account dialog's save
        // keeps it.
        published.publisherKey = QStringLiteral("cHVibGlzaGVyLWtleQ==");
        QVERIFY(published.save(folder()));

        TfmSettings dialog(folder(), &secrets);
        dialog.show();
        auto *button = child<QPushButton>(dialog, QStringLiteral("btnUpdateServer"));
        QCOMPARE(button->isEnabled(), userKind != 0);
        QString opened;
        bool masked = false;
        // The account dialog is modal: it is filled once it is up, as a person would.
        QTimer::singleShot(0, this, [&] {
            QWidget *account = QApplication::activeModalWidget();
            if (!account || account == &dialog)
                return;
            if (!QTest::qWaitForWindowActive(account))
                return;
            opened = account->objectName();
            masked = child<QLineEdit>(*account, QStringLiteral("edtFtpPassword"))->echoMode() == QLineEdit::Password;
            typeInto(*account, QStringLiteral("edtFtpUser"), QStringLiteral("kx_update"));
            typeInto(*account, QStringLiteral("edtFtpPassword"), kFtpPassword);
            QTest::mouseClick(child<QPushButton>(*account, QStringLiteral("btnSave")), Qt::LeftButton);
        });
        // When the button is enabled, this returns only after the lambda has clicked Save and the
        // account dialog has closed.
        QTest::mouseClick(button, Qt::LeftButton);
        if (userKind == 0) {
            QVERIFY(secrets.secrets.isEmpty());
            QCOMPARE(UpdateSettings::load(folder()).ftpUser, QString());
            QTRY_VERIFY(opened.isEmpty()); // the timer has run: still no account dialog
            return;
        }
        QCOMPARE(opened, QStringLiteral("fmUpdateServer"));
        QVERIFY(masked);
        QCOMPARE(UpdateSettings::load(folder()).ftpUser, QStringLiteral("kx_update"));
        QCOMPARE(UpdateSettings::load(folder()).publisherKey, published.publisherKey);
        // The ini keeps the user name and publisher key, but the password may exist only in the
        // secret store, under ftpPasswordSecret().
        QVERIFY(!updateIniBytes().contains(kFtpPassword.toUtf8()));
        QCOMPARE(secrets.secrets.value(UpdateSettings::ftpPasswordSecret()), keychain ? kFtpPassword : QString());
        // When the store refuses the password, the save still goes ahead: nothing is stored and
        // exactly one passwordNotKept message is shown.
        QCOMPARE(prompt->shown.size(), keychain ? 0 : 1);
        if (!keychain) {
            QCOMPARE(prompt->lastText(), CommonTexts::passwordNotKept);
            return;
        }
        // Opened again, the stored password is not shown, and saving with the field left
        // empty keeps it.
        UpdateServerDialog again(folder(), &secrets);
        again.show();
        auto *password = child<QLineEdit>(again, QStringLiteral("edtFtpPassword"));
        QVERIFY(password->text().isEmpty());
        QVERIFY(!password->placeholderText().contains(kFtpPassword));
        // Saving with the password field empty keeps the stored secret rather than clearing it.
        QTest::mouseClick(child<QPushButton>(again, QStringLiteral("btnSave")), Qt::LeftButton);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(secrets.secrets.value(UpdateSettings::ftpPasswordSecret()), kFtpPassword);
        QVERIFY(!updateIniBytes().contains(kFtpPassword.toUtf8()));
    }

    void unwritableFileIsReported()
    {
        // A directory with the report file's name makes the save fail. The dialog must then stay
        // unaccepted and show one error prompt.
        QVERIFY(QDir(folder()).mkdir(ReportInfo::fileName())); // a folder where the file should be
        TfmSettings dialog(folder());
        dialog.show();
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btnSave")), Qt::LeftButton);
        QVERIFY(dialog.result() != int(QDialog::Accepted));
        QCOMPARE(prompt->shown.size(), 1);
        QCOMPARE(prompt->shown.first().icon, Prompt::Icon::Error);
    }
};

// QTEST_MAIN creates the application object the widget tests need and runs every private slot. The
// moc include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
