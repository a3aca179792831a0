// Stored thumbnails on a real company database: every path that stores or replaces a
// picture writes one, strips draw from them, a picture replaced on another workstation shows
// its new thumbnail, the upgrade makes the missing ones in batches, can be stopped and runs
// beside working workstations, a damaged picture shows the placeholder, and a member's face
// photo is kept small, also one stored before the bound.
#include "Database.h"
#include "DbError.h"
#include "GlobalVar.h"
#include "MemberPhoto.h"
#include "MemberStore.h"
#include "PictureFileImport.h"
#include "PictureStore.h"
#include "PostureMemberColumn.h"
#include "Provisioning.h"
#include "RowId.h"
#include "ShootingStore.h"
#include "TestSupport.h"
#include "ThumbnailDecoder.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"
#include "imaging/Picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <future>
#include <memory>
#include <thread>

namespace {
QByteArray solidJpeg(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return kinetrix::imaging::encodeJpeg(image);
}

QSize jpegSize(const QByteArray &jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

// Red, green or blue: the channel that dominates the middle of an image.
char dominant(const QImage &image)
{
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    if (c.red() > c.green() + 60 && c.red() > c.blue() + 60)
        return 'r';
    if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60)
        return 'b';
    if (c.green() > c.red() + 60 && c.green() > c.blue() + 60)
        return 'g';
    return '?';
}

char dominantInStrip(const ThumbnailStrip &strip, int row)
{
    return dominant(strip.item(row)->icon().pixmap(strip.iconSize()).toImage());
}

struct RecordingStrip : ThumbnailSink {
    QList<QImage> images;
    QStringList names;
    void clearThumbnails() override
    {
        images.clear();
        names.clear();
    }
    void appendThumbnail(const QImage &thumbnail, const QString &name) override
    {
        images << thumbnail;
        names << name;
    }
    void finishThumbnails() override {}
};

QString addMember(Database &db, const QString &compId)
{
    const QString uid = newRowId();
    db.exec(QStringLiteral("insert into CUSTOMER (UID, CNAME, COMPANY_ID) values (?, ?, ?)"),
            {uid, QStringLiteral("사진회원"), compId});
    return uid;
}

QByteArray storedThumbnail(Database &db, const QString &id)
{
    return db.select(QStringLiteral("select THUMB_DATA from CUSTOMER_IMAGE3 where ID = ?"), {id})
        .value(0, QStringLiteral("THUMB_DATA"))
        .toByteArray();
}

int picturesWithoutThumbnail(Database &db)
{
    return db.select(QStringLiteral("select count(*) as N from CUSTOMER_IMAGE3 where THUMB_DATA is null"))
        .value(0, QStringLiteral("N"))
        .toInt();
}

// A picture stored the way pictures were stored before thumbnails were kept.
QString addPictureWithoutThumbnail(Database &db, const QString &shooting, const QString &member, int index,
                                   const QByteArray &jpeg)
{
    const QString id = newRowId();
    db.execProc(QStringLiteral("CUSTOMER_IMAGE3_INS"),
                {id, shooting, member, index, QDateTime::currentDateTime(), jpeg, QVariant()});
    return id;
}
} // namespace

class TestPictureThumbnails : public QObject {
    Q_OBJECT

private slots:
    void init() { ScriptedPrompt::install(); }

