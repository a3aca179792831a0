#pragma once

#include "LandmarkStore.h"

#include <QList>
#include <QString>

#include <optional>

namespace kinetrix::evaluation {

// A measure of the member's latest photograph of a view, with the value of the same view
// in the shooting before it.
struct VisitMeasure {
    imaging::PostureView view;
    QString key;
    double value = 0;
    std::optional<double> previous;
};

// The measures of each view's latest landmark set (sets oldest first, as the store gives
// them), each with the previous shooting's value when that shooting has the view.
QList<VisitMeasure> latestMeasures(const QList<analysis::MemberLandmarks> &sets);

// A catalogue finding a measure outside its normal range suggests.
struct FindingSuggestion {
    int node = 0;
    VisitMeasure measure;
    analysis::RangeState state = analysis::RangeState::Inside;
};

// One suggestion per finding, from the first measure that suggests it.
QList<FindingSuggestion> suggestFindings(const QList<VisitMeasure> &measures,
                                         const QList<analysis::MeasureRange> &ranges);
// "두개척추각 45.20° (정상범위 50.00 ~ 70.00°)"
QString suggestionReason(const FindingSuggestion &suggestion, const QList<analysis::MeasureRange> &ranges);
// "+2.10°" / "-3.0 mm"; empty without a previous value.
QString formatChange(const VisitMeasure &measure);

// A line of the measures table of the result view.
struct MeasureLine {
    QString view;
    QString name;
    QString value;
    QString previous;
    QString change;
    QString range;
    bool outside = false;
};
QList<MeasureLine> measureLines(const QList<VisitMeasure> &measures, const QList<analysis::MeasureRange> &ranges);

} // namespace kinetrix::evaluation
