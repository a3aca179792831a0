/*
 * Shows a posture picture scaled to fit and centred in the widget, draws the landmarks of the
 * shared LandmarkEditing over it, and lets the mouse edit them: a press near a placed landmark
 * starts dragging it, a press elsewhere on the picture places the next one, and each change emits
 * pointsChanged. Every mouse position goes through viewToImage, so the editing object sees only
 * picture pixel coordinates. LandmarkFigure reads the same editing object to draw a small guide
 * figure that marks the placed landmarks and the next one.
 */
#include "LandmarkView.h"

#include "imaging/LandmarkPainter.h"

#include <QMouseEvent>
#include <QPainter>

using namespace kinetrix::imaging;

namespace {
constexpr double kPointRadius = 5; // view pixels
constexpr double kGrabDistance = 9;
} // namespace

LandmarkView::LandmarkView(kinetrix::analysis::LandmarkEditing &editing, QWidget *parent)
    : QWidget(parent), m_editing(editing)
{
    // Tracking delivers moves without a pressed button, which the magnifier needs to follow the
    // pointer.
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
    // Without a picture the ratios below would divide by a zero width; 1 keeps the mapping
    // defined.
    if (m_picture.isNull())
        return 1;
    // The smaller ratio keeps the aspect and fits both sides: a 1200x1600 picture in a 600x400
    // widget gives min(0.5, 0.25) = 0.25.
    return std::min(width() / double(m_picture.width()), height() / double(m_picture.height()));
}

QPointF LandmarkView::offset() const
{
    // Centres the scaled picture; in that example (600 - 300) / 2 = 150 and (400 - 400) / 2 = 0.
    return {(width() - m_picture.width() * scale()) / 2, (height() - m_picture.height() * scale()) / 2};
}

QPointF LandmarkView::imageToView(QPointF imagePoint) const
{
    return imagePoint * scale() + offset();
}

QPointF LandmarkView::viewToImage(QPointF viewPoint) const
{
    // Inverse of imageToView: in that example, view point (175, 100) gives ((175 - 150) / 0.25,
    // 100 / 0.25) = (100, 400).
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
    // Scales first and then translates, the same order as imageToView, so the landmarks land on
    // the drawn picture.
    const QTransform toView = QTransform::fromScale(scale(), scale()) * QTransform::fromTranslate(offset().x(), offset().y());
    paintLandmarks(painter, m_editing.set(), toView, QRectF(offset(), m_picture.size() * scale()), kPointRadius);
    // Drawn last so it lies over the landmarks.
    paintMagnifier(painter);
}

void LandmarkView::paintMagnifier(QPainter &painter) const
{
    if (!m_pointer)
        return;
    // The square covers 160 / 4 = 40 picture pixels around the pointer, drawn into a 160-pixel box
    // at the top right, 8 pixels in.
    const double sourceSide = kMagnifierSide / double(kMagnifierRate);
    const QRectF source(*m_pointer - QPointF(sourceSide / 2, sourceSide / 2), QSizeF(sourceSide, sourceSide));
    const QRectF target(width() - kMagnifierSide - 8, 8, kMagnifierSide, kMagnifierSide);
    // Without smoothing each picture pixel shows as a 4x4 block, so a point can be placed on an
    // exact pixel; the cross marks the pointer.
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
    // The grab distance is in view pixels; dividing by scale turns it into picture pixels, 9 /
    // 0.25 = 36 at a quarter scale. A hit starts a drag and places nothing.
    m_dragging = m_editing.hitTest(at, kGrabDistance / scale());
    if (!m_dragging.isEmpty())
        return;
    // A point is placed only inside the picture and only when placeNext accepts it.
    if (QRectF(QPointF(0, 0), m_picture.size()).contains(at) && m_editing.placeNext(at)) {
        update();
        emit pointsChanged();
    }
}

void LandmarkView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = viewToImage(event->position());
    const bool inside = !m_picture.isNull() && QRectF(QPointF(0, 0), m_picture.size()).contains(at);
    // Outside the picture the magnifier is hidden, and a drag leaves the point where it last was
    // inside.
    m_pointer = inside ? std::optional<QPointF>(at) : std::nullopt;
    if (!m_dragging.isEmpty() && inside) {
        m_editing.move(m_dragging, at);
        emit pointsChanged();
    }
    update();
}

void LandmarkView::mouseReleaseEvent(QMouseEvent *)
{
    // Ends any drag, whichever button is released.
    m_dragging.clear();
}

void LandmarkView::leaveEvent(QEvent *)
{
    m_pointer.reset();
    update();
}

LandmarkFigure::LandmarkFigure(const kinetrix::analysis::LandmarkEditing &editing, QWidget *parent)
    : QWidget(parent), m_editing(editing)
{
    setFixedSize(120, 200);
}

QRectF LandmarkFigure::figureBox() const
{
    // Keeps the figure's aspect: with the fixed 120x200 size h = 190, centred horizontally with 5
    // pixels above.
    const double h = height() - 10, w = h * kFigureAspect;
    return {(width() - w) / 2, 5, w, h};
}

QPointF LandmarkFigure::landmarkPosition(int index) const
{
    const QRectF box = figureBox();
    // Landmark positions are given as fractions of the figure box.
    const QPointF at = postureLandmarks(m_editing.view()).at(index).figure;
    return {box.left() + at.x() * box.width(), box.top() + at.y() * box.height()};
}

void LandmarkFigure::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = figureBox();
    const auto at = [&box](double x, double y) { return QPointF(box.left() + x * box.width(), box.top() + y * box.height()); };
    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(QColor(235, 235, 235));
    // Head, trunk and two legs, in fractions of the box.
    painter.drawEllipse(QRectF(at(0.41, 0.0), at(0.59, 0.13)));
    painter.drawRoundedRect(QRectF(at(0.28, 0.16), at(0.72, 0.55)), 4, 4);
    painter.drawRect(QRectF(at(0.35, 0.55), at(0.49, 0.98)));
    painter.drawRect(QRectF(at(0.51, 0.55), at(0.65, 0.98)));
    const int next = m_editing.nextIndex();
    const QList<LandmarkDef> &landmarks = postureLandmarks(m_editing.view());
    for (int i = 0; i < landmarks.size(); ++i) {
        const bool placed = m_editing.set().points.contains(landmarks.at(i).key);
        painter.setPen(Qt::NoPen);
        // The next landmark is orange and larger, placed ones red, the rest grey.
        painter.setBrush(i == next ? QColor(255, 140, 0) : placed ? QColor(230, 30, 30) : QColor(120, 120, 120));
        painter.drawEllipse(landmarkPosition(i), i == next ? 5 : 3, i == next ? 5 : 3);
    }
}
