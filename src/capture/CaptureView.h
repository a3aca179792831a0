#pragma once

#include "PhotoView.h"

#include <optional>

// The capture window's large view: the photo view with screen-only aids over the picture —
// the red guide lines through its centre with an optional level readout, and the ghost of
// the last visit at an adjustable opacity. None of them is ever part of image().
class CaptureView : public PhotoView {
    Q_OBJECT
public:
    static constexpr int kDefaultGhostOpacity = 40;

    explicit CaptureView(QWidget *parent = nullptr);

    void setGuideLines(bool on);
    bool guideLines() const { return m_guides; }
    // The camera's tilt from level; shown beside the guide lines when known.
    void setLevel(std::optional<double> degrees);
    std::optional<double> level() const { return m_level; }
    static QString levelText(double degrees);

    // Laid over the picture at `area` of a frame of `frame`'s size, scaled to the picture
    // shown; stretched over the whole picture when the place is not known. Empty for none.
    void setGhost(const QImage &ghost, const QRect &area = {}, const QSize &frame = {});
    const QImage &ghost() const { return m_ghost; }
    // Where the ghost lies, in the shown picture's pixels (empty without ghost or picture).
    QRectF ghostArea() const;
    void setGhostOpacity(int percent);
    int ghostOpacity() const { return m_ghostOpacity; }

protected:
    void paintOverlay(QPainter &painter, const QRectF &picture) override;

private:
    void paintGuides(QPainter &painter, const QRectF &picture) const;

    QImage m_ghost;
    QRect m_ghostArea;
    QSize m_ghostFrame;
    int m_ghostOpacity = kDefaultGhostOpacity;
    bool m_guides = false;
    std::optional<double> m_level;
};
