#pragma once

#include "imaging/PostureMeasures.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Database;

namespace kinetrix::analysis {

// A picture's landmark set as stored, with the change number it was read at.
struct StoredLandmarks {
    imaging::LandmarkSet set;
    imaging::PixelScale scale;
    std::optional<int> changeNo; // nullopt: nothing stored yet
};

// A normal range of one measure and the catalogue findings a value outside suggests.
struct MeasureRange {
    QString key;
    double low = 0;
    double high = 0;
    int findingLow = 0; // 0: none
    int findingHigh = 0;
    int changeNo = 0;
};

enum class RangeState { Inside, Below, Above, Unknown };
// Where a value lies against the range of its measure in `ranges` (Unknown without one).
RangeState rangeState(const QList<MeasureRange> &ranges, const QString &key, double value);
const MeasureRange *rangeFor(const QList<MeasureRange> &ranges, const QString &key);
// "50.00 ~ 70.00°" in the measure's unit.
QString formatRange(const MeasureRange &range);

// A member's landmark set of one picture, for the change between visits.
struct MemberLandmarks {
    QString imageId;
    QString shootingId;
    QDate date;
    imaging::LandmarkSet set;
    imaging::PixelScale scale;
};

// Landmark sets of pictures (their own table: the drawing never carries them) and the
// measures' normal ranges that item administrators keep.
class LandmarkStore {
public:
    explicit LandmarkStore(Database &db) : m_db(db) {}

    // What is stored for the picture; an empty set of `view` when nothing is. A set of a
    // newer format or an unreadable one throws DbError with the Korean reason.
    StoredLandmarks load(const QString &imageId, imaging::PostureView view);
    // Stores the set over the one read as `read.changeNo`; returns the new change number. A
    // set saved elsewhere meanwhile, or one of a newer format, is refused whole.
    int save(const QString &imageId, const StoredLandmarks &read);

    // Sets of the member's pictures, oldest shooting first; sets this program cannot read
    // are left out.
    QList<MemberLandmarks> memberSets(const QString &memberUid);

    QList<MeasureRange> ranges();
    // Only item administrators may; a range changed elsewhere meanwhile is refused.
    void updateRange(const MeasureRange &range);

private:
    Database &m_db;
};

} // namespace kinetrix::analysis
