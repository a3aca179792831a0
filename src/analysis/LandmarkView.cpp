#include "LandmarkView.h"

#include <QMouseEvent>
#include <QPainter>

using namespace kinetrix::imaging;

namespace {
constexpr double kPointRadius = 5; // view pixels
constexpr double kGrabDistance = 9;

// The plumb line runs through the middle of the feet, or of the ankle in a side view.
std::optional<double> plumbX(const LandmarkSet &set)
{
    const QStringList pairs[] = {{QStringLiteral("ankle_r"), QStringLiteral("ankle_l")},
                                 {QStringLiteral("heel_r"), QStringLiteral("heel_l")},
                                 {QStringLiteral("lateral_malleolus"), QStringLiteral("lateral_malleolus")}};
    for (const QStringList &pair : pairs) {
        if (set.points.contains(pair.first()) && set.points.contains(pair.last()))
            return (set.points.value(pair.first()).x() + set.points.value(pair.last()).x()) / 2;
    }
    return std::nullopt;
}
} // namespace

LandmarkView::LandmarkView(kinetrix::analysis::LandmarkEditing &editing, QWidget *parent)
    : QWidget(parent), m_editing(editing)
{
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setMinimumSize(300, 300);
}

void LandmarkView::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

double LandmarkView::scale() const
{
    if (m_picture.isNull())
        return 1;
    return std::min(width() / double(m_picture.width()), height() / double(m_picture.height()));
}

QPointF LandmarkView::offset() const
{
    return {(width() - m_picture.width() * scale()) / 2, (height() - m_picture.height() * scale()) / 2};
}

QPointF LandmarkView::imageToView(QPointF imagePoint) const
{
    return imagePoint * scale() + offset();
}

QPointF LandmarkView::viewToImage(QPointF viewPoint) const
{
    return (viewPoint - offset()) / scale();
}

void LandmarkView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().dark());
    if (m_picture.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(offset(), m_picture.size() * scale()), m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLines(painter);
    paintPoints(painter);
    paintMagnifier(painter);
}

void LandmarkView::paintLines(QPainter &painter) const
{
    const LandmarkSet &set = m_editing.set();
    painter.setPen(QPen(QColor(0, 160, 255), 1, Qt::DashLine));
    if (const std::optional<double> x = plumbX(set)) {
        const double vx = imageToView({*x, 0}).x();
        painter.drawLine(QPointF(vx, offset().y()), QPointF(vx, offset().y() + m_picture.height() * scale()));
    }
    const QList<LandmarkDef> &landmarks = postureLandmarks(set.view);
    if (!landmarks.isEmpty() && set.points.contains(landmarks.first().key)) {
        const double vy = imageToView(set.points.value(landmarks.first().key)).y();
        painter.drawLine(QPointF(offset().x(), vy), QPointF(offset().x() + m_picture.width() * scale(), vy));
    }
}

void LandmarkView::paintPoints(QPainter &painter) const
{
    const LandmarkSet &set = m_editing.set();
    const QList<LandmarkDef> &landmarks = postureLandmarks(set.view);
    for (int i = 0; i < landmarks.size(); ++i) {
        if (!set.points.contains(landmarks.at(i).key))
            continue;
        const QPointF at = imageToView(set.points.value(landmarks.at(i).key));
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(QColor(230, 30, 30));
        painter.drawEllipse(at, kPointRadius, kPointRadius);
        painter.drawText(at + QPointF(kPointRadius + 2, -kPointRadius), QString::number(i + 1));
    }
}

void LandmarkView::paintMagnifier(QPainter &painter) const
{
    if (!m_pointer)
        return;
    const double sourceSide = kMagnifierSide / double(kMagnifierRate);
    const QRectF source(*m_pointer - QPointF(sourceSide / 2, sourceSide / 2), QSizeF(sourceSide, sourceSide));
    const QRectF target(width() - kMagnifierSide - 8, 8, kMagnifierSide, kMagnifierSide);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, m_picture, source);
    painter.setPen(QPen(Qt::yellow, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(target);
    painter.drawLine(QPointF(target.center().x(), target.top()), QPointF(target.center().x(), target.bottom()));
    painter.drawLine(QPointF(target.left(), target.center().y()), QPointF(target.right(), target.center().y()));
}

void LandmarkView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_picture.isNull())
        return;
    const QPointF at = viewToImage(event->position());
    m_dragging = m_editing.hitTest(at, kGrabDistance / scale());
    if (!m_dragging.isEmpty())
        return;
    if (QRectF(QPointF(0, 0), m_picture.size()).contains(at) && m_editing.placeNext(at)) {
        update();
        emit pointsChanged();
    }
}

void LandmarkView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = viewToImage(event->position());
    const bool inside = !m_picture.isNull() && QRectF(QPointF(0, 0), m_picture.size()).contains(at);
    m_pointer = inside ? std::optional<QPointF>(at) : std::nullopt;
    if (!m_dragging.isEmpty() && inside) {
        m_editing.move(m_dragging, at);
        emit pointsChanged();
    }
    update();
}

void LandmarkView::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging.clear();
}

void LandmarkView::leaveEvent(QEvent *)
{
    m_pointer.reset();
    update();
}
