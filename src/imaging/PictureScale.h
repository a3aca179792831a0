#pragma once

namespace kinetrix::imaging {

// The editor's defaults for new objects (line width 2, 32-pixel text) suit pictures up to
// this height. A 12 MP photo shown fitted to the window is drawn at a quarter of its size or
// less, where they shrink to a hair and a smudge; like the posture editor's texts, they grow
// with the picture's height above it.
inline constexpr int kReferencePictureHeight = 1000;
inline constexpr int kMaxPenWidth = 10; // the line-width box's range is 1..10

// 1 up to the reference height, the height over the reference above it.
double pictureSizeFactor(int pictureHeight);
// A pen width in pixels for a picture of that height, within 1..kMaxPenWidth.
int penWidthForPicture(int penWidth, int pictureHeight);
// A font height (negative: pixels) for a picture of that height; 0 (text fitted to its box)
// stays 0.
int fontHeightForPicture(int fontHeight, int pictureHeight);

struct ObjectDefaults {
    int penWidth;
    int fontHeight;

    bool operator==(const ObjectDefaults &) const = default;
};
// The new-object defaults (pen width, font height) for a picture of that height.
ObjectDefaults objectDefaultsForPicture(int pictureHeight);

// Keeps an editor's defaults in step with its picture. A value found changed since it was
// last set is the user's choice and stays from then on, whatever picture comes next.
class PictureDefaults
{
public:
    // The values to use for a picture of that height, given those in use now.
    ObjectDefaults follow(ObjectDefaults inUse, int pictureHeight);

private:
    ObjectDefaults m_set = objectDefaultsForPicture(0);
    bool m_penWidthChosen = false;
    bool m_fontHeightChosen = false;
};

} // namespace kinetrix::imaging
