#include "imaging/LayerCompositor.h"

#include "imaging/CvImage.h"

#include <QPainter>
#include <QTransform>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace kinetrix::imaging {

namespace {

// x / 255 for 0 ≤ x < 65535 without a division.
inline int div255(int x)
{
    return (x + 1 + (x >> 8)) >> 8;
}

QImage scaledTo(const QImage &picture, QSize size)
{
    const QImage source = cvimage::asBgra(picture);
    QImage out(size, QImage::Format_RGB32);
    cv::Mat to = cvimage::wrap(out);
    // Area averaging when shrinking (a 12 MP photograph to a view), bilinear when growing.
    const bool shrinking = size.width() < source.width() && size.height() < source.height();
    cv::resize(cvimage::wrapConst(source), to, to.size(), 0, 0, shrinking ? cv::INTER_AREA : cv::INTER_LINEAR);
    return out.convertToFormat(QImage::Format_ARGB32);
}

QImage turned(const QImage &image, double rotation)
{
    QTransform turn;
    turn.rotate(rotation);
    const QRect bounds = turn.mapRect(QRectF(image.rect())).toAlignedRect();
    QImage out(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(out.width() / 2.0, out.height() / 2.0);
    p.rotate(rotation);
    p.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
    p.end();
    return out.convertToFormat(QImage::Format_ARGB32);
}

QSize viewSizeOf(const Layer &layer, double scale)
{
    return QSize(std::max(1, int(std::lround(layer.rect.width() * scale))),
                 std::max(1, int(std::lround(layer.rect.height() * scale))));
}

} // namespace

void blendInto(QImage &target, const QImage &src, QPoint at, BlendMode mode, int transparency)
{
    const QRect area = QRect(at, src.size()) & target.rect();
    if (area.isEmpty() || transparency <= 0)
        return;
    const auto functions = channelBlends(mode);
    const quint8 *red = blendTable(functions[0]);
    const quint8 *green = blendTable(functions[1]);
    const quint8 *blue = blendTable(functions[2]);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb *s = reinterpret_cast<const QRgb *>(src.constScanLine(y - at.y())) + (area.left() - at.x());
        QRgb *d = reinterpret_cast<QRgb *>(target.scanLine(y)) + area.left();
        for (int x = 0; x < area.width(); ++x) {
            const QRgb top = s[x];
            const int coverage = qAlpha(top);
            if (coverage == 0)
                continue;
            const int alpha = coverage == 255 ? transparency : div255(coverage * transparency);
            const QRgb bottom = d[x];
            const int br = qRed(bottom), bg = qGreen(bottom), bb = qBlue(bottom);
            const int r = red[(qRed(top) << 8) | br];
            const int g = green[(qGreen(top) << 8) | bg];
            const int b = blue[(qBlue(top) << 8) | bb];
            if (alpha == 255) {
                d[x] = qRgb(r, g, b);
            } else {
                const int rest = 255 - alpha;
                d[x] = qRgb(div255(r * alpha + br * rest + 127), div255(g * alpha + bg * rest + 127),
                            div255(b * alpha + bb * rest + 127));
            }
        }
    }
}

void LayerCompositor::clear()
{
    m_placed.clear();
    m_below = QImage();
    m_hasBelow = false;
}

const LayerCompositor::Placed &LayerCompositor::placed(const Layer &layer, const ViewPlacement &view,
                                                        std::vector<Placed> &used)
{
    const QSize size = viewSizeOf(layer, view.scale);
    const qint64 key = layer.image.cacheKey();
    const auto same = [&](const Placed &p) { return p.pictureKey == key && p.size == size && p.rotation == layer.rotation; };
    for (const Placed &p : used) {
        if (same(p))
            return p;
    }
    for (Placed &p : m_placed) {
        if (same(p)) {
            used.push_back(p);
            return used.back();
        }
    }
    QImage image = scaledTo(layer.image, size);
    if (layer.rotation != 0)
        image = turned(image, layer.rotation);
    used.push_back(Placed{key, size, layer.rotation, image});
    return used.back();
}

void LayerCompositor::blendLayer(QImage &target, const Layer &layer, const ViewPlacement &view,
                                 std::vector<Placed> &used)
{
    if (!layer.visible || layer.transparency <= 0 || layer.image.isNull())
        return;
    const QImage image = placed(layer, view, used).image;
    const QPointF centre = layer.rect.center() * view.scale + view.offset;
    const QPoint at(int(std::lround(centre.x() - image.width() / 2.0)),
                    int(std::lround(centre.y() - image.height() / 2.0)));
    blendInto(target, image, at, layer.mode, layer.transparency);
}

bool LayerCompositor::BelowKey::operator==(const BelowKey &other) const
{
    return view == other.view && pictures == other.pictures
        && std::equal(placements.begin(), placements.end(), other.placements.begin(), other.placements.end(),
                      [](const Layer &a, const Layer &b) { return a.samePlacement(b); });
}

LayerCompositor::BelowKey LayerCompositor::belowKey(const LayerStack &stack, const ViewPlacement &view)
{
    BelowKey key{view, {}, {}};
    for (int i = 0; i < stack.current(); ++i) {
        Layer placement = stack.layer(i);
        key.pictures.push_back(placement.image.cacheKey());
        placement.image = QImage();
        key.placements.append(placement);
    }
    return key;
}

QImage LayerCompositor::compose(const LayerStack &stack, const ViewPlacement &view)
{
    std::vector<Placed> used;
    used.reserve(std::size_t(stack.count()));
    QImage target;
    const int current = stack.isEmpty() ? 0 : stack.current();
    BelowKey key = belowKey(stack, view);
    if (m_hasBelow && key == m_belowKey) {
        target = m_below;
    } else {
        target = QImage(view.viewSize, QImage::Format_RGB32);
        target.fill(blankColour());
        for (int i = 0; i < current; ++i)
            blendLayer(target, stack.layer(i), view, used);
        m_below = target;
        m_belowKey = std::move(key);
        m_hasBelow = true;
    }
    for (int i = current; i < stack.count(); ++i)
        blendLayer(target, stack.layer(i), view, used);
    // Keep the pictures below as well: they come back when another layer becomes current.
    for (Placed &p : m_placed) {
        const bool kept = std::any_of(used.begin(), used.end(), [&](const Placed &u) {
            return u.pictureKey == p.pictureKey && u.size == p.size && u.rotation == p.rotation;
        });
        const bool inStack = std::any_of(stack.layers().begin(), stack.layers().end(), [&](const Layer &l) {
            return l.image.cacheKey() == p.pictureKey && viewSizeOf(l, view.scale) == p.size && l.rotation == p.rotation;
        });
        if (!kept && inStack)
            used.push_back(p);
    }
    m_placed = std::move(used);
    return target;
}

} // namespace kinetrix::imaging