    // Capture and import (both store through addPicture), replacing a picture and the demo
    // data's own insert: each leaves the picture with the thumbnail of what it stored.
    void everyStorePathWritesItsThumbnail()
    {
        TestFolder folder;
        Database db(folder.config(), folder.config().companyDatabasePath(folder.compId()));
        db.open();
        ShootingStore store(db);
        const QString member = addMember(db, folder.compId());
        const QString shooting = store.addShooting(member, QDate::currentDate());

        store.addPicture(shooting, solidJpeg(2000, 1500, Qt::red));
        const Dataset rows = db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_IDX_SEL"), {shooting});
        const QString captured = rows.value(0, QStringLiteral("ID")).toString();
        QByteArray thumbnail = storedThumbnail(db, captured);
        QCOMPARE(jpegSize(thumbnail), QSize(ThumbnailDecoder::kStoredSide, ThumbnailDecoder::kStoredSide * 3 / 4));
        QCOMPARE(dominant(QImage::fromData(thumbnail)), 'r');

        store.replacePicture(captured, solidJpeg(1500, 2000, Qt::blue)); // turned and recoloured
        thumbnail = storedThumbnail(db, captured);
        QCOMPARE(jpegSize(thumbnail), QSize(ThumbnailDecoder::kStoredSide * 3 / 4, ThumbnailDecoder::kStoredSide));
        QCOMPARE(dominant(QImage::fromData(thumbnail)), 'b');

        const QString demo = newRowId();
        PictureStore::insert(db, {demo, shooting, member, 1, QDateTime::currentDateTime(), solidJpeg(120, 90, Qt::green), {}});
        thumbnail = storedThumbnail(db, demo);
        QCOMPARE(jpegSize(thumbnail), QSize(120, 90)); // a small picture is never enlarged
        QCOMPARE(dominant(QImage::fromData(thumbnail)), 'g');
        QCOMPARE(picturesWithoutThumbnail(db), 0);

        QVERIFY_THROWS_EXCEPTION(DbError, store.replacePicture(QStringLiteral("20000101000000000"), solidJpeg(8, 8, Qt::red)));
    }

    // Strips draw from the thumbnail alone: a thumbnail that differs from its photograph is
    // what the strip shows.
    void stripsDrawFromTheThumbnail()
    {
        TestFolder folder;
        TdmDBCommon dm(folder.config(), folder.compId());
        dm.DataModuleCreate();
        const QString member = addMember(dm.connection(), folder.compId());
        const QString shooting = ShootingStore(dm.connection()).addShooting(member, QDate::currentDate());
        const QString id = newRowId();
        dm.connection().execProc(QStringLiteral("CUSTOMER_IMAGE3_INS"),
                                 {id, shooting, member, 0, QDateTime::currentDateTime(), solidJpeg(300, 400, Qt::red),
                                  QVariant(), solidJpeg(150, 200, Qt::blue)});
        RecordingStrip strip;
        dm.CreateMemberLocalPicture(member);
        dm.SelectLocalPictureByID(shooting);
        dm.RetrieveLocalThumbnails(strip);
        QCOMPARE(strip.names, QStringList{id});
        QCOMPARE(dominant(strip.images.first()), 'b');
        // the capture window's server copy too
        gsCheckID = shooting;
        dm.reloadPictureList();
        dm.RetrieveThumbnails(strip);
        QCOMPARE(dominant(strip.images.first()), 'b');
        // the full-size views still get the photograph
        QCOMPARE(dominant(QImage::fromData(dm.localImage(id))), 'r');
        QCOMPARE(dominant(QImage::fromData(dm.pictureImage(id))), 'r');
    }

    // Pictures stored before thumbnails were kept, one of them damaged: the upgrade stopped
    // after its first batch leaves the rest without, and run again makes them all.
    void upgradeStoppedHalfwayCompletesWhenRunAgain()
    {
        TestFolder folder;
        const ServerConfig config = folder.config();
        QString damaged;
        QStringList ids;
        {
            Database db(config, config.companyDatabasePath(folder.compId()));
            db.open();
            const QString member = addMember(db, folder.compId());
            const QString shooting = ShootingStore(db).addShooting(member, QDate::currentDate());
            for (int i = 0; i < 19; ++i)
                ids << addPictureWithoutThumbnail(db, shooting, member, i, solidJpeg(640, 480, Qt::red));
            damaged = addPictureWithoutThumbnail(db, shooting, member, 19, QByteArray("not a picture at all"));
            QCOMPARE(picturesWithoutThumbnail(db), 20);
        }
        QList<QPair<int, int>> progress;
        const auto report = [](const QString &, int) {};
        Provisioning::upgradeAll(config, report, [&](const QString &, int made, int total) {
            progress.append({made, total});
            return false; // stopped, as by the user
        });
        QCOMPARE(progress, (QList<QPair<int, int>>{{8, 20}}));
        {
            Database db(config, config.companyDatabasePath(folder.compId()));
            db.open();
            QCOMPARE(picturesWithoutThumbnail(db), 12);
        }
        progress.clear();
        Provisioning::upgradeAll(config, report, [&](const QString &, int made, int total) {
            progress.append({made, total});
            return true;
        });
        QCOMPARE(progress, (QList<QPair<int, int>>{{8, 12}, {12, 12}}));
        Database db(config, config.companyDatabasePath(folder.compId()));
        db.open();
        QCOMPARE(picturesWithoutThumbnail(db), 0);
        for (const QString &id : ids) {
            QCOMPARE(jpegSize(storedThumbnail(db, id)), QSize(480, 360));
            QCOMPARE(dominant(QImage::fromData(storedThumbnail(db, id))), 'r');
        }
        QCOMPARE(dominant(QImage::fromData(storedThumbnail(db, damaged))), 'r'); // the placeholder's cross
    }

