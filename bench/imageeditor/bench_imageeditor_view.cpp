// The interactive view on a 24-megapixel photograph (6000x4000) with 500 objects, fitted
// into a 1400x900 view: a full repaint, one mouse move of a line being drawn (the repaint
// of what it touched included), dragging a selected object, and the first paint after a
// zoom change (the scaled copy of the picture rebuilt).
//   QT_QPA_PLATFORM=offscreen build/bin/bench_imageeditor_view
#include "SyntheticPhoto.h"
#include "imaging/editor/ImageEditorView.h"
#include "QtBenchmarkMain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

using namespace kinetrix::imaging;
using namespace kinetrix::imaging::editor;

namespace {

// Made once with seed 7 and shared by every view the benchmarks create.
const QImage &photo()
{
    static const QImage image = SyntheticPhoto::make(6000, 4000, 7);
    return image;
}

// The 500 objects cycle through four kinds by i % 4. A position x = (i * 97) % 5600, y = (i * 53)
// % 3600 with a 300x120 extent keeps every object inside the 6000x4000 picture; for i = 60 that is
// (220, 3180) to (520, 3300).
std::unique_ptr<ImageEditorView> makeView()
{
    auto view = std::make_unique<ImageEditorView>();
    view->resize(1400, 900);
    view->setPicture({photo(), Resolution{}});
    Drawing &d = view->drawing();
    for (int i = 0; i < 500; ++i) {
        DrawObject o = d.objectTemplate();
        o.kind = i % 4 == 0 ? ObjectKind::LineLabel : i % 4 == 1 ? ObjectKind::Ruler : i % 4 == 2 ? ObjectKind::Box : ObjectKind::Line;
        o.fillStyle = FillStyle::None;
        const int x = (i * 97) % 5600;
        const int y = (i * 53) % 3600;
        o.setStartEnd(QPoint(x, y), QPoint(x + 300, y + 120));
        if (o.kind == ObjectKind::LineLabel) {
            o.name = kLineAngleName;
            RefreshAngleLabel(o);
        }
        d.add(o);
    }
    view->show();
    // Painting waits for the platform to expose the window.
    while (!view->windowHandle() || !view->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // One paint is done before returning, so the timed loops do not include the view's first
    // paint.
    view->viewport()->repaint();
    return view;
}

// The event is delivered synchronously; a release reports no buttons held, while a press or move
// reports the left button down.
void sendMouse(QWidget *target, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void BM_FullRepaint(benchmark::State &state)
{
    auto view = makeView();
    for (auto _ : state)
        view->viewport()->repaint();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_DrawLineMouseMove(benchmark::State &state)
{
    auto view = makeView();
    view->setTool(QStringLiteral("line"));
    QWidget *vp = view->viewport();
    // The press before the loop starts the line, and the release after it ends the gesture. Each
    // move cycles x over 400 to 599 and y over 350 to 449, so consecutive moves differ; step 150
    // goes to (550, 400).
    sendMouse(vp, QEvent::MouseButtonPress, QPoint(300, 300));
    int step = 0;
    for (auto _ : state) {
        sendMouse(vp, QEvent::MouseMove, QPoint(400 + step % 200, 350 + step % 100));
        QApplication::processEvents(); // the partial repaint it asked for
        ++step;
    }
    sendMouse(vp, QEvent::MouseButtonRelease, QPoint(500, 400));
}
BENCHMARK(BM_DrawLineMouseMove)->Unit(benchmark::kMillisecond);

void BM_DragSelectedObject(benchmark::State &state)
{
    auto view = makeView();
    view->setTool(QStringLiteral("select"));
    Drawing &d = view->drawing();
    DrawObject o = d.objectTemplate();
    o.kind = ObjectKind::Box;
    o.setStartEnd(QPoint(3000, 2000), QPoint(3400, 2300));
    // The box is the only selected object, and the grab point is its centre (3200, 2150) mapped
    // into view coordinates.
    d.selectOnly(d.add(o));
    QWidget *vp = view->viewport();
    const QPoint grab = view->imageToView(QPointF(3200, 2150)).toPoint();
    sendMouse(vp, QEvent::MouseButtonPress, grab);
    int step = 0;
    for (auto _ : state) {
        // Each move stays within 50x30 view pixels of the grab point.
        sendMouse(vp, QEvent::MouseMove, grab + QPoint(step % 50, step % 30));
        QApplication::processEvents();
        ++step;
    }
    sendMouse(vp, QEvent::MouseButtonRelease, grab);
}
BENCHMARK(BM_DragSelectedObject)->Unit(benchmark::kMillisecond);

void BM_RepaintAfterZoomChange(benchmark::State &state)
{
    auto view = makeView();
    bool flip = false;
    for (auto _ : state) {
        // The zoom alternates between 0.2 and 0.21, so every iteration is a real zoom change.
        view->setZoom(flip ? 0.2 : 0.21);
        view->viewport()->repaint();
        flip = !flip;
    }
}
BENCHMARK(BM_RepaintAfterZoomChange)->Unit(benchmark::kMillisecond);

void BM_RepaintAtOneToOne(benchmark::State &state)
{
    auto view = makeView();
    // The zoom is set once, so the loop measures only repaints at 1:1.
    view->setZoom(1.0);
    for (auto _ : state)
        view->viewport()->repaint();
}
BENCHMARK(BM_RepaintAtOneToOne)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
