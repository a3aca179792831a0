#pragma once

#include "AppSettings.h"
#include "imaging/LandmarkProtocol.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>

// Photo-like posture pictures of a standing figure with round stickers on the view's
// landmarks, as a camera gives them: uneven light, a grid on the wall, sticker-coloured
// objects that are no stickers, blur, sensor noise and JPEG at quality 80.
namespace MarkerPhoto {

// The stickers the settings expect unless told otherwise.
inline const QColor kStickerColour = QColor(QRgb(AppSettings::MarkerSettings::kDefaultColour));

struct Options {
    kinetrix::imaging::PostureView view = kinetrix::imaging::PostureView::Front;
    quint32 seed = 1;
    int width = 3000; // 12 MP upright
    int height = 4000;
    QColor sticker = kStickerColour;
    double stickerDiameter = 32; // pixels
    bool stickers = true;
    QString touching; // a second sticker touches this landmark's
    bool cutAtEdge = false; // one more sticker half outside the picture's left edge
};

struct Photo {
    QImage image; // decoded from the JPEG
    QByteArray jpeg;
    QHash<QString, QPointF> stickers; // the landmarks' sticker centres
    QList<QRectF> distractors;        // sticker-coloured objects that are no stickers
};

Photo render(const Options &options);

} // namespace MarkerPhoto
