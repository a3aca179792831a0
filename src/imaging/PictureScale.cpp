/*
 * Scales the editor's new-object pen width and font height with the picture's height.
 * pictureSizeFactor gives the multiplier, the two helpers apply it with rounding, and
 * PictureDefaults remembers which values the user has changed so later pictures leave those alone.
 */
#include "imaging/PictureScale.h"

#include "imaging/DrawObject.h"

#include <algorithm>
#include <cmath>

namespace kinetrix::imaging {

double pictureSizeFactor(int pictureHeight)
{
    // Example: a 4000-pixel-high picture gives 4.0; any height up to 1000, including 0, gives 1.
    return std::max(1.0, double(pictureHeight) / kReferencePictureHeight);
}

int penWidthForPicture(int penWidth, int pictureHeight)
{
    const long scaled = std::lround(penWidth * pictureSizeFactor(pictureHeight));
    // Example: width 2 at height 4000 rounds to 8; at height 6000 it would be 12 and is held to
    // 10.
    return int(std::clamp(scaled, 1L, long(kMaxPenWidth)));
}

int fontHeightForPicture(int fontHeight, int pictureHeight)
{
    // Negative (pixel) heights scale and stay negative; 0 stays 0.
    return int(std::lround(fontHeight * pictureSizeFactor(pictureHeight)));
}

ObjectDefaults objectDefaultsForPicture(int pictureHeight)
{
    return {penWidthForPicture(kDefaultPenWidth, pictureHeight),
            fontHeightForPicture(kDefaultFontHeight, pictureHeight)};
}

ObjectDefaults PictureDefaults::follow(ObjectDefaults inUse, int pictureHeight)
{
    // A value that differs from the last one set was changed by the user; once true, a flag never
    // clears.
    m_penWidthChosen = m_penWidthChosen || inUse.penWidth != m_set.penWidth;
    m_fontHeightChosen = m_fontHeightChosen || inUse.fontHeight != m_set.fontHeight;
    // Must come after the two comparisons, which need the previously set values.
    m_set = objectDefaultsForPicture(pictureHeight);
    return {m_penWidthChosen ? inUse.penWidth : m_set.penWidth,
            m_fontHeightChosen ? inUse.fontHeight : m_set.fontHeight};
}

} // namespace kinetrix::imaging
