#pragma once

#include "Dataset.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class Database;

namespace kinetrix::evaluation {

// A member's static evaluations, their findings, finding pictures and prescriptions. Every
// write reads the row it changes by its key first; a prescription is rebuilt in one
// transaction, so a finding never keeps half of one.
class StaticCheckStore {
public:
    explicit StaticCheckStore(Database &db) : m_db(db) {}

    // ID, CUSTOMER_UID, C_DATE, C_IDX, C_COMMENTS, CHANGE_NO in creation order.
    Dataset evaluations(const QString &memberUid);
    // A new evaluation numbered `previousIdx` + 1; returns its ID.
    int addEvaluation(const QString &memberUid, int previousIdx, const QDate &date);
    Dataset evaluation(int dataId);
    void saveComments(int dataId, const QString &comments, int changeNo);

    // ID, DATA_ID, ITEM_MAIN, RESULT_VALUE, RESULT_LEVEL, DIRECTION_KIND in creation order.
    Dataset findings(int dataId);
    Dataset finding(int findingId);
    // Records the node as a finding of the grade, without a side; returns its ID.
    int addFinding(int dataId, int nodeId, int bodyId, int grade);
    // The side button's toggle: `side` unless the finding has it already, then 0. Returns the new side.
    int toggleSide(int findingId, int side);
    // 1 -> 2 -> 3 -> 1. Returns the new grade.
    int cycleGrade(int findingId);

    // Replaces the finding's prescription by the exercises assigned to its node and side, all selected.
    void rebuildPrescription(int findingId);
    // ID, RESULT_ID, PRACTICE_ID, DATA_ID, IS_SELECTED in the order prescribed.
    Dataset prescriptions(int findingId);
    void toggleSelected(int findingId, int prescriptionId);

    // The finding's picture ID, 0 when it has none.
    int pictureId(int findingId);
    void storePicture(int findingId, const QByteArray &jpeg);
    QByteArray picture(int findingId);

    // The findings of the evaluation before this one of the same member (by number, then
    // creation); empty when this is the first.
    Dataset previousFindings(int dataId);

    // The catalogue and its names.
    Dataset catalogue();
    Dataset bodyNames();
    Dataset resultNames();
    Dataset exercises();

private:
    int nextId(const char *generator);

    Database &m_db;
};

} // namespace kinetrix::evaluation
