/*
 * Formats exposure seconds: 0.008 becomes "1/125 초"; zero or less gives empty text.
 */
#include "CameraControl.h"

#include <cmath>

QString exposureSecondsText(double seconds)
{
    if (seconds <= 0)
        return {};
    if (seconds < 1.0)
        return QStringLiteral("1/%1 초").arg(std::lround(1.0 / seconds));
    return QStringLiteral("%1 초").arg(seconds, 0, 'g', 3);
}
