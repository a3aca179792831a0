// fuzz_make_seeds DIR: writes seed drawings, layer stacks and JPEG headers for the readers' fuzz targets.

#include "JpegSegments.h"
#include "SampleObjects.h"

#include "imaging/DrawingFormat.h"
#include "imaging/LayerFormat.h"
#include "imaging/Picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace kinetrix::imaging;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const auto save = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QList<DrawObject> all;
    for (ObjectKind k : test::allKinds()) {
        all.append(test::sampleObject(k));
        if (!save(QStringLiteral("kind%1").arg(int(k)), writeDrawing({all.last()})))
            return 1;
    }
    // A small JPEG with JFIF and EXIF, and an EXIF segment's payload on its own.
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const test::ExifFields exif{test::Rational{350, 1}, test::Rational{350, 1}, 3, true};
    const bool jpegs = save(QStringLiteral("jpeg_exif"), test::withSegment(encodeJpeg(picture), test::exifSegment(exif)))
        && save(QStringLiteral("exif_payload"), test::exifPayload(exif));
    LayerStack stack;
    stack.addPicture(picture);
    stack.addPicture(picture);
    stack.layer(1).rotation = 30;
    stack.layer(1).mode = BlendMode::Stamp;
    // A layer far larger than its background: the compositor must draw only what shows.
    LayerStack huge = stack;
    huge.layer(1).rect = QRectF(-5000, -5000, 20000, 20000);
    const bool layers = save(QStringLiteral("layers"), writeLayers(stack)) && save(QStringLiteral("layers_huge"), writeLayers(huge));
    return jpegs && layers && save(QStringLiteral("all"), writeDrawing(all)) && save(QStringLiteral("empty"), writeDrawing({})) ? 0 : 1;
}
