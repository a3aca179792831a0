// Drawing-core costs on camera-sized pictures: painting a busy drawing at fit-to-window
// size, the drawing's byte form both ways, and whole-picture rotation and blur.
#include "SyntheticPhoto.h"
#include "imaging/DrawingFormat.h"
#include "imaging/ImageEdits.h"
#include "imaging/Renderer.h"
#include "QtBenchmarkMain.h"

#include <QPainter>

using namespace kinetrix::imaging;

namespace {

const QImage &photo12MP()
{
    // The 4000x3000 picture is made once and converted to RGB32; every benchmark shares it.
    static const QImage image = SyntheticPhoto::make(4000, 3000, 7).convertToFormat(QImage::Format_RGB32);
    return image;
}

// A mix like a worked-on posture photo: lines with angle labels, rulers, guide lines,
// boxes, ellipses, angles, texts and a few bitmaps, spread over the picture.
QList<DrawObject> busyDrawing(int count)
{
    // Object kinds cycle by i % 10. Starts are x = (i * 397) % 3700 and y = (i * 211) % 2700, with
    // extents of 80 + i % 200 by 40 + i % 150, so ends stay within 3978x2888, inside the picture.
    // Pen widths run from 1 to 5, every third object is unfilled, and transparency runs from 128
    // to 255. For i = 37 the text is "  37.5°".
    static const ObjectKind kinds[] = {ObjectKind::Line, ObjectKind::LineLabel, ObjectKind::Ruler,
                                       ObjectKind::Box, ObjectKind::Ellipse, ObjectKind::Angle,
                                       ObjectKind::Text, ObjectKind::Polyline, ObjectKind::Memo,
                                       ObjectKind::Bitmap};
    QImage icon(100, 100, QImage::Format_ARGB32);
    icon.fill(qRgba(40, 160, 220, 180));
    QList<DrawObject> objects;
    for (int i = 0; i < count; ++i) {
        DrawObject o;
        o.kind = kinds[i % std::size(kinds)];
        const int x = (i * 397) % 3700, y = (i * 211) % 2700;
        o.setStartEnd(QPoint(x, y), QPoint(x + 80 + i % 200, y + 40 + i % 150));
        o.penWidth = 1 + i % 5;
        o.fillStyle = i % 3 == 0 ? FillStyle::None : FillStyle::Solid;
        o.transparency = 128 + i % 128;
        o.text = QStringLiteral("  %1.5°").arg(i % 90);
        // Angle and polyline objects also get three points, and bitmap objects all share the one
        // 100x100 icon.
        if (o.kind == ObjectKind::Angle || o.kind == ObjectKind::Polyline)
            o.setPoints({QPoint(x, y + 90), QPoint(x + 60, y), QPoint(x + 140, y + 70)});
        if (o.kind == ObjectKind::Bitmap)
            o.bitmap = icon;
        objects.append(o);
    }
    return objects;
}

// What the view does on a full repaint: the cached fit-size picture, then the drawing
// through the view transform.
void BM_RenderFitToWindow(benchmark::State &state)
{
    // Argument 1 paints antialiased, 0 paints aliased.
    const bool antialias = state.range(0) != 0;
    // The picture is 4:3, so fitting it into 1600x1200 gives exactly 1600x1200, and the painter
    // scale below is 0.4 on both axes.
    const QImage scaled = photo12MP().scaled(1600, 1200, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QList<DrawObject> objects = busyDrawing(500);
    RenderOptions options;
    options.antialias = antialias;
    QImage target(scaled.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        // A new painter is made each iteration and ended before the pixels are marked used, so all
        // painting is finished inside the timed loop.
        QPainter painter(&target);
        painter.drawImage(0, 0, scaled);
        painter.scale(double(scaled.width()) / photo12MP().width(), double(scaled.height()) / photo12MP().height());
        paintObjects(painter, objects, options);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetLabel(antialias ? "antialiased" : "aliased");
}
BENCHMARK(BM_RenderFitToWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_BakeFullSize(benchmark::State &state)
{
    const QList<DrawObject> objects = busyDrawing(500);
    RenderOptions options;
    options.antialias = false;
    // The drawing is baked into the full 12 MP picture, without antialiasing.
    for (auto _ : state)
        benchmark::DoNotOptimize(bakeDrawing(photo12MP(), objects, options));
}
BENCHMARK(BM_BakeFullSize)->Unit(benchmark::kMillisecond);

void BM_WriteDrawing(benchmark::State &state)
{
    const QList<DrawObject> objects = busyDrawing(500);
    qint64 size = 0;
    for (auto _ : state) {
        const QByteArray bytes = writeDrawing(objects);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    // Reports the byte size of the last write.
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_WriteDrawing)->Unit(benchmark::kMillisecond);

void BM_ReadDrawing(benchmark::State &state)
{
    // The bytes are written once, outside the loop; each iteration reads them into a fresh list
    // and fails the benchmark unless all 500 objects come back.
    const QByteArray bytes = writeDrawing(busyDrawing(500));
    for (auto _ : state) {
        QList<DrawObject> objects;
        if (!readDrawing(bytes, objects) || objects.size() != 500)
            state.SkipWithError("drawing did not read back");
        benchmark::DoNotOptimize(objects.constData());
    }
}
BENCHMARK(BM_ReadDrawing)->Unit(benchmark::kMillisecond);

void BM_Rotate12MP(benchmark::State &state)
{
    const double degrees = double(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(rotatedCounterClockwise(photo12MP(), degrees, Qt::white));
    state.SetLabel(QByteArray::number(degrees).append(" deg").toStdString());
}
// Rotations of 90 and 15 degrees, with white as the fill colour; the label reads, for example, "15
// deg".
BENCHMARK(BM_Rotate12MP)->Arg(90)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_Blur12MP(benchmark::State &state)
{
    // The whole picture is blurred through a default-constructed RegionSelection.
    for (auto _ : state)
        benchmark::DoNotOptimize(gaussianBlurred(photo12MP(), RegionSelection{}));
}
BENCHMARK(BM_Blur12MP)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
