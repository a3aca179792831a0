// Finding the marker stickers on one 12 MP posture photograph (goal: 300 ms or less), and
// assigning them to the view's landmarks.
#include "MarkerPhoto.h"
#include "QtBenchmarkMain.h"
#include "imaging/MarkerAssignment.h"
#include "imaging/MarkerDetector.h"

using namespace kinetrix::imaging;

namespace {

// The photo is rendered on the first call only and kept in a function-local static, so both
// benchmarks time the same image and neither timed loop includes the rendering.
const MarkerPhoto::Photo &frontPhoto()
{
    static const MarkerPhoto::Photo photo = MarkerPhoto::render({});
    return photo;
}

void BM_DetectMarkers12MP(benchmark::State &state)
{
    const QImage &image = frontPhoto().image;
    // Holds the marker count of the last iteration so it can be reported as the "markers" counter
    // after the loop; DoNotOptimize keeps the detection from being dropped as unused work.
    qsizetype found = 0;
    for (auto _ : state) {
        const MarkerDetection detection = detectMarkers(image, MarkerPhoto::kStickerColour);
        found = detection.markers.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["markers"] = double(found);
}
BENCHMARK(BM_DetectMarkers12MP)->Unit(benchmark::kMillisecond);

void BM_DetectAndAssign12MP(benchmark::State &state)
{
    const QImage &image = frontPhoto().image;
    for (auto _ : state) {
        QList<QPointF> centres;
        for (const DetectedMarker &marker : detectMarkers(image, MarkerPhoto::kStickerColour).markers)
            centres << marker.centre;
        // Each iteration times detection, copying every centre into a fresh list and assigning
        // them to the front view's landmarks.
        benchmark::DoNotOptimize(assignMarkers(PostureView::Front, centres));
    }
}
BENCHMARK(BM_DetectAndAssign12MP)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
