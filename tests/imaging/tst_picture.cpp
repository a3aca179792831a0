/*
 * Checks how pictures are read from disk and memory. JPEGs are encoded and written with a
 * resolution and read back with the resolution taken from the JFIF header, then from EXIF, and
 * otherwise from a 300 dpi fallback marked as assumed; that resolution feeds the ruler's
 * centimetre labels. The helpers at the top build the inputs: a small gradient photo, files in a
 * temporary directory, and JPEG bytes whose segments are patched, removed or added through the
 * JpegSegments helpers. Other tests cut or overwrite header bytes to show the parsers stay within
 * bounds, map unreadable files to a PictureError and its message, open a 48 MP photo under the
 * raised allocation limit, and turn an EXIF-rotated JPEG upright.
 */
#include "JpegSegments.h"

#include "imaging/JpegHeader.h"
#include "imaging/Measurements.h"
#include "imaging/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace kinetrix::imaging;
using namespace kinetrix::imaging::test;

namespace {

// A 320 × 240 gradient in which red follows x, green follows y and blue follows x + y, so any
// pixel's expected colour is known from its position after decoding or turning.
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

// Any write failure aborts the whole run through qFatal, since every caller needs the file on
// disk.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Offsets inside exifPayload(): "Exif\0\0" (6), TIFF header (8: order, 42, IFD0 offset),
// entry count (2), the Make entry (12), then the XResolution entry.
constexpr int kIfd0Offset = 6 + 4;
// The XResolution entry's value field sits 8 bytes into the entry and holds the offset to its
// rational; overwriting it points the reader outside the segment.
constexpr int kXResolutionValueOffset = 6 + 8 + 2 + 12 + 8;

// Takes the bytes by value and returns the patched copy, with the value written little-endian.
QByteArray patched32(QByteArray bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// Drops the JFIF APP0 segment and adds the EXIF segment, so EXIF is the only source of resolution.
QByteArray exifOnly(const ExifFields &f, const QByteArray &jfifJpeg)
{
    return withSegment(withoutJfif(jfifJpeg), exifSegment(f));
}

// A JPEG claiming w x h in its frame header (the scan stays that of the small picture).
QByteArray claimingSize(QByteArray jpeg, int w, int h)
{
    // The first baseline frame header, FF C0. After its 2-byte marker, 2-byte length and 1-byte
    // precision, the height sits at +5 and the width at +7, each as a 16-bit big-endian value.
    const qsizetype sof = jpeg.indexOf(QByteArrayView("\xFF\xC0", 2));
    qToBigEndian(quint16(h), jpeg.data() + sof + 5);
    qToBigEndian(quint16(w), jpeg.data() + sof + 7);
    return jpeg;
}

// An EXIF block holding only the orientation tag (big-endian TIFF).
QByteArray orientationSegment(quint16 orientation)
{
    QByteArray payload("Exif\0\0MM\0\x2A\0\0\0\x08", 14);
    payload += QByteArray("\0\x01\x01\x12\0\x03\0\0\0\x01", 10);
    payload += char(orientation >> 8);
    payload += char(orientation & 0xFF);
    payload += QByteArray(6, '\0'); // value padding, then no next IFD
    // Wrapped as an APP1 segment, the marker that EXIF uses.
    return segment(0xE1, payload);
}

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
    void resolutionFromRealFiles_data();
    void resolutionFromRealFiles();
    void exifReaderIsBounded();
    void unreadablePicturesSayWhy_data();
    void unreadablePicturesSayWhy();
    void largePhotoOpens();
    void allocationLimitIsRaisedNeverLowered();
    void anyFormatOpensUpright();
    void unreadableFilesOfAnyFormatSayWhyInKorean_data();
    void unreadableFilesOfAnyFormatSayWhyInKorean();
};

// Stored densities are whole dots per inch, so they must come back exactly.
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
    // A non-ASCII file name checks that both writing and reading handle such a path.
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
    // The file must begin with the JPEG start-of-image marker.
    QVERIFY(raw.read(2) == QByteArray("\xFF\xD8"));
}

