/*
 * Moves landmark sets and measure ranges between the database and the imaging types. load and save
 * pair through the change counter: load returns the stored counter, or none for a new set. save
 * sends it back and returns the counter the server gives. Points are stored as text in a versioned
 * format and read back by the version stored with them. The range helpers look up a measure's
 * normal range by key, classify a value against it and format it for display.
 */
#include "LandmarkStore.h"

#include "Database.h"
#include "DbError.h"
#include "imaging/LandmarkFormat.h"

using namespace Qt::StringLiterals;
using namespace kinetrix::imaging;

namespace kinetrix::analysis {

namespace {

QVariant nodeOrNull(int node)
{
    // Zero or negative means no finding node and is sent as a typed null integer.
    return node > 0 ? QVariant(node) : QVariant(QMetaType::fromType<int>());
}

PixelScale scaleOf(const Dataset &rows, int row)
{
    return {rows.value(row, u"MM_PER_PIXEL"_s).toDouble(), rows.value(row, u"CALIBRATED"_s).toInt() != 0};
}

std::optional<LandmarkSet> setOf(const Dataset &rows, int row, PostureView view, LandmarkReadError *error)
{
    return readLandmarkPoints(view, rows.value(row, u"FORMAT_VERSION"_s).toInt(),
                              rows.value(row, u"POINTS"_s).toString(), error);
}

} // namespace

// Returns the first match as a pointer into the list, valid only while the list is not changed.
const MeasureRange *rangeFor(const QList<MeasureRange> &ranges, const QString &key)
{
    for (const MeasureRange &range : ranges) {
        if (range.key == key)
            return &range;
    }
    return nullptr;
}

// Both ends count as inside: with range 5 to 10, 4.9 is Below, 10 is Inside and 10.1 is Above.
RangeState rangeState(const QList<MeasureRange> &ranges, const QString &key, double value)
{
    const MeasureRange *range = rangeFor(ranges, key);
    if (!range)
        return RangeState::Unknown;
    if (value < range->low)
        return RangeState::Below;
    return value > range->high ? RangeState::Above : RangeState::Inside;
}

QString formatRange(const MeasureRange &range)
{
    const MeasureDef *def = findMeasure(range.key);
    // A measure not in the catalogue is formatted in degrees.
    const MeasureUnit unit = def ? def->unit : MeasureUnit::Degrees;
    const QString high = formatMeasure(range.high, unit);
    // The unit text is stripped from the low end only, so it is written once, after the high end.
    return formatMeasure(range.low, unit).remove(u"°"_s).remove(u" mm"_s) + u" ~ "_s + high;
}

StoredLandmarks LandmarkStore::load(const QString &imageId, PostureView view)
{
    const Dataset rows = m_db.selectProc(u"PICTURE_LANDMARKS_SEL"_s, {imageId});
    // With no stored row, the requested view starts empty with no counter, so a later save sends a
    // null counter.
    if (rows.isEmpty())
        return {{view, {}}, {}, std::nullopt};
    // The view stored with the row wins over the one asked for.
    const auto storedView = PostureView(rows.value(0, u"VIEW_KIND"_s).toInt());
    LandmarkReadError error = LandmarkReadError::None;
    const std::optional<LandmarkSet> set = setOf(rows, 0, storedView, &error);
    // Unreadable points stop the load with an error message instead of returning a partial set.
    if (!set)
        throw DbError(landmarkReadErrorMessage(error));
    return {*set, scaleOf(rows, 0), rows.value(0, u"CHANGE_NO"_s).toInt()};
}

int LandmarkStore::save(const QString &imageId, const StoredLandmarks &read)
{
    const Dataset result = m_db.selectWritingProc(
        u"PICTURE_LANDMARKS_SAVE"_s,
        {imageId, int(read.set.view), kLandmarkFormatVersion, writeLandmarkPoints(read.set), read.scale.mmPerPixel,
         read.scale.calibrated ? 1 : 0, read.changeNo ? QVariant(*read.changeNo) : QVariant(QMetaType::fromType<int>())});
    // The caller passes this new counter to LandmarkEditing::saved so the next save carries it.
    return result.value(0, u"CHANGE_NO"_s).toInt();
}

QList<MemberLandmarks> LandmarkStore::memberSets(const QString &memberUid)
{
    const Dataset rows = m_db.selectProc(u"PICTURE_LANDMARKS_MEMBER"_s, {memberUid});
    QList<MemberLandmarks> sets;
    for (int i = 0; i < rows.recordCount(); ++i) {
        const auto view = PostureView(rows.value(i, u"VIEW_KIND"_s).toInt());
        // Unlike load, an unreadable set is skipped here without an error.
        if (const std::optional<LandmarkSet> set = setOf(rows, i, view, nullptr))
            sets.append({rows.value(i, u"IMAGE_ID"_s).toString(), rows.value(i, u"CHECK_ID"_s).toString(),
                         rows.value(i, u"PICTURE_DATE"_s).toDate(), *set, scaleOf(rows, i)});
    }
    return sets;
}

QList<MeasureRange> LandmarkStore::ranges()
{
    const Dataset rows = m_db.selectProc(u"LANDMARK_RANGE_SEL"_s);
    QList<MeasureRange> list;
    for (int i = 0; i < rows.recordCount(); ++i)
        list.append({rows.value(i, u"MEASURE_KEY"_s).toString(), rows.value(i, u"LOW_VALUE"_s).toDouble(),
                     rows.value(i, u"HIGH_VALUE"_s).toDouble(), rows.value(i, u"FINDING_LOW"_s).toInt(),
                     rows.value(i, u"FINDING_HIGH"_s).toInt(), rows.value(i, u"CHANGE_NO"_s).toInt()});
    return list;
}

void LandmarkStore::updateRange(const MeasureRange &range)
{
    // The range's change counter goes with the update, and finding nodes of zero or less are sent
    // as null.
    m_db.execProc(u"LANDMARK_RANGE_UPD"_s, {range.key, range.low, range.high, nodeOrNull(range.findingLow),
                                            nodeOrNull(range.findingHigh), range.changeNo});
}

} // namespace kinetrix::analysis
