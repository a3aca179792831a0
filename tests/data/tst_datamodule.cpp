// The shared data module on a real company database: shootings, the member picture cache,
// thumbnail strips, drawings, centres and the update query.
#include "GlobalVar.h"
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
struct RecordingLayer : DrawingLayerSink {
    QList<QByteArray> loads;
    void loadDrawingFromBytes(const QByteArray &bytes) override { loads << bytes; }
};
} // namespace

class TestDataModule : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TdmDBCommon> dm;
    QString member, emptyMember, s1, s2, s3;
    QStringList s1Valid; // ids of the decodable pictures of s1, in display order
    QByteArray jpegA, jpegB;

    QString addPicture(const QString &shooting, int idx, const QVariant &image, const QVariant &drawing = {})
    {
        const QString id = newRowId();
        dm->connection().execProc(QStringLiteral("CUSTOMER_IMAGE3_INS"),
                                  {id, shooting, member, idx, QDateTime::currentDateTime(), image, drawing});
        return id;
    }
    QString addShooting(int count)
    {
        const QString id = newRowId();
        dm->connection().execProc(QStringLiteral("PICTURE_DATA_INS"), {id, member, QDate::currentDate(), count, 0});
        return id;
    }
    QStringList stripNames(const ThumbnailStrip &strip)
    {
        QStringList names;
        for (int i = 0; i < strip.thumbnailCount(); ++i)
            names << strip.nameAt(i);
        return names;
    }

private slots:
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
        const QString p0 = addPicture(s1, 0, jpegA, QByteArray("drawing-0"));
        const QString p1 = addPicture(s1, 1, jpegB);
        addPicture(s1, 2, QByteArray());                 // empty image
        addPicture(s1, 3, jpegA.left(jpegA.size() / 2)); // truncated
        addPicture(s1, 4, QByteArray("not a jpeg at all"));
        const QString p5 = addPicture(s1, 1, jpegA); // same position as p1 after a delete
        s1Valid = {p0, p1, p5};
        addPicture(s2, 0, QByteArray());
        addPicture(s2, 1, QVariant());
        gsCheckID.clear();
    }
    void cleanup()
    {
        dm.reset();
        folder.reset();
    }

    void retrieveMemberPictureSetsTheCurrentShooting()
    {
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
        dm->CreateMemberLocalPicture(member);
        dm->SelectLocalPictureByID(gsCheckID);
        QCOMPARE(dm->vtCustomerImage.filter(), QStringLiteral("check_id = \"%1\"").arg(s1));
        QVERIFY(dm->vtCustomerImage.filtered());
        dm->RetrieveLocalThumbnails(strip);
        // empty, truncated and non-JPEG pictures add no thumbnail; equal positions both show
        QCOMPARE(stripNames(strip), s1Valid);
        QCOMPARE(strip.currentRow(), 0);
        QCOMPARE(strip.selectedName(), s1Valid.first());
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
        QCOMPARE(dm->PICTURE_DATA_SEL.value(QStringLiteral("PIC_CNT")).toInt(), 2);
    }

    void shootingWithoutPicturesGivesAnEmptyStrip()
    {
        ThumbnailStrip strip;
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
        QCOMPARE(dm->localImage(s1Valid[0]), jpegA);
        dm->CreateMemberLocalPicture(member);
        QCOMPARE(dm->localImage(s1Valid[0]), jpegB);
        // the filter stays on across the reload
        dm->RetrieveLocalThumbnails(strip);
        QCOMPARE(stripNames(strip), s1Valid);
        // an empty member id leaves the cache as it is
        dm->CreateMemberLocalPicture(QString());
        QCOMPARE(dm->vtCustomerImage.recordCount(), 6);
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
        dm->RetrieveLocalDrawings(layer, QStringLiteral("20000101000000000")); // no such picture
        QCOMPARE(layer.loads.size(), 2);
        dm->updateLocalDrawing(s1Valid[1], QByteArray("saved"));
        dm->RetrieveLocalDrawings(layer, s1Valid[1]);
        QCOMPARE(layer.loads.last(), QByteArray("saved"));
    }

    void serverCopyOfTheCurrentShooting()
    {
        ThumbnailStrip strip;
        dm->RetrieveMemberPicture(member);
        dm->RetrieveThumbnailList(strip);
        QCOMPARE(gsCheckID, s1);
        QCOMPARE(stripNames(strip), s1Valid);
    }

    void setCenterAlwaysOffersAll()
    {
        QComboBox box;
        dm->SetCenter(&box);
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.itemText(0), QStringLiteral("전체"));
        QCOMPARE(box.itemData(0).toInt(), 0);
        dm->connection().exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"), {QStringLiteral("본점")});
        dm->connection().exec(QStringLiteral("insert into REGISTED_CENTER (C_NAME) values (?)"), {QStringLiteral("강남점")});
        dm->refreshCenters();
        dm->SetCenter(&box);
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.itemText(2), QStringLiteral("강남점"));
        QCOMPARE(box.itemData(2).toInt(), dm->t_center.value(1, QStringLiteral("ID")).toInt());
        QCOMPARE(box.currentIndex(), 0);
    }

    void checkUpdateReadsTheNewestVersion()
    {
        gsUpdateFileName.clear();
        QCOMPARE(dm->CheckUpdate(), QString());
        dm->connection().exec(QStringLiteral("insert into VERSION_HISTORY (VERSIONS, FILENAME) values (?, ?)"),
                              {QStringLiteral("1.1.3.9"), QStringLiteral("old.exe")});
        dm->connection().exec(QStringLiteral("insert into VERSION_HISTORY (VERSIONS, FILENAME) values (?, ?)"),
                              {QStringLiteral("1.1.3.10"), QStringLiteral("new.exe")});
        QCOMPARE(dm->CheckUpdate(), QStringLiteral("1.1.3.10"));
        QCOMPARE(gsUpdateFileName, QStringLiteral("new.exe"));
    }
};

QTEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
