/*
 * Turns the findings of an evaluation into the lines of the result table and labels each finding's
 * change against the previous evaluation. markProgress writes the label into each finding's
 * previous field, and findingRow copies that field into every row, so markProgress has to run
 * before resultRows for the label to show. resultRows spreads each finding over one row per
 * exercise it lists. All rows of one finding share the finding's number.
 */
#include "ResultTable.h"

#include "EvaluationTexts.h"

#include <QHash>

#include <tuple>

namespace kinetrix::evaluation {

namespace {
// Fills the columns shared by all rows of one finding, turning the grade and side codes into their
// texts. The exercise columns stay empty here; resultRows sets them once per exercise.
ResultRow findingRow(int number, const FindingSummary &finding)
{
    ResultRow row;
    row.id = number;
    row.bodyPoint = finding.body;
    row.checkItem = finding.finding;
    row.checkLevel = EvaluationTexts::gradeText(finding.grade);
    row.checkLevelNo = finding.grade;
    row.directionKind = EvaluationTexts::sideText(finding.side);
    row.previous = finding.previous;
    return row;
}
} // namespace

QVector<ResultRow> resultRows(const QVector<FindingSummary> &findings, ExerciseFilter filter)
{
    QVector<ResultRow> rows;
    for (int k = 0; k < findings.size(); ++k) {
        const FindingSummary &finding = findings.at(k);
        // The number is the index plus one, so IDs count findings from 1 and every row of a
        // finding repeats it. For example, the finding at index 2 with two listed exercises gives
        // two rows with id 3.
        const ResultRow base = findingRow(k + 1, finding);
        // A finding with no exercises still takes one row, whatever the filter.
        if (finding.exercises.isEmpty()) {
            rows.append(base);
            continue;
        }
        for (const PrescribedExercise &exercise : finding.exercises) {
            // Under Selected a deselected exercise is skipped, so a finding whose exercises are
            // all deselected adds no row at all.
            if (filter == ExerciseFilter::Selected && !exercise.selected)
                continue;
            ResultRow row = base;
            row.practiceName = exercise.name;
            row.practiceId = exercise.practiceId;
            rows.append(row);
        }
    }
    return rows;
}

QString progressText(int previousGrade, int grade)
{
    // A previous grade of 0 or less means there was no matching earlier finding; markProgress
    // passes 0 once a node's earlier grades are used up.
    if (previousGrade <= 0)
        return QStringLiteral("신규");
    QString change;
    // The zero-grade test comes first, so a resolved finding takes that label whatever its
    // previous grade was.
    if (grade <= 0)
        change = QStringLiteral("해소");
    else if (grade < previousGrade)
        change = QStringLiteral("개선");
    else if (grade > previousGrade)
        change = QStringLiteral("악화");
    else
        change = QStringLiteral("유지");
    // Example: previousGrade 3 and grade 2 give the text of grade 3 followed by the improved label
    // in parentheses.
    return EvaluationTexts::gradeText(previousGrade) + QLatin1Char('(') + change + QLatin1Char(')');
}

QVector<GradedNode> markProgress(QVector<FindingSummary> &findings, const QVector<GradedNode> &previous)
{
    // The previous grades of each node and side, in recording order, consumed as they are matched.
    using Key = QPair<int, int>;
    QHash<Key, QVector<int>> before;
    for (const GradedNode &p : previous)
        before[Key(p.node, p.side)].append(p.grade);
    QHash<Key, int> used;
    for (FindingSummary &finding : findings) {
        const Key key(finding.node, finding.side);
        const QVector<int> &grades = before.value(key);
        // The first lookup of a key inserts 0, so n is the index of the next unused earlier grade
        // for that node and side. Example: earlier grades 2 then 3 for (5, 1) pair the first
        // current finding of (5, 1) with 2 and the second with 3; a third gets 0 and so the new
        // label.
        int &n = used[key];
        finding.previous = progressText(n < grades.size() ? grades.at(n) : 0, finding.grade);
        ++n;
    }
    QVector<GradedNode> resolved;
    // Grades from the used count onward had no current finding to match. A key never met in the
    // findings has a used count of 0, so all of its grades are kept.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        for (int i = used.value(it.key()); i < it.value().size(); ++i)
            resolved.append({it.key().first, it.key().second, it.value().at(i)});
    // The QHash iteration order is unspecified, so the leftovers are sorted by node, then side.
    std::sort(resolved.begin(), resolved.end(), [](const GradedNode &a, const GradedNode &b) {
        return std::tie(a.node, a.side) < std::tie(b.node, b.side);
    });
    return resolved;
}

} // namespace kinetrix::evaluation
