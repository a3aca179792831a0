#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// What the data module fills: a strip of named thumbnails (the name is the picture ID).
class ThumbnailSink {
public:
    virtual ~ThumbnailSink() = default;
    virtual void clearThumbnails() = 0;
    virtual void appendThumbnail(const QImage &thumbnail, const QString &name) = 0;
    // Repaint and select the first thumbnail; called also when filling was interrupted.
    virtual void finishThumbnails() = 0;
};

// A vector-object layer that takes a stored drawing (the bytes of DRAW_DATA).
class DrawingLayerSink {
public:
    virtual ~DrawingLayerSink() = default;
    virtual void loadDrawingFromBytes(const QByteArray &bytes) = 0;
};
