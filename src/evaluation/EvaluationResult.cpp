/*
 * Builds the finding summaries of one evaluation from StaticCheckStore. The name tables for body
 * regions, findings and exercises are loaded once. Each recorded finding then gets its names and
 * its prescription, and markProgress compares the list with the previous evaluation's graded
 * nodes. The nodes it returns as gone are appended after the recorded ones. They are named through
 * the catalogue's node-to-body map, since they have no ITEM_MAIN value here.
 */
#include "EvaluationResult.h"

#include "StaticCheckStore.h"

#include <QHash>

namespace kinetrix::evaluation {

namespace {
const QString kId = QStringLiteral("ID");

// Maps each row's ID to its name field; when an ID repeats, the last row's name replaces the
// earlier one.
QHash<int, QString> namesOf(const Dataset &rows, const QString &nameField)
{
    QHash<int, QString> names;
    for (int i = 0; i < rows.recordCount(); ++i)
        names.insert(rows.value(i, kId).toInt(), rows.value(i, nameField).toString());
    return names;
}

struct Names {
    QHash<int, QString> bodies;
    QHash<int, QString> results;
    QHash<int, QString> exercises;
    // Maps a catalogue node ID to its BODY_ID, so that findings present only in the previous
    // evaluation can still be given a region name.
    QHash<int, int> bodyOfNode;
};

Names loadNames(StaticCheckStore &store)
{
    Names names;
    names.bodies = namesOf(store.bodyNames(), QStringLiteral("ITEM_NAME"));
    names.results = namesOf(store.resultNames(), QStringLiteral("ITEM_NAME"));
    names.exercises = namesOf(store.exercises(), QStringLiteral("P_NAME"));
    const Dataset tree = store.catalogue();
    for (int i = 0; i < tree.recordCount(); ++i)
        names.bodyOfNode.insert(tree.value(i, kId).toInt(), tree.value(i, QStringLiteral("BODY_ID")).toInt());
    return names;
}

QVector<PrescribedExercise> exercisesOf(StaticCheckStore &store, int findingId, const Names &names)
{
    QVector<PrescribedExercise> list;
    const Dataset rows = store.prescriptions(findingId);
    for (int i = 0; i < rows.recordCount(); ++i) {
        const int practice = rows.value(i, QStringLiteral("PRACTICE_ID")).toInt();
        // Only an IS_SELECTED of exactly 1 marks the exercise as chosen. An exercise missing from
        // the catalogue gets an empty name rather than an error.
        list.append({practice, names.exercises.value(practice), rows.value(i, QStringLiteral("IS_SELECTED")).toInt() == 1});
    }
    return list;
}

QVector<GradedNode> gradedNodes(const Dataset &findings)
{
    QVector<GradedNode> nodes;
    for (int i = 0; i < findings.recordCount(); ++i)
        nodes.append({findings.value(i, QStringLiteral("RESULT_VALUE")).toInt(),
                      findings.value(i, QStringLiteral("DIRECTION_KIND")).toInt(),
                      findings.value(i, QStringLiteral("RESULT_LEVEL")).toInt()});
    return nodes;
}
} // namespace

QVector<FindingSummary> loadFindingSummaries(StaticCheckStore &store, int dataId)
{
    const Names names = loadNames(store);
    const Dataset findings = store.findings(dataId);
    QVector<FindingSummary> list;
    for (int i = 0; i < findings.recordCount(); ++i) {
        FindingSummary f;
        f.node = findings.value(i, QStringLiteral("RESULT_VALUE")).toInt();
        // An ITEM_MAIN or node ID missing from the name tables yields an empty name.
        f.body = names.bodies.value(findings.value(i, QStringLiteral("ITEM_MAIN")).toInt());
        f.finding = names.results.value(f.node);
        f.grade = findings.value(i, QStringLiteral("RESULT_LEVEL")).toInt();
        f.side = findings.value(i, QStringLiteral("DIRECTION_KIND")).toInt();
        // Runs one prescriptions query per finding, keyed by the finding row's own ID.
        f.exercises = exercisesOf(store, findings.value(i, kId).toInt(), names);
        list.append(f);
    }
    // markProgress gets the current list and the previous evaluation's nodes, and returns the
    // previous nodes it reports as resolved.
    const QVector<GradedNode> resolved = markProgress(list, gradedNodes(store.previousFindings(dataId)));
    for (const GradedNode &gone : resolved) {
        FindingSummary f;
        f.node = gone.node;
        f.body = names.bodies.value(names.bodyOfNode.value(gone.node));
        f.finding = names.results.value(gone.node);
        f.side = gone.side;
        // A resolved finding has no current grade, so its previous text compares the old grade
        // against 0. Its grade and exercises are never set here.
        f.previous = progressText(gone.grade, 0);
        list.append(f);
    }
    return list;
}

} // namespace kinetrix::evaluation
