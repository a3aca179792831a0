#pragma once

#include "imaging/LandmarkProtocol.h"
#include "imaging/PostureMeasures.h"

#include <QList>
#include <QPointF>
#include <QStringList>

namespace kinetrix::imaging {

// Markers matched to a view's landmarks by where they lie on the body.
struct MarkerAssignment {
    LandmarkSet set;
    QList<QPointF> unassigned; // markers no landmark wanted
    QStringList missing;       // keys of landmarks no marker was found for, in protocol order
};

// The markers' spread is laid over the guide figure's (both scaled to their height), and
// each landmark takes the nearest marker, closest pairs first; a marker farther than a
// twelfth of the figure's height from every free landmark stays unassigned.
MarkerAssignment assignMarkers(PostureView view, const QList<QPointF> &markers);

} // namespace kinetrix::imaging
