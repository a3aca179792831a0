// Feeds arbitrary bytes to the layer reader and on through the compositor. Checks beyond "no
// crash": a failed load leaves the stack exactly as it was, what loads writes back to bytes
// that load again to the same layers, and whatever loads is composed into a view-sized image
// (fitted, at its own size scrolled, and with each layer current) without the compositor
// keeping more than a few view-sized images.

#include "imaging/LayerCompositor.h"
#include "imaging/LayerFormat.h"

#include <QCoreApplication>

#include <cstdlib>

using namespace kinetrix::imaging;

namespace {

LayerStack startingStack()
{
    LayerStack stack;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    stack.addPicture(picture);
    stack.addPicture(picture);
    stack.layer(1).mode = BlendMode::Overlay;
    return stack;
}

bool samePlacements(const LayerStack &a, const LayerStack &b)
{
    if (a.count() != b.count() || a.current() != b.current())
        return false;
    for (int i = 0; i < a.count(); ++i) {
        if (!a.layer(i).samePlacement(b.layer(i)) || a.layer(i).image.size() != b.layer(i).image.size())
            return false;
    }
    return true;
}

// The view placements the layer view uses: fitted and centred, and unfitted and scrolled.
void composeEverywhere(LayerStack &stack)
{
    const QSize viewSize(320, 240);
    const QSize canvas = stack.canvasSize();
    std::vector<ViewPlacement> views{{viewSize, 1.0, QPointF(-37, -11)}};
    if (!canvas.isEmpty()) {
        const double scale = std::min(double(viewSize.width()) / canvas.width(), double(viewSize.height()) / canvas.height());
        views.push_back({viewSize, scale, QPointF((viewSize.width() - canvas.width() * scale) / 2, 0)});
    }
    LayerCompositor compositor;
    for (const ViewPlacement &view : views) {
        for (int current = 0; current < std::min(stack.count(), 4); ++current) {
            stack.setCurrent(current);
            if (compositor.compose(stack, view).size() != viewSize)
                std::abort();
            if (compositor.cachedBytes() > qint64(5 * stack.count() + 2) * viewSize.width() * viewSize.height() * 4)
                std::abort();
        }
    }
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
    LayerStack stack = startingStack();
    const LayerStack before = stack;
    if (!readLayers(bytes, stack)) {
        if (!samePlacements(stack, before) || stack.layer(0).image.cacheKey() != before.layer(0).image.cacheKey())
            std::abort();
        return 0;
    }
    LayerStack again;
    if (!readLayers(writeLayers(stack), again) || !samePlacements(again, stack))
        std::abort();
    composeEverywhere(stack);
    return 0;
}
