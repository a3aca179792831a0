/*
 * Paints a landmark set in the painter's units. It draws a dashed vertical plumb line, then a
 * dashed horizontal line through the view's first landmark, then each placed landmark as a red dot
 * with a white rim and its number. The painter's state is saved first and restored at the end, so
 * the caller's pen, brush and font are left untouched.
 */
#include "imaging/LandmarkPainter.h"

#include <QPainter>

#include <optional>

namespace kinetrix::imaging {

namespace {

std::optional<double> plumbX(const LandmarkSet &set)
{
    // Pairs are tried in order and the first with both points present is used: ankles in the front
    // view, heels in the back view, and the lateral malleolus in a side view, where the pair
    // repeats one key so x is that point's own x.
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

void paintLandmarks(QPainter &painter, const LandmarkSet &set, const QTransform &toTarget, const QRectF &pictureArea,
                    double pointRadius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 160, 255), pointRadius / 4, Qt::DashLine));
    if (const std::optional<double> x = plumbX(set)) {
        // Only x is needed, because the line spans the picture area's full height.
        const double tx = toTarget.map(QPointF(*x, 0)).x();
        painter.drawLine(QPointF(tx, pictureArea.top()), QPointF(tx, pictureArea.bottom()));
    }
    const QList<LandmarkDef> &landmarks = postureLandmarks(set.view);
    // Nothing is drawn when the first landmark has not been placed.
    if (!landmarks.isEmpty() && set.points.contains(landmarks.first().key)) {
        const double ty = toTarget.map(set.points.value(landmarks.first().key)).y();
        painter.drawLine(QPointF(pictureArea.left(), ty), QPointF(pictureArea.right(), ty));
    }
    QFont font = painter.font();
    // e.g. radius 5 gives 12-pixel digits; the size never drops below 1.
    font.setPixelSize(std::max(1, qRound(pointRadius * 2.4)));
    painter.setFont(font);
    for (int i = 0; i < landmarks.size(); ++i) {
        if (!set.points.contains(landmarks.at(i).key))
            continue;
        const QPointF at = toTarget.map(set.points.value(landmarks.at(i).key));
        painter.setPen(QPen(Qt::white, pointRadius / 3));
        painter.setBrush(QColor(230, 30, 30));
        painter.drawEllipse(at, pointRadius, pointRadius);
        // The number is the landmark's place in the view's list, not among the placed points, so
        // unplaced landmarks leave gaps in the numbering.
        painter.drawText(at + QPointF(pointRadius * 1.4, -pointRadius), QString::number(i + 1));
    }
    painter.restore();
}

} // namespace kinetrix::imaging
