/*
 * Implements the stack's list edits and hit tests over a QList of layers plus one current index.
 * Every edit keeps that index within 0..count()-1 while the list is non-empty, and at 0 once it is
 * empty.
 */
#include "imaging/LayerStack.h"

#include <QTransform>

#include <algorithm>

namespace kinetrix::imaging {

QPolygonF Layer::outline() const
{
    const QPointF c = rect.center();
    QTransform turn;
    // Maps each corner p to centre + R(p − centre), turning the rectangle about its own centre
    // rather than the origin.
    turn.translate(c.x(), c.y()).rotate(rotation).translate(-c.x(), -c.y());
    return turn.map(QPolygonF(rect));
}

bool Layer::contains(QPointF point) const
{
    return outline().containsPoint(point, Qt::OddEvenFill);
}

bool Layer::samePlacement(const Layer &o) const
{
    return rect == o.rect && rotation == o.rotation && transparency == o.transparency && visible == o.visible
        && mode == o.mode;
}

QSize LayerStack::canvasSize() const
{
    // The background's size, rounded to whole pixels by toSize.
    return isEmpty() ? QSize() : m_layers.first().rect.size().toSize();
}

void LayerStack::setCurrent(int index)
{
    if (index >= 0 && index < count())
        m_current = index;
}

void LayerStack::addPicture(const QImage &image)
{
    Layer layer;
    layer.image = image;
    layer.rect = QRectF(QPointF(0, 0), QSizeF(image.size()));
    m_layers.append(layer);
    m_current = count() - 1;
}

void LayerStack::removeCurrent()
{
    if (isEmpty())
        return;
    m_layers.removeAt(m_current);
    // Removing index 0 keeps the index at 0, which then names the new bottom layer; three layers
    // with current 2 leave two layers with current 1.
    m_current = std::max(0, m_current - 1);
}

void LayerStack::clear()
{
    m_layers.clear();
    m_current = 0;
}

bool LayerStack::moveCurrentDown()
{
    if (isEmpty() || m_current == 0)
        return false;
    m_layers.swapItemsAt(m_current, m_current - 1);
    --m_current;
    return true;
}

bool LayerStack::moveCurrentUp()
{
    if (isEmpty() || m_current == count() - 1)
        return false;
    m_layers.swapItemsAt(m_current, m_current + 1);
    ++m_current;
    return true;
}

int LayerStack::layerAt(QPointF point) const
{
    // Searches from the top index down, so where layers overlap the uppermost visible one wins.
    for (int i = count() - 1; i >= 0; --i) {
        if (m_layers.at(i).visible && m_layers.at(i).contains(point))
            return i;
    }
    return -1;
}

void LayerStack::setLayers(const QList<Layer> &layers, int current)
{
    m_layers = layers;
    m_current = std::clamp(current, 0, std::max(0, count() - 1));
}

} // namespace kinetrix::imaging
