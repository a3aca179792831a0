#pragma once

#include "LandmarkEditing.h"

#include <QImage>
#include <QWidget>

// A posture photograph fitted into the widget with its landmarks, the plumb line through
// the middle of the feet and a level line, and a magnifier around the pointer. A click
// places the next landmark; dragging a placed one moves it.
class LandmarkView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMagnifierSide = 160;
    static constexpr int kMagnifierRate = 4;

    LandmarkView(kinetrix::analysis::LandmarkEditing &editing, QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    QPointF imageToView(QPointF imagePoint) const;
    QPointF viewToImage(QPointF viewPoint) const;
    // The image point the magnifier shows, when the pointer is over the picture.
    std::optional<QPointF> magnified() const { return m_pointer; }

signals:
    void pointsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    double scale() const;
    QPointF offset() const;
    void paintMagnifier(QPainter &painter) const;

    kinetrix::analysis::LandmarkEditing &m_editing;
    QImage m_picture;
    QString m_dragging;
    std::optional<QPointF> m_pointer;
};

// The small guide figure: where each landmark of the view lies, the next one marked.
class LandmarkFigure : public QWidget {
    Q_OBJECT
public:
    LandmarkFigure(const kinetrix::analysis::LandmarkEditing &editing, QWidget *parent = nullptr);
    // Where the figure draws landmark `index` of the view, in widget pixels.
    QPointF landmarkPosition(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF figureBox() const;
    const kinetrix::analysis::LandmarkEditing &m_editing;
};
