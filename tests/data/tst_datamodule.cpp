// The shared data module on a real company database: shootings, the member picture cache,
// thumbnail strips, drawings, centres and the update query.
#include "GlobalVar.h"
#include "PictureStore.h"
#include "RowId.h"
#include "SyntheticPhoto.h"
#include "TestSupport.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"

#include <QComboBox>
#include <QDateTime>
#include <QtTest>
#include <memory>

namespace {
// Keeps every drawing handed to the layer, in call order, so a test can count loads and compare
// their bytes.
struct RecordingLayer : DrawingLayerSink {
    QList<QByteArray> loads;
    void loadDrawingFromBytes(const QByteArray &bytes) override { loads << bytes; }
};
} // namespace

class TestDataModule : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    // Built in init from the folder's config and company id, and reset in cleanup before the
    // folder it was built from.
    std::unique_ptr<TdmDBCommon> dm;
    // member owns all three shootings, while emptyMember never gets a shooting, so it checks the
    // no-data path.
    QString member, emptyMember, s1, s2, s3;
    QStringList s1Valid; // ids of the decodable pictures of s1, in display order
    QStringList s1Shown; // ids of the pictures of s1 with an image (damaged ones too), in display order
    QByteArray jpegA, jpegB;

    // Writes the picture row straight into the store under a fresh id and the current time,
    // bypassing the data module; image and drawing go through toByteArray, so a null QVariant
    // arrives as an empty byte array.
    QString addPicture(const QString &shooting, int idx, const QVariant &image, const QVariant &drawing = {})
    {
        const QString id = newRowId();
        PictureStore::insert(dm->connection(), {id, shooting, member, idx, QDateTime::currentDateTime(),
                                                image.toByteArray(), drawing.toByteArray()});
        return id;
    }
    QString addShooting(int count)
    {
        const QString id = newRowId();
        dm->connection().execProc(QStringLiteral("PICTURE_DATA_INS"), {id, member, QDate::currentDate(), count, 0});
        return id;
    }
    // Rows of CUSTOMER_IMAGE3 this connection has read so far, by the server's own counters.
    qint64 pictureRowsRead()
    {
        const Dataset stats = dm->connection().select(QStringLiteral(
            "select sum(r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS) as N from MON$TABLE_STATS t "
            "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
            "join MON$ATTACHMENTS a on a.MON$STAT_ID = t.MON$STAT_ID "
            "where a.MON$ATTACHMENT_ID = current_connection and t.MON$TABLE_NAME = 'CUSTOMER_IMAGE3'"));
        // The counters add up over the attachment's lifetime, so callers compare differences; if
        // no stats row exists, SUM gives null, which toLongLong reads as 0.
        return stats.value(0, QStringLiteral("N")).toLongLong();
    }
    // Lists the strip's names in display order so they can be compared directly with id lists such
    // as s1Shown.
    QStringList stripNames(const ThumbnailStrip &strip)
    {
        QStringList names;
        for (int i = 0; i < strip.thumbnailCount(); ++i)
            names << strip.nameAt(i);
        return names;
    }