    // The upgrade on the server while another workstation works: pictures it stores, drawings
    // it saves and a picture it replaces keep what it wrote, and a row it holds locked when the
    // upgrade reaches it is done in a later batch instead of stopping the upgrade.
    void upgradeBesideAWorkingWorkstation()
    {
        if (!TestServer::available())
            QSKIP("no private Firebird server (run through scripts/test)");
        QString compId;
        const ServerConfig config = TestServer::freshDatabases(&compId);
        const QString path = config.companyDatabasePath(compId);
        Database upgrade(config, path), workstation(config, path);
        upgrade.open();
        workstation.open();
        const QString member = addMember(workstation, compId);
        const QString shooting = ShootingStore(workstation).addShooting(member, QDate::currentDate());
        QStringList old;
        for (int i = 0; i < 12; ++i)
            old << addPictureWithoutThumbnail(workstation, shooting, member, i, solidJpeg(640, 480, Qt::red));
        const QString drawn = old.at(5), replaced = old.at(6), held = old.at(9), fresh = newRowId();
        const QByteArray drawing("drawing saved during the upgrade");

        std::jthread holder; // joined also when the upgrade throws
        std::promise<void> locked;
        int batches = 0;
        const auto run = PictureStore::makeMissingThumbnails(upgrade, 4, [&](int, int) {
            if (++batches == 1) {
                PictureStore::insert(workstation, {fresh, shooting, member, 12, QDateTime::currentDateTime(),
                                                   solidJpeg(640, 480, Qt::green), {}});
                workstation.execProc(QStringLiteral("NCUSTOMER_DRAW_UPD"), {drawn, drawing});
                PictureStore::replaceImage(workstation, replaced, solidJpeg(480, 640, Qt::blue));
                // A third workstation holds a row of the next batch while the upgrade writes it.
                holder = std::jthread([&] {
                    Database third(config, path);
                    third.open();
                    TransactionGuard transaction(third);
                    third.execProc(QStringLiteral("NCUSTOMER_DRAW_UPD"), {held, drawing});
                    locked.set_value();
                    std::this_thread::sleep_for(std::chrono::milliseconds(700));
                    transaction.commit();
                });
                locked.get_future().wait();
            }
            return true;
        });
        holder.join();
        QVERIFY(run.complete);
        QCOMPARE(picturesWithoutThumbnail(upgrade), 0);
        QCOMPARE(dominant(QImage::fromData(storedThumbnail(upgrade, fresh))), 'g');
        QCOMPARE(dominant(QImage::fromData(storedThumbnail(upgrade, replaced))), 'b');
        QCOMPARE(jpegSize(storedThumbnail(upgrade, replaced)), QSize(360, 480));
        for (const QString &id : {drawn, held}) {
            QCOMPARE(upgrade.selectProc(QStringLiteral("NCUSTOMER_DRAW_SEL"), {id}).value(0, QStringLiteral("DRAW_DATA")).toByteArray(),
                     drawing);
            QCOMPARE(dominant(QImage::fromData(storedThumbnail(upgrade, id))), 'r');
        }
    }

