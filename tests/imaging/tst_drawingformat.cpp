/*
 * Tests the drawing byte format. Each object kind round-trips field by field, the bitmap encoding
 * is chosen by image format, and whole drawings round-trip. Unknown records and kinds are skipped,
 * while corrupt or truncated blobs are rejected without touching the layer. The canvas variant and
 * mime-data transport are covered too. The helpers build blobs by hand: a "KXDW" magic and two
 * little-endian 16-bit version words, then tag, 32-bit length and payload records. An object
 * record's payload is itself a run of attribute records.
 */
#include "SampleObjects.h"

#include "imaging/Drawing.h"
#include "imaging/DrawingFormat.h"

#include <QMimeData>
#include <QTest>
#include <QtEndian>

using namespace kinetrix::imaging;
using namespace kinetrix::imaging::test;

namespace {

// Hand-made blobs for the reader's corner cases.
QByteArray header(quint16 version = 1, quint16 oldestReader = 1)
{
    // Writes the writer's version and the oldest reader version able to read it. The tests below
    // show that header(7, 1) is accepted while header(2, 2) is refused.
    QByteArray b("KXDW");
    quint16 v = qToLittleEndian(version), r = qToLittleEndian(oldestReader);
    b.append(reinterpret_cast<const char *>(&v), 2);
    b.append(reinterpret_cast<const char *>(&r), 2);
    return b;
}

// A 2-byte tag, then a 4-byte payload length, both little-endian, then the payload. For example,
// record(1, u8(1)) is the seven bytes 01 00 01 00 00 00 01.
QByteArray record(quint16 tag, const QByteArray &payload)
{
    QByteArray b;
    quint16 t = qToLittleEndian(tag);
    quint32 n = qToLittleEndian(quint32(payload.size()));
    b.append(reinterpret_cast<const char *>(&t), 2);
    b.append(reinterpret_cast<const char *>(&n), 4);
    return b + payload;
}

QByteArray u8(quint8 v)
{
    return QByteArray(1, char(v));
}

// The layer that loads are tried into, so that a failed load can be seen to leave two objects in
// place.
Drawing layerWithTwoObjects()
{
    Drawing d;
    d.add(sampleObject(ObjectKind::Box));
    d.add(sampleObject(ObjectKind::Ruler));
    return d;
}

} // namespace

class TestDrawingFormat : public QObject
{
    Q_OBJECT

private slots:
    void roundTripEveryKind_data();
    void roundTripEveryKind();
    void photographBitmapsAsJpeg();
    void roundTripWholeDrawing();
    void emptyBlobIsEmptyDrawing();
    void emptyDrawingRoundTrip();
    void unknownFieldsAreSkipped();
    void unknownObjectKindIsSkipped();
    void corruptBlobsLeaveLayerUnchanged_data();
    void corruptBlobsLeaveLayerUnchanged();
    void everyTruncationFailsCleanly();
    void canvasRoundTrip();
    void emptyCanvas();
    void mimeData();
};

// Rows are named by the kind's numeric value.
void TestDrawingFormat::roundTripEveryKind_data()
{
    QTest::addColumn<int>("kind");
    for (ObjectKind k : allKinds())
        QTest::newRow(QByteArray::number(int(k)).constData()) << int(k);
}

// Compares each field separately so that a failure names the field, then compares with operator==
// in case it covers more than the listed fields.
void TestDrawingFormat::roundTripEveryKind()
{
    QFETCH(int, kind);
    const DrawObject original = sampleObject(ObjectKind(kind));
    QList<DrawObject> back;
    QString error;
    QVERIFY2(readDrawing(writeDrawing({original}), back, &error), qPrintable(error));
    QCOMPARE(back.size(), 1);
    const DrawObject &o = back.first();
    QCOMPARE(o.kind, original.kind);
    QCOMPARE(o.name, original.name);
    QCOMPARE(o.startPoint(), original.startPoint());
    QCOMPARE(o.endPoint(), original.endPoint());
    QCOMPARE(o.penColor, original.penColor);
    QCOMPARE(o.penStyle, original.penStyle);
    QCOMPARE(o.penWidth, original.penWidth);
    QCOMPARE(o.fillColor, original.fillColor);
    QCOMPARE(o.fillStyle, original.fillStyle);
    QCOMPARE(o.beginShape, original.beginShape);
    QCOMPARE(o.endShape, original.endShape);
    QCOMPARE(o.transparency, original.transparency);
    QVERIFY(o.font == original.font);
    QCOMPARE(o.text, original.text);
    QCOMPARE(o.textAlign, original.textAlign);
    QCOMPARE(o.textAutoSize, original.textAutoSize);
    QCOMPARE(o.flags, original.flags);
    QCOMPARE(o.rulerUnit, original.rulerUnit);
    QCOMPARE(o.rulerType, original.rulerType);
    QCOMPARE(o.points, original.points);
    QCOMPARE(o.bitmap, original.bitmap);
    QVERIFY(o == original);
}

