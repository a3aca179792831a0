#pragma once

#include "LandmarkStore.h"
#include "imaging/MarkerAssignment.h"
#include "imaging/PostureMeasures.h"

#include <QString>

namespace kinetrix::analysis {

// The landmark set a window edits: points placed in the protocol's order, dragged, or
// taken from detected markers, against the set as last stored.
class LandmarkEditing {
public:
    void loaded(const StoredLandmarks &stored);
    const StoredLandmarks &stored() const { return m_stored; }
    const imaging::LandmarkSet &set() const { return m_set; }
    imaging::PostureView view() const { return m_set.view; }
    bool unsaved() const { return m_set != m_stored.set || m_scale.mmPerPixel != m_stored.scale.mmPerPixel; }

    // Another view starts an empty set of its landmarks.
    void setView(imaging::PostureView view);
    void clearPoints() { m_set.points.clear(); }

    // The first landmark of the protocol not yet placed; -1 when all are.
    int nextIndex() const;
    QString nextName() const; // empty when all are placed
    // Places the next landmark there; false when all are placed.
    bool placeNext(QPointF imagePoint);
    // The placed landmark within `tolerance` image pixels, nearest first; empty if none.
    QString hitTest(QPointF imagePoint, double tolerance) const;
    void move(const QString &key, QPointF imagePoint);
    // Markers replace the points of the landmarks they were assigned to.
    void takeMarkers(const imaging::MarkerAssignment &assignment);

    imaging::PixelScale scale() const { return m_scale; }
    void setScale(const imaging::PixelScale &scale) { m_scale = scale; }
    QList<imaging::MeasureValue> measures() const { return imaging::computeMeasures(m_set, m_scale); }

    // What to store: the edited set over the one read.
    StoredLandmarks toStore() const { return {m_set, m_scale, m_stored.changeNo}; }
    void saved(int changeNo);

private:
    StoredLandmarks m_stored;
    imaging::LandmarkSet m_set;
    imaging::PixelScale m_scale;
};

} // namespace kinetrix::analysis
