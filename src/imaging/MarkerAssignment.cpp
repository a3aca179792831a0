/*
 * Matches detected marker points to a posture view's landmarks by shape alone. Both point sets are
 * normalised to height units around their median x, every landmark–marker distance is computed,
 * and the closest pairs are taken greedily. The result holds each matched landmark key with its
 * marker's original position, the landmarks left unmatched, and the markers left over.
 */
#include "imaging/MarkerAssignment.h"

#include <QLineF>

#include <algorithm>

namespace kinetrix::imaging {

namespace {

constexpr double kMaxDistance = 0.08; // of the figure's height

// Points in units of their vertical spread, centred on their median x: a stray marker
// beside the body moves neither scale nor centre much.
QList<QPointF> normalised(const QList<QPointF> &points)
{
    // Expects at least one point, since top and bottom start from the first one.
    double top = points.first().y(), bottom = top;
    std::vector<double> xs;
    for (const QPointF &p : points) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
        xs.push_back(p.x());
    }
    std::nth_element(xs.begin(), xs.begin() + std::ptrdiff_t(xs.size() / 2), xs.end());
    // For an even count this takes the upper of the two middle x values. When all points share one
    // y, the height falls back to 1 so nothing divides by zero.
    const double centre = xs[xs.size() / 2], height = bottom > top ? bottom - top : 1;
    QList<QPointF> result;
    for (const QPointF &p : points)
        result << QPointF((p.x() - centre) / height, (p.y() - top) / height);
    return result;
}

struct Pair {
    double distance;
    int landmark;
    int marker;
};

} // namespace

MarkerAssignment assignMarkers(PostureView view, const QList<QPointF> &markers)
{
    const QList<LandmarkDef> &landmarks = postureLandmarks(view);
    MarkerAssignment result{{view, {}}, {}, {}};
    if (markers.isEmpty()) {
        for (const LandmarkDef &def : landmarks)
            result.missing << def.key;
        return result;
    }
    QList<QPointF> figure;
    for (const LandmarkDef &def : landmarks)
        figure << QPointF(def.figure.x() * kFigureAspect, def.figure.y());
    const QList<QPointF> expected = normalised(figure), found = normalised(markers);

    std::vector<Pair> pairs;
    for (int l = 0; l < landmarks.size(); ++l) {
        for (int m = 0; m < markers.size(); ++m)
            pairs.push_back({QLineF(expected.at(l), found.at(m)).length(), l, m});
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair &a, const Pair &b) { return a.distance < b.distance; });
    std::vector<bool> landmarkTaken(size_t(landmarks.size())), markerTaken(size_t(markers.size()));
    // Pairs are taken shortest first, and each landmark and each marker is used at most once. Both
    // sets are 1 unit tall after normalising, so a marker farther than 8% of that height from a
    // landmark is never matched to it, even when nothing closer claims either one.
    for (const Pair &pair : pairs) {
        if (pair.distance > kMaxDistance || landmarkTaken[size_t(pair.landmark)] || markerTaken[size_t(pair.marker)])
            continue;
        landmarkTaken[size_t(pair.landmark)] = markerTaken[size_t(pair.marker)] = true;
        result.set.points.insert(landmarks.at(pair.landmark).key, markers.at(pair.marker));
    }
    for (int l = 0; l < landmarks.size(); ++l) {
        if (!landmarkTaken[size_t(l)])
            result.missing << landmarks.at(l).key;
    }
    for (int m = 0; m < markers.size(); ++m) {
        if (!markerTaken[size_t(m)])
            result.unassigned << markers.at(m);
    }
    return result;
}

} // namespace kinetrix::imaging