    // Face photos stored before they were bounded are shrunk by the upgrade; bounded ones,
    // and a large file that is no picture, are left as they are.
    void upgradeShrinksOversizedFacePhotos()
    {
        TestFolder folder;
        const ServerConfig config = folder.config();
        const auto storeRaw = [](Database &db, const QString &uid, const QByteArray &photo) {
            db.exec(QStringLiteral("update CUSTOMER set PHOTO = ? where UID = ?"), {photo, uid});
        };
        QString large, small, notPicture;
        const QByteArray smallPhoto = solidJpeg(300, 400, Qt::blue);
        const QByteArray garbage(200 * 1024, 'x');
        {
            Database db(config, config.companyDatabasePath(folder.compId()));
            db.open();
            large = addMember(db, folder.compId());
            small = addMember(db, folder.compId());
            notPicture = addMember(db, folder.compId());
            QImage noisy(3000, 4000, QImage::Format_RGB32);
            for (int y = 0; y < noisy.height(); ++y)
                for (int x = 0; x < noisy.width(); ++x)
                    noisy.setPixel(x, y, qRgb(200 + (x * 7 + y * 13) % 56, (x * y) % 64, (x ^ y) % 64));
            storeRaw(db, large, kinetrix::imaging::encodeJpeg(noisy));
            storeRaw(db, small, smallPhoto);
            storeRaw(db, notPicture, garbage);
        }
        QList<QPair<int, int>> reported;
        Provisioning::upgradeAll(config, [](const QString &, int) {}, {}, [&](const QString &, int examined, int shrunk) {
            reported.append({examined, shrunk});
        });
        QCOMPARE(reported, (QList<QPair<int, int>>{{2, 1}}));
        Database db(config, config.companyDatabasePath(folder.compId()));
        db.open();
        MemberStore members(db);
        QCOMPARE(jpegSize(members.photo(large)), QSize(kFacePhotoSide * 3 / 4, kFacePhotoSide));
        QCOMPARE(dominant(QImage::fromData(members.photo(large))), 'r');
        QCOMPARE(members.photo(small), smallPhoto);
        QCOMPARE(members.photo(notPicture), garbage);
    }

    // A damaged picture, with a thumbnail made when stored or without one (stored before
    // thumbnails were kept), is shown as the placeholder instead of being left out.
    void damagedPictureShowsThePlaceholder()
    {
        TestFolder folder;
        TdmDBCommon dm(folder.config(), folder.compId());
        dm.DataModuleCreate();
        Database &db = dm.connection();
        const QString member = addMember(db, folder.compId());
        const QString shooting = ShootingStore(db).addShooting(member, QDate::currentDate());
        const QByteArray good = solidJpeg(400, 300, Qt::green);
        const QByteArray cut = good.left(good.size() / 2);
        const QString storedCut = newRowId();
        PictureStore::insert(db, {storedCut, shooting, member, 0, QDateTime::currentDateTime(), cut, {}});
        const QString oldCut = addPictureWithoutThumbnail(db, shooting, member, 1, cut);
        const QString notJpeg = addPictureWithoutThumbnail(db, shooting, member, 2, QByteArray("garbage"));
        const QString fine = addPictureWithoutThumbnail(db, shooting, member, 3, good);
        addPictureWithoutThumbnail(db, shooting, member, 4, QByteArray()); // no image: no thumbnail

        RecordingStrip strip;
        dm.CreateMemberLocalPicture(member);
        dm.SelectLocalPictureByID(shooting);
        dm.RetrieveLocalThumbnails(strip);
        QCOMPARE(strip.names, (QStringList{storedCut, oldCut, notJpeg, fine}));
        QCOMPARE(dominant(strip.images.at(0)), 'r');
        QCOMPARE(strip.images.at(1), ThumbnailDecoder::placeholder());
        QCOMPARE(strip.images.at(2), ThumbnailDecoder::placeholder());
        QCOMPARE(dominant(strip.images.at(3)), 'g'); // drawn from its photograph meanwhile
    }

