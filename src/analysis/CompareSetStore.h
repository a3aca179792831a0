#pragma once

#include "Dataset.h"

#include <QString>

class Database;

// Every set table's COMPARE_NAME holds this many characters: title editors stop there.
inline constexpr int kCompareNameLength = 30;

// The comparison sets of a member ("비교데이터", CUST_COMPARE_MULTI_DATA) and the pictures
// added to them (CUST_COMPARE_MULTI). Every write names the row by its key and takes its
// other values from the stored row, never from what a window shows.
class CompareSetStore {
public:
    explicit CompareSetStore(Database &db) : m_db(db) {}

    // ID, MEMBER_ID, COMPARE_NAME, IMAGE_CNT, CHANGE_NO of the member's sets, by ID.
    Dataset sets(const QString &memberId);
    // The new set's ID.
    int addSet(const QString &memberId, const QString &name);
    // A rename; changeNo is the counter read with the row (a stale one is refused).
    void renameSet(int id, const QString &name, int changeNo);
    // Deletes the set with its picture rows.
    void deleteSet(int id);
    // Adds the picture with its PICTURE_DATE and counts it in the set (one statement).
    // A picture that is gone is refused (DbError MissingRow, "deleted elsewhere").
    void addPicture(int setId, const QString &imageId);
    // ID, DATA_ID, IMAGE_ID, IMAGE_DATE, IMAGE_IDX of the set's pictures in the order added.
    Dataset pictures(int setId);
    // The stored picture row (CUSTOMER_IMAGE3_SEL_UID) with its blobs; empty when it is gone.
    Dataset picture(const QString &imageId);

private:
    Database &m_db;
};
