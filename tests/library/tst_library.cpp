// The how-to and exercise library: content addresses, the windows on a real company
// database, a page and a looping video fetched from a local HTTP server, and the local
// demo content shown with no network at all.
#include "ContentAddress.h"
#include "ContentPage.h"
#include "DemoContent.h"
#include "LocalContentHandler.h"
#include "TestSupport.h"
#include "TfmHowTo.h"
#include "TfmHowToSingle.h"
#include "TfmPracticeMethod.h"
#include "TfmPracticeMethodSingle.h"
#include "TfmVideoPlayer.h"
#include "UdmDBCommon.h"
#include "../members/WidgetLookup.h"

#include <QLabel>
#include <QMediaPlayer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QWebEngineView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace kinetrix::library;

namespace {
const QString kBase = u"http://content.example.kr"_s;

// Sets only the base URL; the local folder stays empty, so the source is remote.
ContentSource remote(const QString &base)
{
    ContentSource s;
    s.base = QUrl(base);
    return s;
}
} // namespace

class TestLibrary : public QObject {
    Q_OBJECT

    // The local content server; started for the tests that fetch from it.
    std::unique_ptr<QProcess> server;
    QString serverBase;

    // Runs the Python content server with the demo video, waits up to 10 seconds for its first
    // output line, and reads the port from that line; returns false when nothing is printed in
    // time.
    bool startServer()
    {
        server = std::make_unique<QProcess>();
        server->start(u"/usr/bin/python3"_s, {QStringLiteral(KINETRIX_SOURCE_DIR "/tests/library/content_server.py"),
                                                QStringLiteral(KINETRIX_SOURCE_DIR "/src/library/demo/exercise.mp4")});
        if (!server->waitForReadyRead(10000))
            return false;
        serverBase = u"http://127.0.0.1:"_s + QString::fromLatin1(server->readLine().trimmed());
        return true;
    }

private slots:
    // Runs after each test; kills the server and waits for it to end so the next test starts its
    // own.
    void cleanup()
    {
        if (server) {
            server->kill();
            server->waitForFinished();
            server.reset();
        }
    }

    void addresses_data()
    {
        QTest::addColumn<QUrl>("address");
        QTest::addColumn<QString>("expected");
        // The base given here ends in a slash, yet the expected addresses have a single slash
        // between base and path.
        const ContentSource s = remote(kBase + u"/"_s);
        // Video ids are zero-padded to two digits, 5 becoming 05, while 123 keeps all three
        // digits.
        QTest::newRow("video 5") << video(s, 5) << kBase + u"/yoga/video/video_05.mp4"_s;
        QTest::newRow("video 123") << video(s, 123) << kBase + u"/yoga/video/video_123.mp4"_s;
        QTest::newRow("how-to 7") << howToPage(s, 7) << kBase + u"/yoga/imageplayer.php?id=7"_s;
        QTest::newRow("method 7") << practicePage(s, 7) << kBase + u"/yoga/imageplayer2.php?id=7"_s;
        ContentSource local;
        local.localFolder = u"/opt/kinetrix/content/"_s;
        // A source with only a local folder turns pages into the local scheme under host "local"
        // and videos into file URLs inside that folder.
        QTest::newRow("local page") << howToPage(local, 3) << kLocalScheme + u"://local/yoga/imageplayer.php?id=3"_s;
        QTest::newRow("local video") << video(local, 4) << u"file:///opt/kinetrix/content/yoga/video/video_04.mp4"_s;
    }
    void addresses()
    {
        QFETCH(QUrl, address);
        QFETCH(QString, expected);
        QCOMPARE(address.toString(), expected);
    }