    // Two workstations on the server show the same shooting; one replaces a picture, the
    // other's strip shows the new thumbnail without anyone reloading the member.
    void pictureReplacedOnAnotherWorkstationShowsItsNewThumbnail()
    {
        if (!TestServer::available())
            QSKIP("no private Firebird server (run through scripts/test)");
        QString compId;
        const ServerConfig config = TestServer::freshDatabases(&compId);
        TdmDBCommon here(config, compId), there(config, compId);
        here.DataModuleCreate();
        there.DataModuleCreate();
        ShootingStore store(here.connection());
        const QString member = addMember(here.connection(), compId);
        const QString shooting = store.addShooting(member, QDate::currentDate());
        store.addPicture(shooting, solidJpeg(600, 800, Qt::green));
        store.addPicture(shooting, solidJpeg(600, 800, Qt::red));
        const QString second = here.connection()
                                   .selectProc(QStringLiteral("CUSTOMER_IMAGE3_IDX_SEL"), {shooting})
                                   .value(1, QStringLiteral("ID"))
                                   .toString();

        gsMemberUID = member;
        PostureMemberColumn column(there);
        column.LoadMember();
        QCOMPARE(column.ImageEnMView->thumbnailCount(), 2);
        column.ImageEnMView->setCurrentRow(1);
        QCOMPARE(dominantInStrip(*column.ImageEnMView, 1), 'r');
        QSignalSpy moved(column.ImageEnMView, &QListWidget::currentRowChanged);

        store.replacePicture(second, solidJpeg(800, 600, Qt::blue));
        QTRY_COMPARE_WITH_TIMEOUT(dominantInStrip(*column.ImageEnMView, 1), 'b', 10000);
        QCOMPARE(dominantInStrip(*column.ImageEnMView, 0), 'g');
        QCOMPARE(column.ImageEnMView->selectedName(), second); // the user's choice stays
        QCOMPARE(moved.count(), 0);                             // and the window is not told to reload
        QCOMPARE(dominant(QImage::fromData(column.pictures().image(second))), 'b');
    }

    // A face photo from a camera frame or a large file is stored at its bounded size.
    void facePhotoIsStoredAtItsBoundedSize()
    {
        TestFolder folder;
        Database db(folder.config(), folder.config().companyDatabasePath(folder.compId()));
        db.open();
        MemberStore members(db);
        const QString member = addMember(db, folder.compId());
        members.storePhoto(member, solidJpeg(4000, 3000, Qt::red));
        QByteArray stored = members.photo(member);
        QCOMPARE(jpegSize(stored), QSize(kFacePhotoSide, kFacePhotoSide * 3 / 4));
        QCOMPARE(dominant(QImage::fromData(stored)), 'r');
        members.storePhoto(member, solidJpeg(300, 400, Qt::blue)); // within the bound: as given
        QCOMPARE(members.photo(member), solidJpeg(300, 400, Qt::blue));

        MemberPhoto photo;
        QImage portrait(3000, 4000, QImage::Format_RGB32);
        portrait.fill(Qt::red);
        photo.setImage(portrait);
        QCOMPARE(photo.image().size(), QSize(kFacePhotoSide * 3 / 4, kFacePhotoSide));
        QCOMPARE(jpegSize(photo.jpeg()), photo.image().size());
    }

    // A very large picture file opened for a face photo is decoded at the bounded size.
    void largeFileIsReadScaledDown()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.jpg"));
        {
            QImage large(6000, 4500, QImage::Format_Grayscale8);
            large.fill(128);
            QVERIFY(large.save(path, "JPEG", 80));
        }
        const QImage image = importPictureFile(path, kFacePhotoSourceSide);
        QCOMPARE(image.size(), QSize(kFacePhotoSourceSide, kFacePhotoSourceSide * 3 / 4));
    }
};

QTEST_MAIN(TestPictureThumbnails)
#include "tst_picturethumbnails.moc"
