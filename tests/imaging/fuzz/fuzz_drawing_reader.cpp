// Feeds arbitrary bytes to the drawing reader and to the JPEG header readers (JFIF, EXIF).
// Checks beyond "no crash": a failed load leaves the layer exactly as it was, what loads
// writes back to bytes that load again to the same objects, and any resolution read is one
// a picture can have.

#include "imaging/Drawing.h"
#include "imaging/DrawingFormat.h"
#include "imaging/JpegHeader.h"
#include "imaging/Picture.h"

#include <QCoreApplication>

#include <cstdlib>

using namespace kinetrix::imaging;

namespace {

Drawing startingLayer()
{
    Drawing d;
    DrawObject line;
    line.name = QStringLiteral("hLine1");
    line.setStartEnd(QPoint(0, 10), QPoint(99, 10));
    d.add(line);
    DrawObject text;
    text.kind = ObjectKind::Text;
    text.text = QStringLiteral("글자");
    d.add(text);
    d.selectAll();
    return d;
}

// Decoded bitmaps may come back in another pixel format; compare them by size.
bool sameObjects(QList<DrawObject> a, QList<DrawObject> b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].bitmap.size() != b[i].bitmap.size())
            return false;
        a[i].bitmap = b[i].bitmap = QImage();
    }
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const auto &r : {readJpegHeader(bytes).resolution(), exifResolution(bytes)}) {
        if (r && !isPlausible(*r))
            std::abort();
    }

    Drawing layer = startingLayer();
    const QList<DrawObject> before = layer.objects();
    if (!layer.loadFromBytes(bytes)) {
        if (!(layer.objects() == before) || layer.selection().size() != 2)
            std::abort();
        return 0;
    }
    Drawing again;
    if (!again.loadFromBytes(layer.toBytes()) || !sameObjects(again.objects(), layer.objects()))
        std::abort();
    return 0;
}
