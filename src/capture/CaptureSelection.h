#pragma once

#include <QImage>
#include <QRect>

// What a capture keeps of the large view's picture: the selected area, the whole picture
// when nothing is selected; empty when there is no picture.
QImage selectedArea(const QImage &picture, const QRect &region);
// Where that area lies in the picture (the picture's whole rectangle without a selection).
QRect selectedRect(const QImage &picture, const QRect &region);
// The 200-pixel band round the middle of a picture, over its full height (x from
// W div 2 − 100 up to W div 2 + 100, that one excluded), clipped to the picture.
QRect centreBand(const QSize &size);
