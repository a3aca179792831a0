#pragma once

#include "imaging/LayerStack.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <vector>

namespace kinetrix::imaging {

// Where the canvas lies in a view: view pixel = canvas pixel · scale + offset.
struct ViewPlacement {
    QSize viewSize;
    double scale = 1;
    QPointF offset;
    bool operator==(const ViewPlacement &) const = default;
};

// Composes a layer stack at view resolution. Only the part of a layer that the view shows
// is ever drawn, from a copy of its picture shrunk by a power of two to about its size in
// the view, so neither a huge layer nor a small background under a large photograph makes
// an image larger than the view. The drawn parts are kept while a layer's picture, size,
// turn and visible part stay, and the layers below the current one are kept composed while
// they do not change, so dragging or changing the current layer blends only it and the
// layers above.
class LayerCompositor {
public:
    QImage compose(const LayerStack &stack, const ViewPlacement &view);
    // Drops every cached picture (e.g. when the stack was replaced).
    void clear();
    // During a mouse gesture a layer is drawn from the shrunk copy it already has even when
    // its new size would call for another: building one from a 12 MP photograph would
    // stall the frame. The next compose after the gesture draws at full quality.
    void setGesture(bool on) { m_gesture = on; }
    // Bytes held in cached images (the stack's own pictures not counted).
    qint64 cachedBytes() const;

    static QColor blankColour() { return QColor(96, 96, 96); }

private:
    // A layer's visible part, in the frame of its turned bounding box in the view.
    struct PlacedKey {
        qint64 pictureKey = 0;
        QSizeF size;     // the layer's rectangle in view pixels
        double rotation = 0;
        QRectF clip;     // the visible part of the turned bounding box
        bool operator==(const PlacedKey &) const = default;
    };
    struct Placed {
        PlacedKey key;
        QPoint at;       // where the clip's top left lies in the view
        int level = 0;   // of the shrunk copy it was drawn from
        bool rough = false; // drawn for a gesture frame: nearest pixel, no edge coverage
        QImage image;    // ARGB32, alpha is coverage; empty when nothing is visible
    };
    struct Shrunk {
        qint64 pictureKey = 0;
        int level = 0;   // the picture halved this many times
        QImage image;
    };
    struct BelowKey {
        ViewPlacement view;
        std::vector<qint64> pictures;
        QList<Layer> placements; // pictures left out
        bool operator==(const BelowKey &other) const;
    };

    static bool placedKey(const Layer &layer, const ViewPlacement &view, PlacedKey &key, QPoint &at);
    const Placed *placed(const Layer &layer, const ViewPlacement &view, std::vector<Placed> &used);
    const Shrunk &shrunk(const Layer &layer, int level);
    void blendLayer(QImage &target, const Layer &layer, const ViewPlacement &view, std::vector<Placed> &used);
    static BelowKey belowKey(const LayerStack &stack, const ViewPlacement &view);
    void keepOnly(const LayerStack &stack, const ViewPlacement &view, std::vector<Placed> &used);

    std::vector<Placed> m_placed;
    std::vector<Shrunk> m_shrunk;
    std::vector<Shrunk> m_shrunkUsed;
    QImage m_below;
    BelowKey m_belowKey;
    bool m_hasBelow = false;
    bool m_gesture = false;
};

// Blends src (ARGB32, alpha = coverage) with its top left at `at` into target (RGB32).
void blendInto(QImage &target, const QImage &src, QPoint at, BlendMode mode, int transparency);

} // namespace kinetrix::imaging