void TestPicture::writesQuality80()
{
    // Same bytes as Qt's own JPEG writer at quality 80, and different from quality 95.
    const QImage image = photo();
    const QByteArray ours = encodeJpeg(image);
    const auto writeAt = [&](int quality) {
        QImage copy = image;
        // 11811 dots per metre is 300 dpi, since 11811 × 0.0254 = 299.99.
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
    // Quality 95 must give different bytes, which shows the equality above depends on the quality.
    QVERIFY(ours != writeAt(95));
}

void TestPicture::headerWithoutResolutionIsAssumed300()
{
    QByteArray jpeg = encodeJpeg(photo(), 72);
    // The JFIF identifier at byte 6, after SOI, the APP0 marker and its length, confirms that APP0
    // comes first, so kJfifUnits points at its units byte.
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
    // Falls back to 300 dpi flagged as assumed; the ruler below, 300 px at the default scale 10,
    // shows 25.40 cm with the assumed suffix.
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
    // Units 2 means dots per centimetre. The X and Y densities follow as 16-bit big-endian values,
    // 100 and 50, which become 254 and 127 dpi after × 2.54.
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
    // decodeJpeg works on bytes in memory; 150 px at 150 dpi is one inch, 2.54 cm at scale 1.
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
    // Garbage, empty bytes and a missing file all give no value.
    QVERIFY(!decodeJpeg(QByteArray("not a picture")).has_value());
    QVERIFY(!decodeJpeg(QByteArray()).has_value());
    QVERIFY(!readJpegFile(QStringLiteral("/nonexistent/x.jpg")).has_value());
}

void TestPicture::headerParserIsBounded()
{
    const QByteArray jpeg = encodeJpeg(photo());
    // The first 40 bytes cover SOI and the JFIF APP0. Each cut is parsed only so that an over-read
    // would show in the sanitizer build; no result is checked.
    for (qsizetype n = 0; n < 40; ++n)
        jpegHeaderResolution(QByteArrayView(jpeg).first(n)); // must not read past the end
    // Segment lengths that leave no room for a payload, or that claim far more bytes than exist,
    // must give no resolution.
    QVERIFY(!jpegHeaderResolution(QByteArray::fromHex("ffd8ffe00002")).has_value());
    QVERIFY(!jpegHeaderResolution(QByteArray::fromHex("ffd8ffe0ffff4a464946")).has_value());
}

void TestPicture::resolutionFromRealFiles_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<double>("dpiX");
    QTest::addColumn<double>("dpiY");
    QTest::addColumn<bool>("assumed");
    const QByteArray jfif150 = encodeJpeg(photo(), 150);
    QByteArray aspectOnly = jfif150;
    aspectOnly[kJfifUnits] = 0;
    // A 350 dpi payload in inches, patched below to make the corrupt variants.
    const QByteArray exif350 = exifPayload({Rational{350, 1}, Rational{350, 1}, 2});

    QTest::newRow("JFIF only") << jfif150 << 150.0 << 150.0 << false;
    QTest::newRow("EXIF only, inches") << exifOnly({Rational{350, 1}, Rational{350, 1}, 2}, jfif150) << 350.0 << 350.0 << false;
    // A missing unit counts as inches, and X and Y may differ.
    QTest::newRow("EXIF only, no unit means inches") << exifOnly({Rational{72, 1}, Rational{96, 1}, {}}, jfif150) << 72.0 << 96.0 << false;
    // 118.11 dots per cm × 2.54 = 299.9994 dpi.
    QTest::newRow("EXIF only, centimetres") << exifOnly({Rational{11811, 100}, Rational{11811, 100}, 3}, jfif150)
                                            << 118.11 * 2.54 << 118.11 * 2.54 << false;
    // The rational 400/2 is read as 200.
    QTest::newRow("EXIF only, big-endian") << exifOnly({Rational{200, 1}, Rational{400, 2}, 2, true}, jfif150) << 200.0 << 200.0 << false;
    // When both segments carry a usable resolution, the JFIF one is used.
    QTest::newRow("both: JFIF wins") << withSegment(jfif150, exifSegment({Rational{600, 1}, Rational{600, 1}, 2})) << 150.0 << 150.0 << false;
    // JFIF with units 0 carries no resolution, so EXIF supplies it.
    QTest::newRow("JFIF aspect ratio only, EXIF") << withSegment(aspectOnly, exifSegment({Rational{240, 1}, Rational{240, 1}, 2})) << 240.0 << 240.0 << false;
    // With no resolution anywhere, 300 dpi is assumed while the picture still decodes at 320 ×
    // 240.
    QTest::newRow("neither") << withoutJfif(jfif150) << 300.0 << 300.0 << true;
    // EXIF unit 1 has no absolute unit, so its 72 is not used.
    QTest::newRow("EXIF unit none") << exifOnly({Rational{72, 1}, Rational{72, 1}, 1}, jfif150) << 300.0 << 300.0 << true;
    QTest::newRow("corrupt EXIF: zero denominator") << exifOnly({Rational{300, 0}, Rational{300, 0}, 2}, jfif150) << 300.0 << 300.0 << true;
    QTest::newRow("corrupt EXIF: zero resolution") << exifOnly({Rational{0, 1}, Rational{0, 1}, 2}, jfif150) << 300.0 << 300.0 << true;
    // In every corrupt row the image stays readable; only the resolution falls back to the assumed
    // 300.
    QTest::newRow("corrupt EXIF: value outside the segment")
        << withSegment(withoutJfif(jfif150), segment(0xE1, patched32(exif350, kXResolutionValueOffset, 0xF0F0F0F0)))
        << 300.0 << 300.0 << true;
    QTest::newRow("corrupt EXIF: directory outside the segment")
        << withSegment(withoutJfif(jfif150), segment(0xE1, patched32(exif350, kIfd0Offset, 0x7FFFFFFF)))
        << 300.0 << 300.0 << true;
    QTest::newRow("corrupt EXIF: cut short") << withSegment(withoutJfif(jfif150), segment(0xE1, exif350.left(30)))
                                             << 300.0 << 300.0 << true;
    QTest::newRow("corrupt EXIF: not TIFF") << withSegment(withoutJfif(jfif150), segment(0xE1, QByteArray("Exif\0\0XX*\0zzzz", 14)))
                                            << 300.0 << 300.0 << true;
}

