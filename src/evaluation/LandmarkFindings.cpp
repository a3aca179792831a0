/*
 * Turns a member's landmark sets into visit measures and the texts derived from them.
 * latestMeasures picks each posture view's latest set, plus the latest set of an earlier shooting.
 * It computes the measures of both sets and pairs them by key. suggestFindings checks each measure
 * against its normal range and proposes the low or high catalogue finding that range names, once
 * per finding. suggestionReason, formatChange and measureLines turn these results into the text
 * the result view shows.
 */
#include "LandmarkFindings.h"

#include <QSet>

using namespace Qt::StringLiterals;
using namespace kinetrix::imaging;
using namespace kinetrix::analysis;

namespace kinetrix::evaluation {

namespace {

// The latest set of the view, and the latest of an earlier shooting.
QPair<const MemberLandmarks *, const MemberLandmarks *> lastTwo(const QList<MemberLandmarks> &sets, PostureView view)
{
    // Sets come oldest first, so each later set of the view replaces latest, and a change of
    // shooting moves the old latest into previous. For sets A1, A2 and B, latest is B and previous
    // is A2. The pointers are only valid while `sets` lives.
    const MemberLandmarks *latest = nullptr, *previous = nullptr;
    for (const MemberLandmarks &set : sets) {
        if (set.set.view != view)
            continue;
        if (latest && latest->shootingId != set.shootingId)
            previous = latest;
        latest = &set;
    }
    return {latest, previous};
}

std::optional<double> valueOf(const QList<MeasureValue> &values, const QString &key)
{
    // The first value with the key wins; when none matches, the measure gets no previous value and
    // so no change.
    for (const MeasureValue &value : values) {
        if (value.key == key)
            return value.value;
    }
    return std::nullopt;
}

} // namespace

QList<VisitMeasure> latestMeasures(const QList<MemberLandmarks> &sets)
{
    QList<VisitMeasure> result;
    for (PostureView view : kPostureViews) {
        const auto [latest, previous] = lastTwo(sets, view);
        if (!latest)
            continue;
        // Without an earlier shooting, every measure of the view is left without a previous value.
        const QList<MeasureValue> before = previous ? computeMeasures(previous->set, previous->scale) : QList<MeasureValue>();
        for (const MeasureValue &value : computeMeasures(latest->set, latest->scale))
            result.append({view, value.key, value.value, valueOf(before, value.key)});
    }
    return result;
}

QList<FindingSuggestion> suggestFindings(const QList<VisitMeasure> &measures, const QList<MeasureRange> &ranges)
{
    QList<FindingSuggestion> suggestions;
    QSet<int> nodes;
    for (const VisitMeasure &measure : measures) {
        const RangeState state = rangeState(ranges, measure.key, measure.value);
        const MeasureRange *range = rangeFor(ranges, measure.key);
        // Below picks findingLow and Above findingHigh. A measure without a range, or with a value
        // inside it, gives 0, and only node IDs above 0 are suggested.
        const int node = !range ? 0 : state == RangeState::Below ? range->findingLow
                                  : state == RangeState::Above   ? range->findingHigh
                                                                 : 0;
        // The set keeps only the first measure per finding, so two measures pointing at one
        // finding give one suggestion.
        if (node > 0 && !nodes.contains(node)) {
            nodes.insert(node);
            suggestions.append({node, measure, state});
        }
    }
    return suggestions;
}

QString suggestionReason(const FindingSuggestion &suggestion, const QList<MeasureRange> &ranges)
{
    const MeasureDef *def = findMeasure(suggestion.measure.key);
    const MeasureRange *range = rangeFor(ranges, suggestion.measure.key);
    // Empty when either the measure's definition or its range is unknown.
    if (!def || !range)
        return {};
    return u"%1 %2 (정상범위 %3)"_s.arg(def->name, formatMeasure(suggestion.measure.value, def->unit), formatRange(*range));
}

QString formatChange(const VisitMeasure &measure)
{
    const MeasureDef *def = findMeasure(measure.key);
    if (!measure.previous || !def)
        return {};
    const double change = measure.value - *measure.previous;
    // A change of zero or more gets an explicit "+", so 2.1° shows as "+2.10°" and no change shows
    // as "+0.00°".
    return (change >= 0 ? u"+"_s : QString()) + formatMeasure(change, def->unit);
}

QList<MeasureLine> measureLines(const QList<VisitMeasure> &measures, const QList<MeasureRange> &ranges)
{
    QList<MeasureLine> lines;
    for (const VisitMeasure &m : measures) {
        const MeasureDef *def = findMeasure(m.key);
        // Measures without a definition are left out of the table.
        if (!def)
            continue;
        const MeasureRange *range = rangeFor(ranges, m.key);
        const RangeState state = rangeState(ranges, m.key, m.value);
        lines.append({postureViewName(m.view), def->name, formatMeasure(m.value, def->unit),
                      m.previous ? formatMeasure(*m.previous, def->unit) : QString(), formatChange(m),
                      range ? formatRange(*range) : QString(), state == RangeState::Below || state == RangeState::Above});
    }
    return lines;
}

} // namespace kinetrix::evaluation
