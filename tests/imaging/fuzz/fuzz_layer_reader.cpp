// Feeds arbitrary bytes to the layer reader. Checks beyond "no crash": a failed load leaves
// the stack exactly as it was, and what loads writes back to bytes that load again to the
// same layers.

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
    return 0;
}
