#pragma once

#include <QImage>
#include <QWidget>

// A picture view for the photo dialogs: fits and stretches the picture to the view as
// asked, draws a rectangular region selection with the left mouse button (in picture
// coordinates), and pans with Ctrl held.
class PhotoView : public QWidget {
    Q_OBJECT
public:
    explicit PhotoView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    // A live frame shown turned clockwise by quarterTurns × 90°. The turned picture is made
    // only when image() asks for it; painting turns the frame on the fly, so a frame that
    // is only looked at costs one scaled draw.
    void setFrame(const QImage &frame, int quarterTurns);
    // The picture as shown (turned).
    const QImage &image() const;
    QSize pictureSize() const;
    bool isEmpty() const { return m_source.isNull(); }
    void clear();

    // Fit shrinks a large picture into the view; stretch enlarges a small one.
    void setFitting(bool fit, bool stretch);
    bool fits() const { return m_fit; }
    bool stretches() const { return m_stretch; }

    void setRegionSelectionEnabled(bool on) { m_selecting = on; }
    // The selected rectangle in picture coordinates; empty when there is none.
    QRect region() const { return m_region; }
    void setRegion(const QRect &rect);
    void clearRegion();

    // Where a picture point is drawn in the widget (for tests and tools).
    QPointF toWidget(const QPointF &imagePoint) const;
    QPointF toImage(const QPointF &widgetPoint) const;
    QPointF panOffset() const { return m_pan; }

signals:
    void regionChanged();

protected:
    // Screen-only drawing over the picture (guides, overlays), under the region outline;
    // `picture` is where the picture lies in the widget.
    virtual void paintOverlay(QPainter &painter, const QRectF &picture);
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double scale() const;
    QPointF origin() const;
    QPoint clampedImagePoint(const QPointF &widgetPoint) const;

    enum class Drag { None, Select, Pan };
    QImage m_source;             // as delivered
    int m_turns = 0;             // clockwise quarter turns of m_source
    mutable QImage m_image;      // m_source turned, made on demand
    mutable bool m_imageStale = false;
    QRect m_region;
    QPoint m_anchor;
    QPointF m_lastMouse;
    QPointF m_pan;
    Drag m_drag = Drag::None;
    bool m_fit = true;
    bool m_stretch = true;
    bool m_selecting = false;
};
