#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>

class QPainter;

namespace kinetrix::imaging::editor {

// The magnifier: a second display layer over the picture that shows the picture beneath it
// enlarged by its rate. Its rectangle is in image pixels; the drawn objects are not in it.
class MagnifierLayer
{
public:
    static constexpr int kSide = 400;
    static constexpr int kMinSide = 16;

    // kSide x kSide with its top-left corner at (W div 2 - 200, H div 2 - 200).
    static MagnifierLayer centredOn(QSize imageSize, int rate);

    QRect rect() const { return m_rect; }
    void setRect(const QRect &rect);
    int rate() const { return m_rate; }
    void setRate(int rate);

    // The picture area shown: the layer's rectangle shrunk by the rate about its centre.
    QRectF sourceRect() const;
    // Paints the magnified picture into target (view coordinates of rect()).
    void paint(QPainter &painter, const QImage &picture, const QRectF &target) const;

    enum class Grip { None, Move, Resize };
    // Near the bottom-right corner resizes, anywhere else inside moves.
    Grip gripAt(QPointF imagePoint, double tolerance) const;
    void drag(Grip grip, QPoint delta, const QRect &startRect);

private:
    QRect m_rect;
    int m_rate = 2;
};

} // namespace kinetrix::imaging::editor
