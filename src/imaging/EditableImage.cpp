/*
 * Holds the current picture plus at most one undo snapshot and one redo snapshot. Every change
 * goes through commit, which keeps the old picture as the undo step and empties redo.
 */
#include "imaging/EditableImage.h"

namespace kinetrix::imaging {

void EditableImage::setImage(const QImage &image)
{
    m_image = image;
    m_undo.reset();
    m_redo.reset();
}

void EditableImage::commit(const QImage &next)
{
    // There is only one level: a second edit overwrites the earlier snapshot, so after edits A
    // then B, undo returns to the picture after A.
    m_undo = m_image;
    m_redo.reset();
    m_image = next;
}

bool EditableImage::crop(const RegionSelection &region)
{
    if (isEmpty() || region.isEmpty())
        return false;
    commit(croppedToRegion(m_image, region));
    return true;
}

void EditableImage::blur(const RegionSelection &region)
{
    if (!isEmpty())
        commit(gaussianBlurred(m_image, region));
}

void EditableImage::mirrorLeftRight()
{
    if (!isEmpty())
        commit(mirroredLeftRight(m_image));
}

void EditableImage::mirrorTopBottom()
{
    if (!isEmpty())
        commit(mirroredTopBottom(m_image));
}

bool EditableImage::rotate(double degrees)
{
    if (isEmpty() || degrees == 0)
        return false;
    commit(rotatedCounterClockwise(m_image, degrees, m_background));
    return true;
}

void EditableImage::applyEffects(const ImageEffects &effects, const RegionSelection &region)
{
    if (!isEmpty() && !effects.isNeutral())
        commit(withEffects(m_image, effects, region));
}

void EditableImage::replace(const QImage &edited)
{
    commit(edited);
}

bool EditableImage::undo()
{
    if (!m_undo)
        return false;
    // Undo and redo swap the current picture with the stored snapshot and empty the slot they
    // used, so undo, redo, undo moves back and forth between two pictures.
    m_redo = m_image;
    m_image = *m_undo;
    m_undo.reset();
    return true;
}

bool EditableImage::redo()
{
    if (!m_redo)
        return false;
    m_undo = m_image;
    m_image = *m_redo;
    m_redo.reset();
    return true;
}

} // namespace kinetrix::imaging