void TestPicture::resolutionFromRealFiles()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(double, dpiX);
    QFETCH(double, dpiY);
    QFETCH(bool, assumed);
    QTemporaryDir dir;
    const auto back = readJpegFile(writeFile(dir, QStringLiteral("photo.jpg"), jpeg));
    QVERIFY(back.has_value());
    QCOMPARE(back->image.size(), QSize(320, 240));
    QCOMPARE(back->resolution.dpiX, dpiX);
    QCOMPARE(back->resolution.dpiY, dpiY);
    QCOMPARE(back->resolution.assumed, assumed);

    // The ruler measures with it: one inch of pixels across is 2.54 cm at scale 1.
    MeasureSettings s;
    s.resolution = back->resolution;
    s.scale = 1;
    DrawObject ruler;
    ruler.kind = ObjectKind::Ruler;
    // One inch of pixels, rounded to whole pixels. The centimetre row's 299.9994 dpi gives a 300
    // px ruler, and 300 / 299.9994 × 2.54 ≈ 2.540005 still prints as 2.54.
    ruler.setStartEnd(QPoint(0, 0), QPoint(int(std::lround(dpiX)), 0));
    // FormatRulerLength adds the assumed suffix from the flag, just as MeasurementLabel must.
    QCOMPARE(MeasurementLabel(ruler, s), FormatRulerLength(2.54, assumed));
}

void TestPicture::exifReaderIsBounded()
{
    // Every cut and every byte overwritten: nothing is read past the bytes (the fuzz target
    // and the sanitizer build check the same more widely); what comes back is plausible.
    const QByteArray payload = exifPayload({Rational{350, 1}, Rational{350, 1}, 3, true});
    const QByteArray jpeg = exifOnly({Rational{350, 1}, Rational{350, 1}, 3}, encodeJpeg(photo()));
    const qsizetype headerEnd = readJpegHeader(jpeg).scanStart;
    // The header ends after the EXIF segment, so the cuts up to scanStart also land inside the
    // EXIF bytes.
    QVERIFY(headerEnd > payload.size());
    for (qsizetype n = 0; n <= headerEnd; ++n) {
        const auto r = readJpegHeader(QByteArrayView(jpeg).first(n)).resolution();
        QVERIFY(!r || isPlausible(*r));
    }
    for (qsizetype n = 0; n <= payload.size(); ++n) {
        const auto r = exifResolution(QByteArrayView(payload).first(n));
        QVERIFY(!r || isPlausible(*r));
    }
    // From offset 6, past the Exif identifier, each byte is set in turn to 0x00, 0xFF and 0x80,
    // and every result must be absent or plausible.
    for (qsizetype at = 6; at < payload.size(); ++at) {
        for (char value : {'\x00', '\xFF', '\x80'}) {
            QByteArray mutated = payload;
            mutated[at] = value;
            const auto r = exifResolution(mutated);
            QVERIFY(!r || isPlausible(*r));
        }
    }
}

