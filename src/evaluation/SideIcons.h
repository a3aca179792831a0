#pragma once

#include <QIcon>

// The icon of a side in the finding lists: 1 left, 2 right, 3 both; null for none.
QIcon sideIcon(int side);
