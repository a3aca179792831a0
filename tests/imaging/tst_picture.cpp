#include "imaging/Measurements.h"
#include "imaging/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace kinetrix::imaging;

namespace {

QImage photo()
{
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    }
    return image;
}

// JFIF APP0 starts at byte 2; its units byte sits at offset 2 + 2 + 2 + 5 + 2 = 13.
constexpr int kJfifUnits = 13;

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    void dpiRoundTripThroughFiles_data();
    void dpiRoundTripThroughFiles();
    void writesQuality80();
    void headerWithoutResolutionIsAssumed300();
    void dotsPerCentimetre();
    void rulerReadsHeaderDpi();
    void notAJpeg();
    void headerParserIsBounded();
};

void TestPicture::dpiRoundTripThroughFiles_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("stored 300") << 300;
    QTest::newRow("72") << 72;
    QTest::newRow("96") << 96;
    QTest::newRow("600") << 600;
}

void TestPicture::dpiRoundTripThroughFiles()
{
    QFETCH(int, dpi);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("사진.jpg"));
    QVERIFY(writeJpegFile(path, photo(), dpi));
    const auto back = readJpegFile(path);
    QVERIFY(back.has_value());
    QCOMPARE(back->image.size(), QSize(320, 240));
    QCOMPARE(back->resolution.dpiX, double(dpi));
    QCOMPARE(back->resolution.dpiY, double(dpi));
    QVERIFY(!back->resolution.assumed);
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.read(2) == QByteArray("\xFF\xD8"));
}

void TestPicture::writesQuality80()
{
    // Same bytes as Qt's own JPEG writer at quality 80, and different from quality 95.
    const QImage image = photo();
    const QByteArray ours = encodeJpeg(image);
    const auto writeAt = [&](int quality) {
        QImage copy = image;
        copy.setDotsPerMeterX(11811);
        copy.setDotsPerMeterY(11811);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        writer.write(copy);
        return bytes;
    };
    QCOMPARE(ours, writeAt(80));
    QVERIFY(ours != writeAt(95));
}

void TestPicture::headerWithoutResolutionIsAssumed300()
{
    QByteArray jpeg = encodeJpeg(photo(), 72);
    QCOMPARE(jpeg.mid(6, 5), QByteArray("JFIF\0", 5));
    jpeg[kJfifUnits] = 0; // aspect ratio only: no resolution
    QVERIFY(!jpegHeaderResolution(jpeg).has_value());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("noresolution.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();
    const auto back = readJpegFile(path);
    QVERIFY(back.has_value());
    QCOMPARE(back->resolution.dpiX, 300.0);
    QCOMPARE(back->resolution.dpiY, 300.0);
    QVERIFY(back->resolution.assumed);
    MeasureSettings s;
    s.resolution = back->resolution;
    DrawObject ruler;
    ruler.kind = ObjectKind::Ruler;
    ruler.setStartEnd(QPoint(0, 0), QPoint(300, 0));
    QCOMPARE(MeasurementLabel(ruler, s), QStringLiteral("25.40 cm (300dpi 가정)"));
}

void TestPicture::dotsPerCentimetre()
{
    QByteArray jpeg = encodeJpeg(photo(), 300);
    jpeg[kJfifUnits] = 2;
    jpeg[kJfifUnits + 1] = 0;
    jpeg[kJfifUnits + 2] = 100; // 100 dots per cm
    jpeg[kJfifUnits + 3] = 0;
    jpeg[kJfifUnits + 4] = 50;
    const auto r = jpegHeaderResolution(jpeg);
    QVERIFY(r.has_value());
    QCOMPARE(r->dpiX, 254.0);
    QCOMPARE(r->dpiY, 127.0);
}

void TestPicture::rulerReadsHeaderDpi()
{
    const auto picture = decodeJpeg(encodeJpeg(photo(), 150));
    QVERIFY(picture.has_value());
    MeasureSettings s;
    s.resolution = picture->resolution;
    s.scale = 1;
    DrawObject ruler;
    ruler.kind = ObjectKind::Ruler;
    ruler.setStartEnd(QPoint(0, 0), QPoint(150, 0));
    QCOMPARE(MeasurementLabel(ruler, s), QStringLiteral("2.54 cm"));
}

void TestPicture::notAJpeg()
{
    QVERIFY(!decodeJpeg(QByteArray("not a picture")).has_value());
    QVERIFY(!decodeJpeg(QByteArray()).has_value());
    QVERIFY(!readJpegFile(QStringLiteral("/nonexistent/x.jpg")).has_value());
}

void TestPicture::headerParserIsBounded()
{
    const QByteArray jpeg = encodeJpeg(photo());
    for (qsizetype n = 0; n < 40; ++n)
        jpegHeaderResolution(QByteArrayView(jpeg).first(n)); // must not read past the end
    QVERIFY(!jpegHeaderResolution(QByteArray::fromHex("ffd8ffe00002")).has_value());
    QVERIFY(!jpegHeaderResolution(QByteArray::fromHex("ffd8ffe0ffff4a464946")).has_value());
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