void TestPicture::unreadablePicturesSayWhy_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("says");
    const QByteArray good = encodeJpeg(photo());
    // QByteArray("") is empty but not null, so a 0-byte file is written; the null row below writes
    // no file.
    QTest::newRow("0-byte file") << QByteArray("") << int(PictureError::Empty) << QStringLiteral("그림이 비어 있습니다 (0 바이트).");
    QTest::newRow("not a picture") << QByteArray("GIF89a, not a JPEG") << int(PictureError::Damaged)
                                   << QStringLiteral("그림을 읽을 수 없습니다. 손상되었거나 JPEG 그림이 아닙니다.");
    QTest::newRow("cut off in the middle") << good.left(good.size() / 2) << int(PictureError::Damaged) << QStringLiteral("손상되었거나");
    // Cut at the start of the scan data, the header parses but there is no image to decode.
    QTest::newRow("header without a scan") << good.left(readJpegHeader(good).scanStart) << int(PictureError::Damaged)
                                           << QStringLiteral("손상되었거나");
    QTest::newRow("header garbage") << QByteArray::fromHex("ffd8ffe0ffff4a464946") << int(PictureError::Damaged)
                                    << QStringLiteral("손상되었거나");
    // The frame header claims 30000 × 30000 = 900 MP while the scan stays 320 × 240, so TooLarge
    // comes from the claimed size alone.
    QTest::newRow("30000 x 30000") << claimingSize(good, 30000, 30000) << int(PictureError::TooLarge)
                                   << QStringLiteral("그림이 너무 커서 열 수 없습니다 (최대 134 메가픽셀).");
    QTest::newRow("no such file") << QByteArray() << int(PictureError::CannotOpen) << QStringLiteral("그림 파일을 열 수 없습니다.");
}

void TestPicture::unreadablePicturesSayWhy()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString path = bytes.isNull() ? dir.filePath(QStringLiteral("없는사진.jpg"))
                                        : writeFile(dir, QStringLiteral("사진.jpg"), bytes);
    PictureError why = PictureError::None;
    QVERIFY(!readJpegFile(path, &why).has_value());
    QCOMPARE(int(why), error);
    const QString message = pictureErrorMessage(why, path);
    QVERIFY2(message.contains(says), qPrintable(message));
    // The message ends with CRLF and then the path.
    QVERIFY(message.endsWith(QStringLiteral("\r\n") + path));
    // Decoding the same bytes from memory must give the same error as reading the file.
    if (!bytes.isNull()) {
        PictureError fromBytes = PictureError::None;
        QVERIFY(!decodeJpeg(bytes, &fromBytes).has_value());
        QCOMPARE(int(fromBytes), error);
    }
}

void TestPicture::largePhotoOpens()
{
    // A 48 MP photo is 183 MB in 32-bit pixels, over Qt's default limit of 128 MB.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("48mp.jpg"));
    {
        // 8000 × 6000 is 48 MP. The block scope frees this source image and its painter before the
        // read.
        QImage photo(8000, 6000, QImage::Format_RGB888);
        photo.fill(QColor(190, 170, 150));
        QPainter painter(&photo);
        painter.fillRect(QRect(1000, 500, 6000, 5000), QColor(40, 60, 120));
        painter.end();
        QVERIFY(writeJpegFile(path, photo, 300));
    }
    PictureError why = PictureError::None;
    const auto back = readJpegFile(path, &why);
    QVERIFY2(back.has_value(), qPrintable(pictureErrorMessage(why, path)));
    QCOMPARE(back->image.size(), QSize(8000, 6000));
    QCOMPARE(back->resolution, (Resolution{300, 300, false}));
    // The centre (4000, 3000) lies inside the filled rectangle (x 1000 to 7000, y 500 to 5500)
    // with blue 120, and the bound of 100 leaves room for JPEG loss.
    QCOMPARE(QColor(back->image.pixel(4000, 3000)).blue() > 100, true);
}

