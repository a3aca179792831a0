#pragma once

#include "imaging/editor/ImageEditorView.h"

#include <QMimeData>

#include <functional>

// A compare slot's picture view. Takes only the drags its host recognises (the member
// column's thumbnail strip): `pictureOf` names the picture a drag carries, empty for any
// other drag, which the view then refuses.
class CompareSlotView : public kinetrix::imaging::editor::ImageEditorView {
    Q_OBJECT
public:
    using PictureOfDrag = std::function<QString(const QMimeData *mime)>;

    explicit CompareSlotView(QWidget *parent = nullptr) : ImageEditorView(parent) {}
    void setPictureOfDrag(PictureOfDrag pictureOf) { m_pictureOf = std::move(pictureOf); }

signals:
    void pictureDropped(const QString &imageId);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString pictureOf(const QDropEvent *event) const;

    PictureOfDrag m_pictureOf;
};
