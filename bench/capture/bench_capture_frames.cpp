// Frame-to-screen cost of the capture window's live picture: three synthetic cameras
// deliver 1920×1080 frames, the active one reaches the 1200×800 large view (turned 90°
// like the front camera, or not turned), the small previews repaint when due. Reported as
// CPU time per shown frame; "Burst" delivers ten frames per camera before the window gets
// to them and counts how many were shown (the rest are dropped, not queued). "ConvertNv12"
// is what a real camera's frame costs on top: one NV12 → RGB conversion per shown frame.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_capture_frames
#include "CaptureCameras.h"
#include "CaptureView.h"
#include "CameraPreview.h"
#include "SyntheticCameraSource.h"
#include "QtBenchmarkMain.h"

#include <QApplication>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QWindow>
#include <array>
#include <ctime>

namespace {
constexpr QSize kFrame(1920, 1080);

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Rig {
    std::unique_ptr<CaptureCameras> cameras;
    std::array<SyntheticCameraSource *, 3> sources{};
    std::unique_ptr<CaptureView> view;
    std::array<std::unique_ptr<CameraPreview>, 3> previews;
    std::array<QImage, 2> frames;

    explicit Rig(int activeNo)
    {
        std::array<std::unique_ptr<CameraSource>, 3> made;
        for (int i = 0; i < 3; ++i) {
            auto source = std::make_unique<SyntheticCameraSource>();
            sources[std::size_t(i)] = source.get();
            made[std::size_t(i)] = std::move(source);
        }
        cameras = std::make_unique<CaptureCameras>(std::move(made));
        view = std::make_unique<CaptureView>();
        view->resize(1200, 800);
        QObject::connect(cameras.get(), &CaptureCameras::liveFrame, view.get(),
                         [this](const QImage &frame, int turns) {
                             view->setFrame(frame, turns);
                             view->repaint(); // as the platform would paint it, now, to count it
                         });
        for (int no = 1; no <= 3; ++no) {
            previews[std::size_t(no - 1)] = std::make_unique<CameraPreview>(cameras->camera(no));
            QObject::connect(cameras.get(), &CaptureCameras::previewFrame, previews[std::size_t(no - 1)].get(),
                             [this, no](int n) {
                                 if (n == no)
                                     previews[std::size_t(no - 1)]->frameArrived();
                             });
            previews[std::size_t(no - 1)]->show();
            cameras->startPreview(no);
            sources[std::size_t(no - 1)]->pause(); // the benchmark delivers the frames
        }
        view->show();
        while (!view->windowHandle() || !view->windowHandle()->isExposed())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        frames = {SyntheticCameraSource::makeFrame(kFrame, 1), SyntheticCameraSource::makeFrame(kFrame, 2)};
        cameras->setActive(activeNo);
    }
    // Each camera delivers `perCamera` frames, then the event loop runs once.
    void round(int perCamera, int n)
    {
        for (int k = 0; k < perCamera; ++k)
            for (SyntheticCameraSource *s : sources)
                s->deliver(frames[std::size_t((n + k) % 2)]);
        QApplication::processEvents();
    }
};

void run(benchmark::State &state, int activeNo, int perCamera)
{
    Rig rig(activeNo);
    const int shownBefore = rig.cameras->framesShown();
    const double cpuBefore = cpuSeconds();
    int n = 0;
    for (auto _ : state)
        rig.round(perCamera, n++);
    const int shown = rig.cameras->framesShown() - shownBefore;
    const double cpu = cpuSeconds() - cpuBefore;
    state.counters["cpu_ms_per_shown_frame"] = shown ? cpu * 1000.0 / shown : 0.0;
    state.counters["shown_per_round"] = double(shown) / double(std::max(1, n));
    state.counters["delivered_per_round"] = 3.0 * perCamera;
}

void BM_ThreeCamerasTurnedFront(benchmark::State &state) { run(state, 1, 1); }
void BM_ThreeCamerasUnturnedBack(benchmark::State &state) { run(state, 3, 1); }
void BM_ThreeCamerasBurst(benchmark::State &state) { run(state, 1, 10); }

// A fresh frame each time: a frame keeps its converted picture, so converting one frame
// twice costs nothing the second time. The copy of the planes is part of the figure.
QVideoFrame nv12Frame()
{
    QVideoFrame frame(QVideoFrameFormat(kFrame, QVideoFrameFormat::Format_NV12));
    frame.map(QVideoFrame::WriteOnly);
    std::memset(frame.bits(0), 120, size_t(frame.mappedBytes(0)));
    std::memset(frame.bits(1), 128, size_t(frame.mappedBytes(1)));
    frame.unmap();
    return frame;
}

void BM_ConvertNv12(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(nv12Frame().toImage());
}
} // namespace

BENCHMARK(BM_ThreeCamerasTurnedFront)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ThreeCamerasUnturnedBack)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ThreeCamerasBurst)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ConvertNv12)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