void TestPicture::allocationLimitIsRaisedNeverLowered()
{
    // This test links the picture code only: the limit came with the application object.
    QCOMPARE(QImageReader::allocationLimit(), kPictureAllocationLimitMb);
    // Shift binds tighter than >=, so the limit in MB × 2^20 bytes must hold 100 MP × 4 bytes =
    // 400,000,000.
    QVERIFY(qint64(kPictureAllocationLimitMb) << 20 >= qint64(100'000'000) * 4); // 100 MP of 32-bit pixels
    // allowLargePictures raises a lower limit (128) to kPictureAllocationLimitMb, leaves a higher
    // one (2048) alone, and leaves 0, which Qt reads as no limit, at 0.
    for (const auto &[before, after] : {std::pair{128, kPictureAllocationLimitMb}, std::pair{2048, 2048}, std::pair{0, 0}}) {
        QImageReader::setAllocationLimit(before);
        allowLargePictures();
        QCOMPARE(QImageReader::allocationLimit(), after);
    }
    // Restores the raised limit for the tests that follow.
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
}

void TestPicture::anyFormatOpensUpright()
{
    QTemporaryDir dir;
    const QImage original = photo();
    const QString png = dir.filePath(QStringLiteral("사진.png"));
    QVERIFY(original.save(png));
    // readImageFile takes any format Qt reads; a PNG carries no resolution here, so it comes back
    // assumed.
    const auto fromPng = readImageFile(png);
    QVERIFY(fromPng.has_value());
    QCOMPARE(fromPng->image.size(), original.size());
    // PNG is lossless, so the pixels must match exactly.
    QCOMPARE(fromPng->image.pixel(10, 20), original.pixel(10, 20));
    QVERIFY(fromPng->resolution.assumed);

    // Orientation 6: the camera was turned a quarter clockwise, so the picture is shown turned.
    const QByteArray turned = withSegment(encodeJpeg(original, 200), orientationSegment(6));
    const auto fromJpeg = readImageFile(writeFile(dir, QStringLiteral("turned.jpg"), turned));
    QVERIFY(fromJpeg.has_value());
    // Orientation 6 swaps width and height, so 320 × 240 comes back as 240 × 320.
    QCOMPARE(fromJpeg->image.size(), original.size().transposed());
    QCOMPARE(fromJpeg->resolution.dpiX, 200.0); // the header's resolution survives the turn
    // The top-left corner of the stored picture ends at the top right.
    const QColor corner = fromJpeg->image.pixelColor(original.height() - 3, 2);
    QVERIFY2(qAbs(corner.red() - 2) < 12 && qAbs(corner.green() - 2) < 12, qPrintable(corner.name()));
}

void TestPicture::unreadableFilesOfAnyFormatSayWhyInKorean_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("says");
    QTest::newRow("garbage png") << QStringLiteral("a.png") << QByteArray("\x89PNG garbage") << int(PictureError::Unreadable)
                                 << QStringLiteral("그림을 읽을 수 없습니다. 손상되었거나 지원하지 않는 형식입니다.");
    QTest::newRow("text as bmp") << QStringLiteral("b.bmp") << QByteArray("hello") << int(PictureError::Unreadable)
                                 << QStringLiteral("지원하지 않는 형식");
    QTest::newRow("empty png") << QStringLiteral("c.png") << QByteArray("") << int(PictureError::Empty)
                               << QStringLiteral("그림이 비어 있습니다");
    // A JPEG cut to 400 bytes is Damaged, while the non-JPEG files above are Unreadable.
    QTest::newRow("damaged jpeg") << QStringLiteral("d.jpg") << encodeJpeg(photo()).left(400) << int(PictureError::Damaged)
                                  << QStringLiteral("손상되었거나");
    QTest::newRow("missing") << QStringLiteral("없음.png") << QByteArray() << int(PictureError::CannotOpen)
                             << QStringLiteral("그림 파일을 열 수 없습니다.");
}

void TestPicture::unreadableFilesOfAnyFormatSayWhyInKorean()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString path = bytes.isNull() ? dir.filePath(name) : writeFile(dir, name, bytes);
    PictureError why = PictureError::None;
    QVERIFY(!readImageFile(path, &why).has_value());
    QCOMPARE(int(why), error);
    // The one-argument pictureErrorMessage, with no path appended.
    QVERIFY(pictureErrorMessage(why).contains(says));
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
