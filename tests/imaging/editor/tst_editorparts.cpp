// The editor's plain parts: the icon library file, the magnifier layer and the up/down arrows.
#include "imaging/editor/IconLibrary.h"
#include "imaging/editor/MagnifierLayer.h"
#include "imaging/editor/UpDown.h"

#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace kinetrix::imaging::editor;

// Each slot builds its part on its own, without the editor frame.
class TestEditorParts : public QObject
{
    Q_OBJECT

    static IconRecord record(const QString &id, const QString &name)
    {
        // The second field is always 1; the image bytes are built from the name, so each record's
        // bytes differ.
        return {id, 1, name, QByteArray("bytes of ") + name.toUtf8()};
    }

private slots:
    void iconLibraryRoundTripKeepsIdOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(IconLibrary::fileName());
        IconLibrary library;
        library.add(record(QStringLiteral("20261213101010002"), QStringLiteral("둘째.png")));
        // Added second but with the smaller id, and with a long name that the reload is expected
        // to cut to kMaxNameLength.
        library.add(record(QStringLiteral("20261213101010001"), QStringLiteral("첫째-아주-긴-파일-이름입니다.png")));
        QVERIFY(library.save(path));

        IconLibrary loaded;
        QCOMPARE(loaded.load(path), IconLibrary::LoadResult::Loaded);
        // Equality with the in-memory library means it already keeps records in id order, not in
        // the order they were added.
        QCOMPARE(loaded.records(), library.records());
        QCOMPARE(loaded.records().first().id, QStringLiteral("20261213101010001"));
        QCOMPARE(loaded.records().first().name.size(), IconLibrary::kMaxNameLength);
        QVERIFY(loaded.remove(QStringLiteral("20261213101010001")));
        // Removing the same id a second time reports false.
        QVERIFY(!loaded.remove(QStringLiteral("20261213101010001")));
        QCOMPARE(loaded.records().size(), 1);
        QVERIFY(loaded.find(QStringLiteral("20261213101010002")));
    }

    void missingFileIsAnEmptyLibrary()
    {
        QTemporaryDir dir;
        IconLibrary library;
        QCOMPARE(library.load(dir.filePath(IconLibrary::fileName())), IconLibrary::LoadResult::Missing);
        QVERIFY(library.records().isEmpty());
    }

    void damagedFilesAreRejected_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        IconLibrary good;
        good.add(record(QStringLiteral("20261213101010001"), QStringLiteral("a.png")));
        const QByteArray valid = good.toBytes();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("this is not an icon library");
        QTest::newRow("truncated") << valid.left(valid.size() - 3);
        QTest::newRow("trailing bytes") << valid + QByteArray("xx");
        QByteArray hugeCount = valid;
        hugeCount[6] = char(0x7f); // record count far beyond the bytes present
        QTest::newRow("hostile count") << hugeCount;
        QByteArray newer = valid;
        // Byte 5 is set to a version value the reader does not accept.
        newer[5] = char(9);
        QTest::newRow("unknown version") << newer;
        IconLibrary badId;
        badId.add(record(QStringLiteral("not-a-time"), QStringLiteral("a.png")));
        // The library saves this id but loading must refuse it.
        QTest::newRow("id not 17 digits") << badId.toBytes();
    }

    void damagedFilesAreRejected()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(IconLibrary::fileName());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        IconLibrary library;
        // A record present before the failed load has to survive it, so a damaged file never
        // empties the library in memory.
        library.add(record(QStringLiteral("20261213101010009"), QStringLiteral("kept.png")));
        QString error;
        QCOMPARE(library.load(path, &error), IconLibrary::LoadResult::Damaged);
        QVERIFY(!error.isEmpty());
        QCOMPARE(library.records().size(), 1); // unchanged
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes); // untouched
    }

    void magnifierSitsAtTheCentre_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("rect");
        // The layer is always 400x400: left = (4000-400)/2 = 1800, top = (3000-400)/2 = 1300.
        QTest::newRow("4000x3000") << QSize(4000, 3000) << QRect(1800, 1300, 400, 400);
        // Halves round down: (601-400)/2 = 100 and (401-400)/2 = 0.
        QTest::newRow("odd 601x401") << QSize(601, 401) << QRect(100, 0, 400, 400);
        // The position is not clamped to the picture: (100-400)/2 = -150 and (50-400)/2 = -175.
        QTest::newRow("smaller than the layer") << QSize(100, 50) << QRect(-150, -175, 400, 400);
    }

    void magnifierSitsAtTheCentre()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, rect);
        const MagnifierLayer layer = MagnifierLayer::centredOn(picture, 2);
        QCOMPARE(layer.rect(), rect);
        QCOMPARE(layer.rate(), 2);
    }

    void magnifierShowsTheAreaShrunkByItsRate()
    {
        MagnifierLayer layer = MagnifierLayer::centredOn(QSize(1000, 1000), 4);
        // At rate 4 the 400-pixel layer shows 400/4 = 100 source pixels about the centre
        // (500,500), so the source starts at 500-50 = 450.
        QCOMPARE(layer.sourceRect(), QRectF(450, 450, 100, 100));
        layer.setRate(1);
        QCOMPARE(layer.sourceRect(), QRectF(layer.rect()));

        // Magnified pixels: a 2x2 checker of 50-pixel squares at rate 2 becomes 100-pixel squares.
        QImage picture(1000, 1000, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 450; y < 500; ++y)
            for (int x = 450; x < 500; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 0));
        layer.setRate(2);
        QImage shown(400, 400, QImage::Format_RGB32);
        QPainter painter(&shown);
        // At rate 2 the source is (400,400,200,200) drawn into 400 target pixels, so the black
        // 450..499 square lands on 100..199: 150 is black, while 99 and 250 fall outside it.
        layer.paint(painter, picture, QRectF(0, 0, 400, 400));
        painter.end();
        QCOMPARE(shown.pixel(150, 150), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(250, 250), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(99, 99), qRgb(255, 255, 255));
    }

    void magnifierIsMovedAndResized()
    {
        MagnifierLayer layer = MagnifierLayer::centredOn(QSize(1000, 1000), 2);
        const QRect start = layer.rect();
        // With tolerance 4, a point inside gives Move, the point just past the bottom-right corner
        // gives Resize and a far point gives None.
        QCOMPARE(layer.gripAt(QPointF(500, 500), 4), MagnifierLayer::Grip::Move);
        QCOMPARE(layer.gripAt(QPointF(start.right() + 1, start.bottom() + 1), 4), MagnifierLayer::Grip::Resize);
        QCOMPARE(layer.gripAt(QPointF(10, 10), 4), MagnifierLayer::Grip::None);
        layer.drag(MagnifierLayer::Grip::Move, QPoint(-50, 20), start);
        QCOMPARE(layer.rect(), start.translated(-50, 20));
        // Resizing from the 400x400 start: width 400-500 would be negative and is held at
        // kMinSide, height 400+100 = 500.
        layer.drag(MagnifierLayer::Grip::Resize, QPoint(-500, 100), start);
        QCOMPARE(layer.rect().size(), QSize(MagnifierLayer::kMinSide, 500));
    }

    void upDownArrowsClickButTypingDoesNot()
    {
        QLineEdit edit(QStringLiteral("2"));
        UpDown arrows(&edit, 1, 10, 2);
        QSignalSpy clicks(&arrows, &UpDown::clicked);
        // A typed value moves the position without emitting clicked; only the arrow buttons below
        // emit it.
        edit.setText(QStringLiteral("7"));
        QCOMPARE(arrows.position(), 7);
        QCOMPARE(clicks.size(), 0);
        QTest::mouseClick(arrows.upButton(), Qt::LeftButton);
        QCOMPARE(arrows.position(), 8);
        QCOMPARE(edit.text(), QStringLiteral("8"));
        QCOMPARE(clicks.size(), 1);
        edit.setText(QStringLiteral("10"));
        QTest::mouseClick(arrows.upButton(), Qt::LeftButton);
        QCOMPARE(arrows.position(), 10); // stops at the maximum
        edit.setText(QStringLiteral("x"));
        // After unreadable text the down arrow gives 9, so the position kept its last value of 10
        // rather than reading the edit.
        QTest::mouseClick(arrows.downButton(), Qt::LeftButton);
        QCOMPARE(arrows.position(), 9);
    }
};

QTEST_MAIN(TestEditorParts)
#include "tst_editorparts.moc"