private slots:
    // Runs before every test slot, so each test gets a fresh database, a fresh data module and the
    // same three shootings: s1 with six rows, s2 with two imageless rows and s3 declared with
    // count 0 and no rows.
    void init()
    {
        folder = std::make_unique<TestFolder>();
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        jpegA = SyntheticPhoto::jpeg(SyntheticPhoto::make(320, 240, 1));
        jpegB = SyntheticPhoto::jpeg(SyntheticPhoto::make(240, 320, 2));
        member = newRowId();
        emptyMember = newRowId();
        s1 = addShooting(6);
        s2 = addShooting(2);
        s3 = addShooting(0);
        // Only p0 carries a drawing; drawingsComeFromTheCache expects exactly these bytes back.
        const QString p0 = addPicture(s1, 0, jpegA, QByteArray("drawing-0"));
        const QString p1 = addPicture(s1, 1, jpegB);
        addPicture(s1, 2, QByteArray());                                   // empty image
        const QString p3 = addPicture(s1, 3, jpegA.left(jpegA.size() / 2)); // truncated
        const QString p4 = addPicture(s1, 4, QByteArray("not a jpeg at all"));
        const QString p5 = addPicture(s1, 1, jpegA); // same position as p1 after a delete
        // Worked example: of positions 0 to 4 plus the second row at 1, the empty p2 is in neither
        // list, and the truncated p3 and text p4 are shown but not valid.
        s1Valid = {p0, p1, p5};
        s1Shown = {p0, p1, p5, p3, p4};
        addPicture(s2, 0, QByteArray());
        addPicture(s2, 1, QVariant());
        // gsCheckID is a global and survives between tests, so it is cleared to keep one test's
        // current shooting from leaking into the next.
        gsCheckID.clear();
    }
    void cleanup()
    {
        // The module goes first because it was created from the folder.
        dm.reset();
        folder.reset();
    }

    void retrieveMemberPictureSetsTheCurrentShooting()
    {
        // With s1, s2 and s3 stored for member, the selection holds three rows and s1 becomes the
        // current shooting; a member with no shootings empties both.
        dm->RetrieveMemberPicture(member);
        QCOMPARE(dm->PICTURE_DATA_SEL.recordCount(), 3);
        QCOMPARE(gsCheckID, s1);
        dm->RetrieveMemberPicture(emptyMember);
        QVERIFY(gsCheckID.isEmpty());
        QVERIFY(dm->PICTURE_DATA_SEL.isEmpty());
    }

    void localThumbnailsOfAShooting()
    {
        ThumbnailStrip strip;
        dm->RetrieveMemberPicture(member);
        // The order matters: RetrieveMemberPicture sets gsCheckID, the cache is then filled for
        // the member, and only then is it narrowed to that shooting.
        dm->CreateMemberLocalPicture(member);
        dm->SelectLocalPictureByID(gsCheckID);
        QCOMPARE(dm->vtCustomerImage.filter(), QStringLiteral("check_id = \"%1\"").arg(s1));
        QVERIFY(dm->vtCustomerImage.filtered());
        dm->RetrieveLocalThumbnails(strip);
        // an empty picture adds no thumbnail, truncated and non-JPEG ones the placeholder; equal
        // positions both show
        QCOMPARE(stripNames(strip), s1Shown);
        QCOMPARE(strip.currentRow(), 0);
        QCOMPARE(strip.selectedName(), s1Valid.first());
        // The source image is 320 px wide, so this checks that thumbnails are scaled down to at
        // most 160 px.
        QVERIFY(strip.item(0)->icon().actualSize(QSize(400, 400)).width() <= 160);
    }

    void emptyImagesGiveAnEmptyStripButKeepTheCount()
    {
        ThumbnailStrip strip;
        dm->CreateMemberLocalPicture(member);
        dm->SelectLocalPictureByID(s2);
        dm->RetrieveLocalThumbnails(strip);
        QCOMPARE(strip.thumbnailCount(), 0);
        dm->RetrieveMemberPicture(member);
        QVERIFY(dm->PICTURE_DATA_SEL.locate(QStringLiteral("UID"), s2));
        // The strip is empty, yet the shooting row still reports 2, because PIC_CNT comes from the
        // stored shooting and not from counting decodable images.
        QCOMPARE(dm->PICTURE_DATA_SEL.value(QStringLiteral("PIC_CNT")).toInt(), 2);
    }

    void shootingWithoutPicturesGivesAnEmptyStrip()
    {
        ThumbnailStrip strip;
        // The strip is filled beforehand so that an empty result proves old thumbnails are
        // cleared, not just left untouched.
        strip.appendThumbnail(QImage(8, 8, QImage::Format_RGB32), QStringLiteral("old"));
        dm->CreateMemberLocalPicture(member);
        dm->SelectLocalPictureByID(s3);
        dm->RetrieveLocalThumbnails(strip);
        QCOMPARE(strip.thumbnailCount(), 0);
    }

    void cacheIsReloadedOnEveryCall()
    {
        ThumbnailStrip strip;
        dm->CreateMemberLocalPicture(member);
        dm->SelectLocalPictureByID(s1);
        QCOMPARE(dm->localImage(s1Valid[0]), jpegA);
        // another workstation replaces the picture; a second call for the same member fetches again
        dm->connection().exec(QStringLiteral("update CUSTOMER_IMAGE3 set IMAGE_DATA = ? where ID = ?"), {jpegB, s1Valid[0]});
        // The cache still returns the old bytes: changes on the server are seen only after the
        // next CreateMemberLocalPicture.
        QCOMPARE(dm->localImage(s1Valid[0]), jpegA);
        dm->CreateMemberLocalPicture(member);
        QCOMPARE(dm->localImage(s1Valid[0]), jpegB);
        // the filter stays on across the reload
        dm->RetrieveLocalThumbnails(strip);
        QCOMPARE(stripNames(strip), s1Shown);
        // an empty member id leaves the cache as it is
        dm->CreateMemberLocalPicture(QString());
        // Six is s1's share of the member's eight rows, which shows the filtered view set earlier
        // survived the empty-id call.
        QCOMPARE(dm->vtCustomerImage.recordCount(), 6);
    }

    // Whatever a reader asks the cache for, shown shooting or not, it gets the stored bytes.
    void everyReaderGetsTheStoredBytes()
    {
        Dataset stored = dm->connection().selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL_CUSTID"), {member});
        // For each cached row, finds the stored row with the same ID and compares the given field
        // byte for byte.
        const auto check = [&](const QString &field) {
            for (int i = 0; i < dm->vtCustomerImage.recordCount(); ++i) {
                const QVariant id = dm->vtCustomerImage.value(i, QStringLiteral("ID"));
                QVERIFY(stored.locate(QStringLiteral("ID"), id));
                QCOMPARE(dm->vtCustomerImage.value(i, field).toByteArray(),
                         stored.value(field).toByteArray());
            }
        };
        dm->CreateMemberLocalPicture(member); // not narrowed: every shooting of the member
        QCOMPARE(dm->vtCustomerImage.recordCount(), stored.recordCount());
        check(QStringLiteral("IMAGE_DATA"));
        check(QStringLiteral("DRAW_DATA"));
        // Showing s2 first and then reloading checks that a reload after another shooting was
        // displayed still yields the stored bytes for s1.
        dm->SelectLocalPictureByID(s2);
        dm->CreateMemberLocalPicture(member);
        dm->SelectLocalPictureByID(s1);
        // the current row
        QCOMPARE(dm->vtCustomerImage.value(QStringLiteral("IMAGE_DATA")).toByteArray(), jpegA);
        check(QStringLiteral("DRAW_DATA"));
        QCOMPARE(dm->localImage(s1Valid[1]), jpegB);
    }

    // A member switch reads only the new member's picture rows, without their blobs; a
    // shooting's pictures are read once, when first shown.
    void picturesAreReadOnlyWhenShown()
    {
        const QString other = newRowId();
        const QString otherShooting = newRowId();
        dm->connection().execProc(QStringLiteral("PICTURE_DATA_INS"),
                                  {otherShooting, other, QDate::currentDate(), 1, 0});
        dm->connection().execProc(
            QStringLiteral("CUSTOMER_IMAGE3_INS"),
            {newRowId(), otherShooting, other, 0, QDateTime::currentDateTime(), jpegB, QVariant()});
        ThumbnailStrip strip;
        qint64 read = pictureRowsRead();
        // Returns the rows read since the previous call and moves the baseline forward, so each
        // check counts only its own step.
        const auto readSince = [&] {
            const qint64 before = std::exchange(read, pictureRowsRead());
            return read - before;
        };
        dm->CreateMemberLocalPicture(other);
        const qint64 switchToOther = readSince();
        QVERIFY(switchToOther > 0);

        dm->CreateMemberLocalPicture(member);
        dm->SelectLocalPictureByID(s1);
        dm->RetrieveLocalThumbnails(strip);
        QCOMPARE(readSince(), qint64(8 + 6)); // the member's eight rows, then the shown shooting's six
        dm->RetrieveLocalThumbnails(strip);
        // The shown shooting's pictures are already cached, so a second thumbnail pass costs no
        // reads.
        QCOMPARE(readSince(), qint64(0));

        dm->CreateMemberLocalPicture(other); // the cache is still narrowed to the member's s1
        // Switching back costs exactly what the first switch did, so no blobs of the earlier
        // member are carried over.
        QCOMPARE(readSince(), switchToOther);
        dm->SelectLocalPictureByID(otherShooting);
        dm->RetrieveLocalThumbnails(strip);
        QCOMPARE(stripNames(strip).size(), 1);
    }

    void drawingsComeFromTheCache()
    {
        RecordingLayer layer;
        dm->CreateMemberLocalPicture(member);
        dm->SelectLocalPictureByID(s1);
        dm->RetrieveLocalDrawings(layer, s1Valid[0]);
        QCOMPARE(layer.loads, QList<QByteArray>{QByteArray("drawing-0")});
        dm->RetrieveLocalDrawings(layer, s1Valid[1]); // no drawing saved: an empty layer
        QCOMPARE(layer.loads.size(), 2);
        QVERIFY(layer.loads[1].isEmpty());
        // For an id the cache does not hold, the layer is not called at all, so the count stays at
        // 2.
        dm->RetrieveLocalDrawings(layer, QStringLiteral("20000101000000000")); // no such picture
        QCOMPARE(layer.loads.size(), 2);
        dm->updateLocalDrawing(s1Valid[1], QByteArray("saved"));
        dm->RetrieveLocalDrawings(layer, s1Valid[1]);
        QCOMPARE(layer.loads.last(), QByteArray("saved"));
        // A drawing saved to a picture of a shooting not yet read survives its reading.
        const QString inS2 = addPicture(s2, 2, jpegA, QByteArray("stored"));
        dm->CreateMemberLocalPicture(member);
        dm->updateLocalDrawing(inS2, QByteArray("saved too"));
        dm->SelectLocalPictureByID(s2);
        dm->RetrieveLocalDrawings(layer, inS2);
        QCOMPARE(layer.loads.last(), QByteArray("saved too"));
    }

    void serverCopyOfTheCurrentShooting()
    {
        ThumbnailStrip strip;
        dm->RetrieveMemberPicture(member);
        // Reads the current shooting's pictures from the server, not the cache, and must give the
        // same list and order as the local path.
        dm->RetrieveThumbnailList(strip);
        QCOMPARE(gsCheckID, s1);
        QCOMPARE(stripNames(strip), s1Shown);
    }

    void setCenterAlwaysOffersAll()
    {
        QComboBox box;
        dm->SetCenter(&box);
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.itemText(0), QStringLiteral("전체"));
        // The first entry is always the catch-all item with data 0, even when no centre is
        // registered.
        QCOMPARE(box.itemData(0).toInt(), 0);
        dm->connection().exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"), {QStringLiteral("본점")});
        dm->connection().exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"), {QStringLiteral("강남점")});
        // Called before the second SetCenter so that t_center holds the two new rows.
        dm->refreshCenters();
        dm->SetCenter(&box);
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.itemText(2), QStringLiteral("강남점"));
        // Box item 2 matches t_center row 1, so each item sits one place after its table row,
        // behind the catch-all entry.
        QCOMPARE(box.itemData(2).toInt(), dm->t_center.value(1, QStringLiteral("ID")).toInt());
        QCOMPARE(box.currentIndex(), 0);
    }

    void checkUpdateReadsTheNewestVersion()
    {
        // The global is cleared so that the final check proves CheckUpdate set the file name
        // itself.
        gsUpdateFileName.clear();
        // With no version rows, the result is an empty string.
        QCOMPARE(dm->CheckUpdate(), QString());
        dm->connection().exec(QStringLiteral("insert into VERSION_HISTORY (VERSIONS, FILENAME) values (?, ?)"),
                              {QStringLiteral("1.1.3.9"), QStringLiteral("old.exe")});
        dm->connection().exec(QStringLiteral("insert into VERSION_HISTORY (VERSIONS, FILENAME) values (?, ?)"),
                              {QStringLiteral("1.1.3.10"), QStringLiteral("new.exe")});
        QCOMPARE(dm->CheckUpdate(), QStringLiteral("1.1.3.10"));
        QCOMPARE(gsUpdateFileName, QStringLiteral("new.exe"));
    }
};

// Builds main to run each private slot in turn, with init before it and cleanup after it.
QTEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
