/*
 * Keeps two copies of a landmark set, the working set and the set as last read or saved, plus a
 * pixel scale. loaded sets both copies, and edits change only the working one. saved copies the
 * working set back under the new change counter, so unsaved goes false after either call.
 * Placement follows the order of postureLandmarks for the current view.
 */
#include "LandmarkEditing.h"

#include <QLineF>

using namespace kinetrix::imaging;

namespace kinetrix::analysis {

void LandmarkEditing::loaded(const StoredLandmarks &stored)
{
    m_stored = stored;
    m_set = stored.set;
    m_scale = stored.scale;
}

void LandmarkEditing::setView(PostureView view)
{
    // Choosing the current view again keeps the placed points.
    if (view == m_set.view)
        return;
    m_set = {view, {}};
}

int LandmarkEditing::nextIndex() const
{
    const QList<LandmarkDef> &landmarks = postureLandmarks(m_set.view);
    for (int i = 0; i < landmarks.size(); ++i) {
        // Checks keys in protocol order, so a point removed in the middle is placed again before
        // later ones.
        if (!m_set.points.contains(landmarks.at(i).key))
            return i;
    }
    return -1;
}

QString LandmarkEditing::nextName() const
{
    const int next = nextIndex();
    return next < 0 ? QString() : postureLandmarks(m_set.view).at(next).name;
}

bool LandmarkEditing::placeNext(QPointF imagePoint)
{
    const int next = nextIndex();
    if (next < 0)
        return false;
    m_set.points.insert(postureLandmarks(m_set.view).at(next).key, imagePoint);
    return true;
}

QString LandmarkEditing::hitTest(QPointF imagePoint, double tolerance) const
{
    QString nearest;
    // Starts at the tolerance and accepts equal distances, so a point exactly at the tolerance is
    // hit. On a tie the later key in map order wins: with tolerance 5, points at 3 and 3 return
    // the second.
    double best = tolerance;
    for (auto it = m_set.points.cbegin(); it != m_set.points.cend(); ++it) {
        const double d = QLineF(it.value(), imagePoint).length();
        if (d <= best) {
            best = d;
            nearest = it.key();
        }
    }
    return nearest;
}

void LandmarkEditing::move(const QString &key, QPointF imagePoint)
{
    // An unknown key is ignored, so move never adds a landmark.
    if (m_set.points.contains(key))
        m_set.points.insert(key, imagePoint);
}

void LandmarkEditing::takeMarkers(const MarkerAssignment &assignment)
{
    // Assigned keys overwrite or add points; points the assignment does not name stay as they
    // were.
    for (auto it = assignment.set.points.cbegin(); it != assignment.set.points.cend(); ++it)
        m_set.points.insert(it.key(), it.value());
}

void LandmarkEditing::saved(int changeNo)
{
    // Takes the current scale too, so a scale change alone is also no longer unsaved.
    m_stored = {m_set, m_scale, changeNo};
}

} // namespace kinetrix::analysis
