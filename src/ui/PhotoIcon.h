#pragma once

#include <QIcon>

class QImage;

// An icon of a photograph that keeps its colours when its item is selected: styles tint a
// selected icon with the highlight colour, which turned posture photographs blue and made
// the current one look like another. The selection shows through the item's frame instead.
QIcon photoIcon(const QImage &picture);
