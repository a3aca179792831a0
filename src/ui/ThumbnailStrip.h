#pragma once

#include "PictureSinks.h"

#include <QListWidget>

// A strip of picture thumbnails; each item's name is its picture ID. Holds only the small
// thumbnails; the full pictures stay as JPEG bytes in the picture cache.
class ThumbnailStrip : public QListWidget, public ThumbnailSink {
    Q_OBJECT
public:
    explicit ThumbnailStrip(QWidget *parent = nullptr);

    void clearThumbnails() override;
    void appendThumbnail(const QImage &thumbnail, const QString &name) override;
    void finishThumbnails() override;

    int thumbnailCount() const { return count(); }
    QString nameAt(int index) const;
    QString selectedName() const;
    // Cells `height` high and a third of that wide, as the posture windows size them.
    void setCellHeight(int height);
    QSize cellSize() const { return iconSize(); }
};
