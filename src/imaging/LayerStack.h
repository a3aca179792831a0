#pragma once

#include "imaging/BlendModes.h"

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>

namespace kinetrix::imaging {

// One image layer: its picture placed at `rect` (background pixels) and turned by
// `rotation` degrees clockwise about the rectangle's centre.
struct Layer {
    QImage image;
    QRectF rect;
    double rotation = 0;
    int transparency = 255; // 0 invisible .. 255 opaque
    bool visible = true;
    BlendMode mode = BlendMode::Normal;

    // The turned rectangle's corners in background pixels.
    QPolygonF outline() const;
    bool contains(QPointF point) const;
    // Everything but the picture is equal.
    bool samePlacement(const Layer &other) const;
};

// A stack of image layers: layer 0 is the background and gives the canvas its size, higher
// indices lie above. One layer is current while there is any. Plain data, no widget.
class LayerStack {
public:
    int count() const { return int(m_layers.size()); }
    bool isEmpty() const { return m_layers.isEmpty(); }
    const Layer &layer(int index) const { return m_layers.at(index); }
    Layer &layer(int index) { return m_layers[index]; }
    const QList<Layer> &layers() const { return m_layers; }
    QSize canvasSize() const;

    int current() const { return m_current; }
    void setCurrent(int index); // ignored outside 0..count()-1
    Layer *currentLayer() { return isEmpty() ? nullptr : &m_layers[m_current]; }
    const Layer *currentLayer() const { return isEmpty() ? nullptr : &m_layers[m_current]; }

    // The first picture becomes the background; later ones a layer above all others at the
    // top left in their own size, and current.
    void addPicture(const QImage &image);
    // Removes the current layer; the one below it becomes current.
    void removeCurrent();
    void clear();
    // Moves the current layer from index i to i − 1 / i + 1; nothing at the ends.
    bool moveCurrentDown();
    bool moveCurrentUp();
    // The topmost visible layer under the point, or -1.
    int layerAt(QPointF point) const;

    void setLayers(const QList<Layer> &layers, int current);

private:
    QList<Layer> m_layers;
    int m_current = 0;
};

} // namespace kinetrix::imaging
