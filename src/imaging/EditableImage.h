#pragma once

#include "imaging/ImageEdits.h"
#include "imaging/Picture.h"

#include <optional>

namespace kinetrix::imaging {

// The picture under edit with its one-step undo and redo lists. Every edit that changes
// the picture replaces the undo step; drawing objects are not part of it.
class EditableImage
{
public:
    const QImage &image() const { return m_image; }
    bool isEmpty() const { return m_image.isNull() || m_image.width() == 0 || m_image.height() == 0; }
    // A new picture: undo and redo are emptied.
    void setImage(const QImage &image);

    const QColor &background() const { return m_background; }
    void setBackground(const QColor &c) { m_background = c; }

    bool crop(const RegionSelection &region); // nothing without a region
    void blur(const RegionSelection &region);
    void mirrorLeftRight();
    void mirrorTopBottom();
    bool rotate(double degreesCounterClockwise); // 0 changes nothing
    void applyEffects(const ImageEffects &effects, const RegionSelection &region);
    // Any other edit computed by the caller.
    void replace(const QImage &edited);

    bool canUndo() const { return m_undo.has_value(); }
    bool canRedo() const { return m_redo.has_value(); }
    bool undo();
    bool redo();

private:
    void commit(const QImage &next);

    QImage m_image;
    QColor m_background = Qt::white;
    std::optional<QImage> m_undo;
    std::optional<QImage> m_redo;
};

} // namespace kinetrix::imaging