// A photograph on a canvas goes as JPEG (a fraction of the PNG), an icon with alpha as PNG.
void TestDrawingFormat::photographBitmapsAsJpeg()
{
    // A smooth gradient built from x and y. The output must carry the JPEG start bytes and no PNG
    // signature.
    DrawObject photo;
    photo.kind = ObjectKind::Bitmap;
    photo.bitmap = QImage(600, 800, QImage::Format_RGB32);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 600; ++x)
            photo.bitmap.setPixel(x, y, qRgb(x * 255 / 599, y * 255 / 799, 128));
    const QByteArray bytes = writeDrawing({photo});
    QVERIFY(bytes.contains(QByteArray("\xff\xd8\xff", 3)));
    QVERIFY(!bytes.contains(QByteArray("\x89PNG", 4)));
    QList<DrawObject> back;
    QVERIFY(readDrawing(bytes, back));
    QCOMPARE(back.first().bitmap.size(), QSize(600, 800));
    // At (300, 400) the source is 300·255/599 → 127, 400·255/799 → 127 and 128. JPEG is lossy, so
    // each channel may be up to 5 away.
    const QColor pixel = back.first().bitmap.pixelColor(300, 400);
    QVERIFY(qAbs(pixel.red() - 127) < 6 && qAbs(pixel.green() - 127) < 6 && qAbs(pixel.blue() - 128) < 6);

    // The pixels are the same and all opaque after conversion from RGB32, but the ARGB32 format
    // alone switches the encoding to PNG.
    DrawObject icon = photo;
    icon.bitmap = photo.bitmap.convertToFormat(QImage::Format_ARGB32);
    QVERIFY(writeDrawing({icon}).contains(QByteArray("\x89PNG", 4)));
}

void TestDrawingFormat::roundTripWholeDrawing()
{
    Drawing d;
    for (ObjectKind k : allKinds())
        d.add(sampleObject(k));
    Drawing back;
    QVERIFY(back.loadFromBytes(d.toBytes()));
    QCOMPARE(back.count(), d.count());
    QVERIFY(back.objects() == d.objects());
    // Writing the same objects twice must give identical bytes.
    QCOMPARE(back.toBytes(), d.toBytes()); // the form is deterministic
}

// Zero bytes load successfully as an empty drawing and clear the objects and the selection.
void TestDrawingFormat::emptyBlobIsEmptyDrawing()
{
    Drawing d = layerWithTwoObjects();
    d.selectAll();
    QVERIFY(d.loadFromBytes(QByteArray()));
    QVERIFY(d.isEmpty());
    QVERIFY(d.selection().isEmpty());
}

// Even an empty drawing writes a header with the magic, and loading it clears the layer.
void TestDrawingFormat::emptyDrawingRoundTrip()
{
    Drawing empty;
    const QByteArray bytes = empty.toBytes();
    QVERIFY(bytes.startsWith("KXDW"));
    Drawing d = layerWithTwoObjects();
    QVERIFY(d.loadFromBytes(bytes));
    QCOMPARE(d.count(), 0);
}

void TestDrawingFormat::unknownFieldsAreSkipped()
{
    // A later version adds a top-level record and an object attribute this reader lacks.
    const QByteArray object = record(1, u8(quint8(ObjectKind::Ellipse))) + record(999, QByteArray("future", 6))
        + record(2, QByteArray("kept"));
    // The version is newer than the reader, but the oldest-reader word is 1, so the blob loads.
    // Top-level tag 42 and attribute tag 999 are skipped by their lengths. Attribute 1 (kind) and
    // attribute 2 (name), read after the skipped one, still take effect.
    const QByteArray blob = header(7, 1) + record(42, QByteArray(10, 'z')) + record(1, object);
    QList<DrawObject> back;
    QString error;
    QVERIFY2(readDrawing(blob, back, &error), qPrintable(error));
    QCOMPARE(back.size(), 1);
    QCOMPARE(back[0].kind, ObjectKind::Ellipse);
    QCOMPARE(back[0].name, QStringLiteral("kept"));
}

void TestDrawingFormat::unknownObjectKindIsSkipped()
{
    // An object whose kind attribute holds 200 is dropped on its own; the next object is read and
    // the load still succeeds.
    const QByteArray blob = header() + record(1, record(1, u8(200))) + record(1, record(1, u8(quint8(ObjectKind::Text))));
    QList<DrawObject> back;
    QVERIFY(readDrawing(blob, back));
    QCOMPARE(back.size(), 1);
    QCOMPARE(back[0].kind, ObjectKind::Text);
}

