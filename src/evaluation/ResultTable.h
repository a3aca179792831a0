#pragma once

#include <QString>
#include <QVector>

namespace kinetrix::evaluation {

// One exercise of a finding's prescription.
struct PrescribedExercise {
    int practiceId = 0;
    QString name;
    bool selected = true;
};

// One finding as the result view lists it. A finding resolved since the previous evaluation
// has grade 0 and no exercises.
struct FindingSummary {
    int node = 0; // the catalogue leaf
    QString body;
    QString finding;
    int grade = 0;
    int side = 0;
    QVector<PrescribedExercise> exercises;
    QString previous; // "이전": the grade in the previous evaluation and how it changed
};

// One line of the result table: a finding with one of its exercises.
struct ResultRow {
    int id = 0; // the finding's number, from 1
    QString bodyPoint;
    QString checkItem;
    QString practiceName;
    int practiceId = 0;
    QString checkLevel;
    int checkLevelNo = 0;
    QString directionKind;
    QString previous;
};

// "선택" lists the chosen exercises only, "전체" every prescribed one.
enum class ExerciseFilter { Selected, All };

// A finding without exercises gives one row without an exercise in both modes; a finding
// whose exercises are all deselected gives none under "선택".
QVector<ResultRow> resultRows(const QVector<FindingSummary> &findings, ExerciseFilter filter);

struct GradedNode {
    int node = 0;
    int side = 0;
    int grade = 0;
};

// "이전" of each finding from the previous evaluation's findings of the same node and side (a
// node recorded twice on one side is matched occurrence by occurrence). Returns the previous
// findings no longer found.
QVector<GradedNode> markProgress(QVector<FindingSummary> &findings, const QVector<GradedNode> &previous);
// "신규", or the previous grade with "개선", "악화", "유지" or (grade 0) "해소".
QString progressText(int previousGrade, int grade);

} // namespace kinetrix::evaluation