    void localFilesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("file");
        // A page URL maps to a file named after its id under the folder, e.g. id 7 to
        // /c/yoga/imageplayer.php/7.html; other paths map directly under the folder.
        QTest::newRow("page") << u"kinetrix-content://local/yoga/imageplayer.php?id=7"_s
                              << u"/c/yoga/imageplayer.php/7.html"_s;
        QTest::newRow("picture") << u"kinetrix-content://local/yoga/images/a.png"_s << u"/c/yoga/images/a.png"_s;
        // A path that climbs out of the folder with ".." yields an empty string instead of a file.
        QTest::newRow("outside") << u"kinetrix-content://local/../../etc/passwd"_s << QString();
        // A non-numeric id yields an empty string as well.
        QTest::newRow("id not a number") << u"kinetrix-content://local/yoga/imageplayer.php?id=../x"_s << QString();
    }
    void localFilesStayInTheFolder()
    {
        QFETCH(QString, url);
        QFETCH(QString, file);
        QCOMPARE(localFileFor(u"/c/"_s, QUrl(url)), file);
    }

    void settingsChooseTheSource()
    {
        QTemporaryDir folder;
        const QString app = folder.path() + u'/';
        // With no settings file and no content folder, the source is not set.
        QVERIFY(!ContentSource::load(app).isSet());
        QDir(app).mkdir(u"content"_s);
        // A content folder beside the program makes the source local to that folder, with a
        // trailing slash.
        QCOMPARE(ContentSource::load(app).localFolder, app + u"content/"_s);
        QFile ini(app + ContentSource::settingsFileName());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The base URL value is written with spaces around it, and load must trim them.
        ini.write("[Content]\nBaseUrl = http://yoga.example.kr \n");
        ini.close();
        QCOMPARE(ContentSource::load(app).base, QUrl(u"http://yoga.example.kr"_s));
    }

    // No address set: the windows say so instead of showing a blank page.
    void noAddressSaysSo()
    {
        // An empty ContentSource makes the page show its not-set state and name the settings file
        // instead of loading anything.
        TfmHowToSingle page(ContentSource{});
        page.ImageID = 3;
        page.show();
        QVERIFY(page.page()->showsNotSet());
        QVERIFY(child<QLabel>(&page, "lblNotSet")->text().contains(u"Content.ini"_s));
        TfmVideoPlayer player(ContentSource{});
        player.show();
        QVERIFY(child<QLabel>(&player, "lblNotSet")->isVisible());
        // Without an address the player is given no source at all.
        QVERIFY(player.player()->source().isEmpty());
    }

    // Positioned on an ID that is not in the list, the library stays on the first row.
    void libraryLocatesOrStaysOnFirstRow()
    {
        TestFolder folder;
        TdmDBCommon dm(folder.config(), folder.compId());
        // DataModuleCreate must run before the connection is handed to the windows.
        dm.DataModuleCreate();
        TfmHowTo howTo(dm.connection(), remote(kBase));
        // A listed id is focused and its page loaded; an id missing from the list, 999 here, falls
        // back to the first row, id 1.
        howTo.locate(9);
        QCOMPARE(howTo.focusedId(), 9);
        QCOMPARE(howTo.page()->url(), howToPage(remote(kBase), 9));
        howTo.locate(999);
        QCOMPARE(howTo.focusedId(), 1);
        QCOMPARE(howTo.page()->url(), howToPage(remote(kBase), 1));

        TfmPracticeMethod methods(dm.connection(), remote(kBase));
        methods.locate(12);
        QString caption;
        int videoId = 0;
        // The opener replaces the real video window, so the test only captures the caption and the
        // id the button passes.
        methods.setVideoOpener([&](QWidget *, const QString &c, int id) {
            caption = c;
            videoId = id;
        });
        QTest::mouseClick(child<QPushButton>(&methods, "btnVideo"), Qt::LeftButton);
        // The caption joins a fixed prefix with the exercise name of row 12 from the company
        // database.
        QCOMPARE(caption, u"동영상 운동처방 - 글루트 브릿지"_s);
        QCOMPARE(videoId, 12);
    }

    void pageLoadedFromTheContentServer()
    {
        QVERIFY(startServer());
        TfmPracticeMethodSingle page(remote(serverBase));
        page.ImageID = 7;
        // The spy is attached before show, since showing starts the load.
        QSignalSpy loaded(page.page(), &ContentPage::loadFinished);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
        // The first argument of loadFinished is true only when the page loaded.
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(page.page()->browser()->title(), u"practice 7"_s);
        QVERIFY(!child<QWidget>(&page, "pnlBrowser")->isEnabled()); // display only
    }

    // The video starts by itself and starts again after its end (it is 2 seconds long).
    void videoLoopsFromTheContentServer()
    {
        QVERIFY(startServer());
        TfmVideoPlayer player(remote(serverBase));
        // VIDEO_ID is set before show, which builds the source from it.
        player.VIDEO_ID = 5;
        player.show();
        QMediaPlayer *media = player.player();
        QCOMPARE(media->source(), QUrl(serverBase + u"/yoga/video/video_05.mp4"_s));
        QCOMPARE(media->loops(), int(QMediaPlayer::Infinite));
        QTRY_VERIFY_WITH_TIMEOUT(media->position() > 1000, 30000);
        // Position first passes 1 second and then drops below it again, which shows the 2-second
        // video restarted.
        QTRY_VERIFY_WITH_TIMEOUT(media->position() < 1000, 30000); // back at the start
        QCOMPARE(media->playbackState(), QMediaPlayer::PlayingState);
        QVERIFY(media->error() == QMediaPlayer::NoError);
    }

    // The demo content (written as "kinetrix-db demo" writes it) is shown with no server.
    void demoContentWithoutNetwork()
    {
        QTemporaryDir app;
        const QString folder = app.path() + u"/content/"_s;
        // Writes one how-to entry (id 7) and one practice entry (id 3); load then finds the
        // content folder on its own.
        QVERIFY(DemoContent::write(folder, {{7, u"골반 경사 측정"_s}}, {{3, u"가슴 스트레칭"_s}}));
        const ContentSource local = ContentSource::load(app.path() + u'/');
        QCOMPARE(local.localFolder, folder);

        TfmHowToSingle page(local);
        page.ImageID = 7;
        QSignalSpy loaded(page.page(), &ContentPage::loadFinished);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(page.page()->browser()->title(), u"골반 경사 측정"_s);

        TfmVideoPlayer player(local);
        player.VIDEO_ID = 3;
        player.show();
        // Passing 500 ms with no error shows the demo video plays from the local folder.
        QTRY_VERIFY_WITH_TIMEOUT(player.player()->position() > 500, 30000);
        QCOMPARE(player.player()->error(), QMediaPlayer::NoError);
    }

    // The exercise library window shows its page and opens a video with a click, also when
    // the program runs as root (CI does): the web engine's sandbox would end the process.
    void libraryWindowShowsPageAndVideoAsRoot()
    {
        TestFolder folder;
        TdmDBCommon dm(folder.config(), folder.compId());
        dm.DataModuleCreate();
        QTemporaryDir app;
        const QString contentFolder = app.path() + u"/content/"_s;
        QVERIFY(DemoContent::write(contentFolder, {}, {{12, u"글루트 브릿지"_s}}));
        const ContentSource local = ContentSource::load(app.path() + u'/');

        TfmPracticeMethod methods(dm.connection(), local);
        QSignalSpy loaded(methods.page(), &ContentPage::loadFinished);
        methods.locate(12);
        bool videoPlayed = false;
        methods.setVideoOpener([&](QWidget *parent, const QString &, int id) {
            // The real player is built as a child of the given parent and waited on inside the
            // opener, so the click returns only after up to 30 seconds of waiting.
            TfmVideoPlayer player(local, parent);
            player.VIDEO_ID = id;
            player.show();
            videoPlayed = QTest::qWaitFor([&] { return player.player()->position() > 500; }, 30000) &&
                          player.player()->error() == QMediaPlayer::NoError;
        });
        methods.show();
        // The window must be exposed before the page load is awaited.
        QVERIFY(QTest::qWaitForWindowExposed(&methods));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
        // Several loads may finish; the last one must have succeeded.
        QCOMPARE(loaded.last().first().toBool(), true);
        QCOMPARE(methods.page()->browser()->title(), u"글루트 브릿지"_s);
        QTest::mouseClick(child<QPushButton>(&methods, "btnVideo"), Qt::LeftButton);
        QVERIFY(videoPlayed);
    }
};

// A custom main replaces QTEST_MAIN because the environment and the scheme must be set up before
// QApplication exists.
int main(int argc, char **argv)
{
    // The program must manage the web engine as root by itself (CI runs as root).
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // The scheme of the local content must be known before the application starts.
    LocalContentHandler::registerScheme();
    // Qt WebEngine requires shared OpenGL contexts, and the attribute is only honoured before
    // QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestLibrary test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_library.moc"
