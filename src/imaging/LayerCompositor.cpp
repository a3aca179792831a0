#include "imaging/LayerCompositor.h"

#include "imaging/CvImage.h"

#include <QPainter>
#include <QTransform>

#include <opencv2/core/utility.hpp>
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

// Sources beyond this are shrunk first: OpenCV's warp keeps coordinates in 16 bits.
constexpr int kMaxWarpSource = 16384;
// A shrunk copy may hold at most this many view-sized images.
constexpr qint64 kShrunkBudget = 4;

QSize halvedSize(QSize size, int level)
{
    const qint64 d = qint64(1) << level;
    return QSize(int((size.width() + d - 1) / d), int((size.height() + d - 1) / d));
}

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

// How many times the picture may be halved and still have at least the pixels the view
// shows of it (`scale` = view pixels per picture pixel), within the warp's and the
// memory budget's limits.
int shrinkLevel(QSize picture, double scale, qint64 viewPixels, bool convertedAtFullSize)
{
    int level = 0;
    while (level < 30 && halvedSize(picture, level + 1) != halvedSize(picture, level)
           && scale * double(qint64(1) << (level + 1)) <= 1.0)
        ++level;
    const auto tooLarge = [&](int l) {
        const QSize s = halvedSize(picture, l);
        return s.width() > kMaxWarpSource || s.height() > kMaxWarpSource
            || ((l > 0 || convertedAtFullSize) && pixelsOf(s) > kShrunkBudget * viewPixels);
    };
    while (level < 30 && tooLarge(level) && halvedSize(picture, level + 1) != halvedSize(picture, level))
        ++level;
    return level;
}

QImage shrunkCopy(const QImage &picture, int level)
{
    const QImage source = cvimage::asBgra(picture);
    if (level == 0)
        return source;
    QImage out(halvedSize(picture.size(), level), source.format());
    cv::Mat to = cvimage::wrap(out);
    cv::resize(cvimage::wrapConst(source), to, to.size(), 0, 0, cv::INTER_AREA);
    return out;
}

// A turned layer covers only its outline: the alpha of `image` (opaque so far) becomes the
// outline's anti-aliased coverage. The outline is cut to the image first, so a huge layer
// never hands the rasteriser coordinates beyond its range.
void coverOutline(QImage &image, const QPolygonF &outline)
{
    QImage mask(image.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPolygon(outline.intersected(QRectF(QPointF(-2, -2), QSizeF(image.size()) + QSizeF(4, 4))));
    }
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const uchar *coverage = mask.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            line[x] = (line[x] & 0x00ffffffu) | (QRgb(coverage[x]) << 24);
    }
}

// Edge pixels of a warp into transparency come out premultiplied; blending wants them straight.
void unpremultiplyEdges(QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a != 0 && a != 255)
                line[x] = qUnpremultiply(line[x]);
        }
    }
}

