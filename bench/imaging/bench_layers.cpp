// The layer view's costs with three 12 MP photographs in three blend modes at a 1600×1000
// view: a repaint that blends every layer, a frame of each mouse gesture on the top layer
// (move, resize, rotate) and on the middle one, and the first paint, which also shrinks the
// photographs to the view. Goal: every gesture frame within 16 ms.
#include "SyntheticPhoto.h"
#include "imaging/LayerCompositor.h"
#include "QtBenchmarkMain.h"

#include <cmath>

using namespace kinetrix::imaging;

namespace {

const ViewPlacement kView{QSize(1600, 1000), 1000.0 / 3000.0, QPointF((1600 - 4000 / 3.0) / 2, 0)};

LayerStack threeLayers()
{
    LayerStack stack;
    for (int seed : {7, 8, 9})
        stack.addPicture(SyntheticPhoto::make(4000, 3000, seed).convertToFormat(QImage::Format_RGB32));
    stack.layer(0).mode = BlendMode::Normal;
    stack.layer(1).mode = BlendMode::Multiply;
    stack.layer(1).transparency = 200;
    stack.layer(1).rect.translate(200, 100);
    stack.layer(2).mode = BlendMode::Overlay;
    stack.layer(2).transparency = 128;
    stack.layer(2).rotation = 12;
    return stack;
}

const LayerStack &sharedStack()
{
    static const LayerStack stack = threeLayers();
    return stack;
}

// A repaint with the background current: all three layers are blended again (the
// photographs' view-size copies are kept, as between paints in the window).
void BM_LayerRepaint(benchmark::State &state)
{
    LayerStack stack = sharedStack();
    stack.setCurrent(0);
    LayerCompositor compositor;
    compositor.compose(stack, kView);
    for (auto _ : state) {
        stack.layer(0).transparency = stack.layer(0).transparency == 255 ? 254 : 255;
        benchmark::DoNotOptimize(compositor.compose(stack, kView));
    }
}
BENCHMARK(BM_LayerRepaint)->Unit(benchmark::kMillisecond);

// One mouse-move frame while the top layer is dragged: the layers below stay composed.
void BM_LayerDragFrame(benchmark::State &state)
{
    LayerStack stack = sharedStack();
    stack.setCurrent(2);
    LayerCompositor compositor;
    compositor.compose(stack, kView);
    int step = 0;
    for (auto _ : state) {
        stack.layer(2).rect.translate(++step % 2 ? 3 : -3, 2);
        benchmark::DoNotOptimize(compositor.compose(stack, kView));
    }
}
BENCHMARK(BM_LayerDragFrame)->Unit(benchmark::kMillisecond);

// One frame of a gesture on layer `current`: `step` changes it as the mouse would.
template<typename Step>
void gestureFrames(benchmark::State &state, int current, Step step)
{
    LayerStack stack = sharedStack();
    stack.setCurrent(current);
    LayerCompositor compositor;
    compositor.compose(stack, kView);
    compositor.setGesture(true); // as the view does between press and release
    int frame = 0;
    for (auto _ : state) {
        step(stack.layer(current), ++frame);
        benchmark::DoNotOptimize(compositor.compose(stack, kView));
    }
}

// A corner grip dragged: the layer grows by 6 pixels a frame, aspect kept, for 300 frames
// (1200 to 3000 pixels wide), then shrinks back.
void resizeStep(Layer &layer, int frame)
{
    const int phase = frame % 600;
    const double width = 1200 + 6 * (phase < 300 ? phase : 600 - phase);
    layer.rect.setSize(QSizeF(width, width * 0.75));
}

void rotateStep(Layer &layer, int frame)
{
    layer.rotation = std::fmod(12 + frame * 1.5, 360.0);
}

void BM_LayerResizeFrame(benchmark::State &state) { gestureFrames(state, 2, resizeStep); }
BENCHMARK(BM_LayerResizeFrame)->Unit(benchmark::kMillisecond);

void BM_LayerRotateFrame(benchmark::State &state) { gestureFrames(state, 2, rotateStep); }
BENCHMARK(BM_LayerRotateFrame)->Unit(benchmark::kMillisecond);

// The middle layer: the top one is blended over it again every frame.
void BM_LayerResizeMiddleFrame(benchmark::State &state) { gestureFrames(state, 1, resizeStep); }
BENCHMARK(BM_LayerResizeMiddleFrame)->Unit(benchmark::kMillisecond);

void BM_LayerRotateMiddleFrame(benchmark::State &state) { gestureFrames(state, 1, rotateStep); }
BENCHMARK(BM_LayerRotateMiddleFrame)->Unit(benchmark::kMillisecond);

// The first paint after loading a set: the photographs are shrunk to the view as well.
void BM_LayerFirstPaint(benchmark::State &state)
{
    const LayerStack &stack = sharedStack();
    for (auto _ : state) {
        LayerCompositor compositor;
        benchmark::DoNotOptimize(compositor.compose(stack, kView));
    }
}
BENCHMARK(BM_LayerFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