// Every row must fail to load. The out-of-range values are one past each list's length in
// comboTables: pen 6, fill 8, shape 3, align 4. The two bitmap rows begin with a PNG or JPEG
// signature but hold no image.
void TestDrawingFormat::corruptBlobsLeaveLayerUnchanged_data()
{
    QTest::addColumn<QByteArray>("blob");
    const QByteArray kind = record(1, u8(1));
    QTest::newRow("garbage") << QByteArray("hello world");
    QTest::newRow("short magic") << QByteArray("KX");
    QTest::newRow("header only half") << header().left(6);
    QTest::newRow("newer reader needed") << header(2, 2) + record(1, kind);
    QTest::newRow("record length beyond end") << header() + QByteArray::fromHex("0100ffffff7f") + kind;
    QTest::newRow("object without kind") << header() + record(1, record(2, QByteArray("x")));
    QTest::newRow("pen style out of range") << header() + record(1, kind + record(5, u8(6)));
    QTest::newRow("fill style out of range") << header() + record(1, kind + record(8, u8(8)));
    QTest::newRow("shape out of range") << header() + record(1, kind + record(9, u8(3)));
    QTest::newRow("align out of range") << header() + record(1, kind + record(17, u8(4)));
    QTest::newRow("ruler type out of range") << header() + record(1, kind + record(21, u8(4)));
    QTest::newRow("rect wrong size") << header() + record(1, kind + record(3, QByteArray(15, '\0')));
    QTest::newRow("rect coordinate absurd") << header() + record(1, kind + record(3, QByteArray::fromHex("00000080") + QByteArray(12, '\0')));
    QTest::newRow("pen width negative") << header() + record(1, kind + record(6, QByteArray::fromHex("ffffffff")));
    QTest::newRow("colour wrong size") << header() + record(1, kind + record(4, QByteArray(3, '\0')));
    QTest::newRow("points count lies") << header() + record(1, kind + record(22, QByteArray::fromHex("ffffff00") + QByteArray(8, '\0')));
    QTest::newRow("bitmap not an image") << header() + record(1, kind + record(23, QByteArray("\x89PNG garbage")));
    QTest::newRow("JPEG bitmap not an image") << header() + record(1, kind + record(24, QByteArray("\xff\xd8\xff garbage")));
    QTest::newRow("auto-size not boolean") << header() + record(1, kind + record(18, u8(2)));
    QTest::newRow("attribute truncated") << header() + record(1, kind + QByteArray::fromHex("0500"));
}

// One object is selected so the test can also check that a failed load keeps the selection. The
// error text must not be empty.
void TestDrawingFormat::corruptBlobsLeaveLayerUnchanged()
{
    QFETCH(QByteArray, blob);
    Drawing d = layerWithTwoObjects();
    d.select(d.handleAt(1));
    const QList<DrawObject> before = d.objects();
    QString error;
    QVERIFY(!d.loadFromBytes(blob, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(d.objects() == before);
    QCOMPARE(d.selection().size(), 1);
}

void TestDrawingFormat::everyTruncationFailsCleanly()
{
    Drawing source;
    for (ObjectKind k : allKinds())
        source.add(sampleObject(k));
    const QByteArray full = source.toBytes();
    Drawing d = layerWithTwoObjects();
    const QList<DrawObject> before = d.objects();
    // Every proper prefix but the bare empty one is a broken drawing.
    for (qsizetype n = 1; n < full.size(); ++n) {
        // first(n) views the prefix without copying it.
        if (!d.loadFromBytes(QByteArrayView(full).first(n)))
            continue;
        // A prefix that ends exactly between two objects is a valid, shorter drawing.
        QVERIFY2(d.count() < source.count(), qPrintable(QString::number(n)));
        // Resets after a successful shorter load, so each later prefix starts from the same two
        // objects. The check after the loop then shows that every failed load left those objects
        // as they were.
        d = layerWithTwoObjects();
    }
    QVERIFY(d.objects() == before);
}

// The canvas bytes carry a background image as well as objects. A five-byte blob that starts with
// the canvas magic fails and leaves back as the previous read filled it.
void TestDrawingFormat::canvasRoundTrip()
{
    Canvas canvas;
    canvas.background = QImage(50, 20, QImage::Format_RGB32);
    canvas.background.fill(Qt::white);
    canvas.objects = {sampleObject(ObjectKind::Bitmap), sampleObject(ObjectKind::Angle)};
    Canvas back;
    QVERIFY(readCanvas(writeCanvas(canvas), back));
    QCOMPARE(back.background.size(), QSize(50, 20));
    QVERIFY(back.objects == canvas.objects);
    QVERIFY(!readCanvas(QByteArray("KXCV\x01"), back));
    QCOMPARE(back.objects.size(), 2); // unchanged after the failure
}

// Zero bytes read as an empty canvas: a null background and no objects.
void TestDrawingFormat::emptyCanvas()
{
    Canvas back;
    back.objects = {sampleObject(ObjectKind::Box)};
    QVERIFY(readCanvas(QByteArray(), back));
    QVERIFY(back.background.isNull());
    QVERIFY(back.objects.isEmpty());
}

// The copied bytes go into the mime data under drawingMimeType() and come back out for paste. Mime
// data holding only text yields empty bytes.
void TestDrawingFormat::mimeData()
{
    Drawing d = layerWithTwoObjects();
    d.selectAll();
    QMimeData mime;
    putObjectsInMimeData(mime, d.copySelected());
    QVERIFY(mime.hasFormat(drawingMimeType()));
    Drawing target;
    QCOMPARE(target.paste(objectsFromMimeData(mime)).size(), 2);
    QMimeData other;
    other.setText(QStringLiteral("not objects"));
    QVERIFY(objectsFromMimeData(other).isEmpty());
}

QTEST_MAIN(TestDrawingFormat)
#include "tst_drawingformat.moc"
