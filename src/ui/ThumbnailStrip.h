#pragma once

#include "PictureSinks.h"

#include <QListWidget>

#include <functional>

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
    int indexOfName(const QString &name) const; // -1 when no thumbnail has it
    // Runs `fill` (which refills the strip) without telling anyone the selection moved, and
    // selects the picture that was selected before when it is still there: the window goes
    // on showing its picture, only the thumbnails are drawn anew.
    void refillKeepingSelection(const std::function<void()> &fill);
    // Cells `height` high and a third of that wide, as the posture windows size them.
    void setCellHeight(int height);
    QSize cellSize() const { return iconSize(); }

    // Lets the user drag a thumbnail out of the strip (left button held and moved); the
    // drag carries the picture ID and which strip it came from.
    void setDragSource(bool on);
    // The picture a drag carries when it started on `strip`; empty for any other drag.
    static QString draggedPicture(const QMimeData *mime, const ThumbnailStrip *strip);

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
};
