#pragma once

#include "Dataset.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class Database;

namespace kinetrix::evaluation {

// A member's static evaluations, their findings, finding pictures and prescriptions. Each
// user action on a finding is one server procedure that writes the finding and rebuilds its
// prescription from what it stored, so a failure leaves both as they were.
class StaticCheckStore {
public:
    explicit StaticCheckStore(Database &db) : m_db(db) {}

    // ID, CUSTOMER_UID, C_DATE, C_IDX, C_COMMENTS, CHANGE_NO in creation order (date, then ID).
    Dataset evaluations(const QString &memberUid);
    // A new evaluation numbered one past the member's highest number; returns its ID.
    int addEvaluation(const QString &memberUid, const QDate &date);
    Dataset evaluation(int dataId);
    void saveComments(int dataId, const QString &comments, int changeNo);

    // ID, DATA_ID, ITEM_MAIN, RESULT_VALUE, RESULT_LEVEL, DIRECTION_KIND in creation order.
    Dataset findings(int dataId);
    Dataset finding(int findingId);
    // Each of these also replaces the finding's prescription by the exercises assigned to its
    // node and (new) side, all selected.
    // Records the catalogue leaf as a finding of the grade, without a side; returns its ID.
    int addFinding(int dataId, int nodeId, int grade);
    // Several findings of one grade, all or none; their IDs in the same order.
    QList<int> addFindings(int dataId, const QList<int> &nodeIds, int grade);
    // The side button's toggle: `side` unless the finding has it already, then 0. Returns the new side.
    int toggleSide(int findingId, int side);
    // 1 -> 2 -> 3 -> 1. Returns the new grade.
    int cycleGrade(int findingId);
    // ID, RESULT_ID, PRACTICE_ID, DATA_ID, IS_SELECTED in the order prescribed.
    Dataset prescriptions(int findingId);
    void toggleSelected(int findingId, int prescriptionId);

    // The finding's picture ID, 0 when it has none.
    int pictureId(int findingId);
    void storePicture(int findingId, const QByteArray &jpeg);
    QByteArray picture(int findingId);

    // The findings of the member's evaluation created just before this one (by date, then
    // ID); empty when this is the first.
    Dataset previousFindings(int dataId);

    // The catalogue and its names.
    Dataset catalogue();
    Dataset bodyNames();
    Dataset resultNames();
    Dataset exercises();

private:
    Database &m_db;
};

} // namespace kinetrix::evaluation
