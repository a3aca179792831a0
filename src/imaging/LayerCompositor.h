#pragma once

#include "imaging/LayerStack.h"

#include <QImage>
#include <QPointF>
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

// Composes a layer stack at view resolution: each layer's picture is scaled and turned to
// its size in the view once and kept while its picture, size and turn stay; the layers
// below the current one are kept composed while they do not change, so dragging or
// changing the current layer blends only it and the layers above.
class LayerCompositor {
public:
    QImage compose(const LayerStack &stack, const ViewPlacement &view);
    // Drops every cached picture (e.g. when the stack was replaced).
    void clear();

    static QColor blankColour() { return QColor(96, 96, 96); }

private:
    struct Placed {
        qint64 pictureKey = 0;
        QSize size;
        double rotation = 0;
        QImage image; // ARGB32, alpha is coverage
    };
    struct BelowKey {
        ViewPlacement view;
        std::vector<qint64> pictures;
        QList<Layer> placements; // pictures left out
        bool operator==(const BelowKey &other) const;
    };

    const Placed &placed(const Layer &layer, const ViewPlacement &view, std::vector<Placed> &used);
    void blendLayer(QImage &target, const Layer &layer, const ViewPlacement &view, std::vector<Placed> &used);
    static BelowKey belowKey(const LayerStack &stack, const ViewPlacement &view);

    std::vector<Placed> m_placed;
    QImage m_below;
    BelowKey m_belowKey;
    bool m_hasBelow = false;
};

// Blends src (ARGB32, alpha = coverage) with its top left at `at` into target (RGB32).
void blendInto(QImage &target, const QImage &src, QPoint at, BlendMode mode, int transparency);

} // namespace kinetrix::imaging
