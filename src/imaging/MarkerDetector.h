#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

namespace kinetrix::imaging {

// Round coloured stickers found on a posture photograph.
struct DetectedMarker {
    QPointF centre; // picture pixels, to a fraction of a pixel
    double diameter = 0;
};

// Sticker-coloured spots that cannot be used as a marker.
enum class MarkerIssueKind { Touching, OutOfFrame };
struct MarkerIssue {
    MarkerIssueKind kind;
    QPointF where;
};

struct MarkerDetection {
    QList<DetectedMarker> markers; // top to bottom
    QList<MarkerIssue> issues;
};

inline const QString kNoMarkersMessage =
    QStringLiteral("사진에서 마커를 찾지 못했습니다. 설정의 마커 색이 사진의 스티커 색과 같은지 확인하세요.");
// The Korean explanation of an issue, naming where it lies.
QString markerIssueMessage(const MarkerIssue &issue);

// Finds round stickers of about `colour` (hue within a tolerance, whatever the lighting).
// Non-round spots of that colour are ignored; two stickers that touch and stickers cut off
// by the picture's edge are reported instead of guessed at.
MarkerDetection detectMarkers(const QImage &image, const QColor &colour);

} // namespace kinetrix::imaging