// Draws the part `clip` of the picture turned and scaled to `size` (view pixels) inside its
// bounding box `box`; pixel centres lie at +0.5 in both frames. Warping into transparency
// gives the edges their coverage over one picture pixel: right while a picture pixel is at
// most two view pixels. Enlarged further, the edge pixels are repeated outward instead, so
// the edge stays sharp, and a turned layer takes its outline's coverage.
QImage warped(const QImage &source, QSizeF size, double rotation, QSizeF box, const QRectF &clip, bool rough)
{
    QTransform t;
    t.translate(box.width() / 2 - clip.x(), box.height() / 2 - clip.y());
    t.rotate(rotation);
    t.scale(size.width() / source.width(), size.height() / source.height());
    t.translate(-source.width() / 2.0, -source.height() / 2.0);
    const QTransform m = QTransform::fromTranslate(0.5, 0.5) * t * QTransform::fromTranslate(-0.5, -0.5);
    const cv::Mat affine = (cv::Mat_<double>(2, 3) << m.m11(), m.m21(), m.dx(), m.m12(), m.m22(), m.dy());
    QImage out(QSize(int(clip.width()), int(clip.height())), QImage::Format_ARGB32);
    cv::Mat to = cvimage::wrap(out);
    const bool enlarged = std::max(size.width() / source.width(), size.height() / source.height()) > 2;
    if (rough) {
        // A gesture frame: the nearest picture pixel is enough while the mouse moves.
        cv::warpAffine(cvimage::wrapConst(source), to, affine, to.size(), cv::INTER_NEAREST, cv::BORDER_CONSTANT,
                       cv::Scalar(0, 0, 0, 0));
        return out;
    }
    if (!enlarged) {
        cv::warpAffine(cvimage::wrapConst(source), to, affine, to.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                       cv::Scalar(0, 0, 0, 0));
        unpremultiplyEdges(out);
        return out;
    }
    cv::warpAffine(cvimage::wrapConst(source), to, affine, to.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    if (rotation != 0) {
        QTransform turn;
        turn.translate(box.width() / 2 - clip.x(), box.height() / 2 - clip.y());
        turn.rotate(rotation);
        coverOutline(out, turn.map(QPolygonF(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size))));
    }
    return out;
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
    // Lines are independent: a gesture frame blends a view-sized layer, so bands of lines go
    // to every core. Detach once here, not in each band.
    uchar *targetBits = target.bits();
    const qsizetype targetStride = target.bytesPerLine();
    const auto blendLines = [&](const cv::Range &lines) {
        for (int y = area.top() + lines.start; y < area.top() + lines.end; ++y) {
            const QRgb *s = reinterpret_cast<const QRgb *>(src.constScanLine(y - at.y())) + (area.left() - at.x());
            QRgb *d = reinterpret_cast<QRgb *>(targetBits + y * targetStride) + area.left();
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
    };
    cv::parallel_for_(cv::Range(0, area.height()), blendLines, std::max(1, area.height() / 64));
}

void LayerCompositor::clear()
{
    m_placed.clear();
    m_shrunk.clear();
    m_below = QImage();
    m_hasBelow = false;
}

qint64 LayerCompositor::cachedBytes() const
{
    qint64 bytes = m_hasBelow ? m_below.sizeInBytes() : 0;
    for (const Placed &p : m_placed)
        bytes += p.image.sizeInBytes();
    for (const Shrunk &s : m_shrunk) {
        if (s.level > 0 || s.image.cacheKey() != s.pictureKey)
            bytes += s.image.sizeInBytes();
    }
    return bytes;
}

bool LayerCompositor::placedKey(const Layer &layer, const ViewPlacement &view, PlacedKey &key, QPoint &at)
{
    const QSizeF size = layer.rect.size() * view.scale;
    if (!(size.width() >= 1e-3 && size.height() >= 1e-3) || !std::isfinite(size.width() * size.height()))
        return false;
    QTransform turn;
    turn.rotate(layer.rotation);
    const QRectF turnedBox = turn.mapRect(QRectF(QPointF(0, 0), size));
    const QSizeF box(std::ceil(turnedBox.width()), std::ceil(turnedBox.height()));
    const QPointF centre = layer.rect.center() * view.scale + view.offset;
    const QPointF corner(std::round(centre.x() - box.width() / 2), std::round(centre.y() - box.height() / 2));
    // Only what lies in the view is drawn, whatever the layer's size; a layer of a few
    // view-sized images is drawn whole, so moving it does not draw it again.
    QRectF clip = QRectF(-corner, QSizeF(view.viewSize)) & QRectF(QPointF(0, 0), box);
    if (clip.width() < 1 || clip.height() < 1)
        return false;
    if (box.width() * box.height() <= double(kShrunkBudget * pixelsOf(view.viewSize)))
        clip = QRectF(QPointF(0, 0), box);
    key = PlacedKey{layer.image.cacheKey(), size, layer.rotation, clip};
    at = QPoint(int(corner.x() + clip.x()), int(corner.y() + clip.y()));
    return true;
}

const LayerCompositor::Shrunk &LayerCompositor::shrunk(const Layer &layer, int level)
{
    const qint64 key = layer.image.cacheKey();
    for (const Shrunk &s : m_shrunkUsed) {
        if (s.pictureKey == key)
            return s;
    }
    auto found = std::find_if(m_shrunk.begin(), m_shrunk.end(), [&](const Shrunk &s) { return s.pictureKey == key; });
    if (found != m_shrunk.end() && (found->level == level || m_gesture))
        m_shrunkUsed.push_back(*found);
    else
        m_shrunkUsed.push_back(Shrunk{key, level, shrunkCopy(layer.image, level)});
    return m_shrunkUsed.back();
}

const LayerCompositor::Placed *LayerCompositor::placed(const Layer &layer, const ViewPlacement &view,
                                                        std::vector<Placed> &used)
{
    PlacedKey key;
    QPoint at;
    if (!placedKey(layer, view, key, at))
        return nullptr;
    const double scale = std::min(key.size.width() / layer.image.width(), key.size.height() / layer.image.height());
    const QImage::Format format = layer.image.format();
    const bool converted = format != QImage::Format_RGB32 && format != QImage::Format_ARGB32;
    const int level = shrinkLevel(layer.image.size(), scale, pixelsOf(view.viewSize), converted);
    // What a gesture drew from another shrunk copy is drawn again once it has ended.
    const auto reusable = [&](const Placed &p) {
        return p.key == key && (m_gesture || (p.level == level && !p.rough));
    };
    for (const Placed &p : used) {
        if (reusable(p))
            return &p;
    }
    for (Placed &p : m_placed) {
        if (reusable(p)) {
            used.push_back(p);
            used.back().at = at;
            return &used.back();
        }
    }
    const Shrunk &source = shrunk(layer, level);
    QTransform turn;
    turn.rotate(layer.rotation);
    const QRectF turnedBox = turn.mapRect(QRectF(QPointF(0, 0), key.size));
    const QSizeF box(std::ceil(turnedBox.width()), std::ceil(turnedBox.height()));
    used.push_back(Placed{key, at, source.level, m_gesture,
                          warped(source.image, key.size, layer.rotation, box, key.clip, m_gesture)});
    return &used.back();
}

void LayerCompositor::blendLayer(QImage &target, const Layer &layer, const ViewPlacement &view,
                                 std::vector<Placed> &used)
{
    if (!layer.visible || layer.transparency <= 0 || layer.image.isNull())
        return;
    if (const Placed *p = placed(layer, view, used))
        blendInto(target, p->image, p->at, layer.mode, layer.transparency);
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
    if (view.viewSize.isEmpty())
        return QImage();
    std::vector<Placed> used;
    // `used` hands out pointers: it must not grow past what was reserved.
    used.reserve(std::size_t(stack.count()));
    m_shrunkUsed.clear();
    m_shrunkUsed.reserve(std::size_t(stack.count()));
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
    keepOnly(stack, view, used);
    return target;
}

void LayerCompositor::keepOnly(const LayerStack &stack, const ViewPlacement &view, std::vector<Placed> &used)
{
    // Keep the pictures below as well: they come back when another layer becomes current.
    std::vector<PlacedKey> keys;
    for (const Layer &layer : stack.layers()) {
        PlacedKey k;
        QPoint at;
        if (placedKey(layer, view, k, at))
            keys.push_back(k);
    }
    const auto wanted = [&](const PlacedKey &k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); };
    const auto have = [&](const PlacedKey &k) {
        return std::any_of(used.begin(), used.end(), [&](const Placed &u) { return u.key == k; });
    };
    for (Placed &p : m_placed) {
        if (wanted(p.key) && !have(p.key))
            used.push_back(std::move(p));
    }
    m_placed = std::move(used);
    // One shrunk copy per picture still in the stack.
    const auto inStack = [&](qint64 k) {
        return std::any_of(stack.layers().begin(), stack.layers().end(),
                           [&](const Layer &l) { return l.image.cacheKey() == k; });
    };
    for (Shrunk &s : m_shrunk) {
        const bool kept = std::any_of(m_shrunkUsed.begin(), m_shrunkUsed.end(),
                                      [&](const Shrunk &u) { return u.pictureKey == s.pictureKey; });
        if (!kept && inStack(s.pictureKey))
            m_shrunkUsed.push_back(std::move(s));
    }
    m_shrunk = std::move(m_shrunkUsed);
    m_shrunkUsed.clear();
}

} // namespace kinetrix::imaging
