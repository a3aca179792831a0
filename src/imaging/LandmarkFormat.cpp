/*
 * Turns a landmark set into compact JSON text and back. Writing stores each point under its key as
 * a two-number array inside a "points" object. Reading checks the stored format version first and
 * the document's shape second, and every failure goes through failed(), which reports the reason
 * through the optional error pointer.
 */
#include "imaging/LandmarkFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kinetrix::imaging {

namespace {
const QString kPointsField = u"points"_s;

// error may be null, in which case only nullopt reports the failure.
std::optional<LandmarkSet> failed(LandmarkReadError reason, LandmarkReadError *error)
{
    if (error)
        *error = reason;
    return std::nullopt;
}
} // namespace

QString writeLandmarkPoints(const LandmarkSet &set)
{
    QJsonObject points;
    for (auto it = set.points.cbegin(); it != set.points.cend(); ++it)
        points.insert(it.key(), QJsonArray{it.value().x(), it.value().y()});
    return QString::fromUtf8(QJsonDocument(QJsonObject{{kPointsField, points}}).toJson(QJsonDocument::Compact));
}

std::optional<LandmarkSet> readLandmarkPoints(PostureView view, int formatVersion, const QString &text,
                                              LandmarkReadError *error)
{
    // The version is checked before parsing, so a newer layout is reported as Newer even when its
    // JSON would not parse here.
    if (formatVersion > kLandmarkFormatVersion)
        return failed(LandmarkReadError::Newer, error);
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Versions below 1 count as damaged.
    if (formatVersion < 1 || !document.isObject() || !document.object().value(kPointsField).isObject())
        return failed(LandmarkReadError::Damaged, error);
    LandmarkSet set{view, {}};
    const QJsonObject points = document.object().value(kPointsField).toObject();
    for (auto it = points.constBegin(); it != points.constEnd(); ++it) {
        const QJsonArray xy = it.value().toArray();
        // A single malformed or non-finite point rejects the whole set rather than being skipped.
        if (xy.size() != 2 || !xy.at(0).isDouble() || !xy.at(1).isDouble() || !std::isfinite(xy.at(0).toDouble()) ||
            !std::isfinite(xy.at(1).toDouble()))
            return failed(LandmarkReadError::Damaged, error);
        // Keys the view does not know are left out silently; they are not an error.
        if (landmarkIndex(view, it.key()) >= 0)
            set.points.insert(it.key(), QPointF(xy.at(0).toDouble(), xy.at(1).toDouble()));
    }
    // Success also writes None, so the caller never sees an older value.
    if (error)
        *error = LandmarkReadError::None;
    return set;
}

QString landmarkReadErrorMessage(LandmarkReadError error)
{
    switch (error) {
    case LandmarkReadError::Newer: return kLandmarksNewerMessage;
    case LandmarkReadError::Damaged: return kLandmarksDamagedMessage;
    case LandmarkReadError::None: break;
    }
    return {};
}

} // namespace kinetrix::imaging
