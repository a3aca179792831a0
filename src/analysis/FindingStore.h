#pragma once

#include "Dataset.h"

#include <QByteArray>
#include <QString>

class Database;

// The findings of one picture (numbered texts, usually catalogue item names) and the
// captured detail of each finding, as the posture editor records them.
class FindingStore {
public:
    struct Capture {
        QByteArray image;   // JPEG of the captured area; empty: no capture
        QByteArray drawing; // its objects in the stored drawing form
    };

    explicit FindingStore(Database &db) : m_db(db) {}

    // ID, IMAGE_ID, ID_NO, DESCRIPT_NAME by number.
    Dataset findings(const QString &imageId);
    void add(const QString &imageId, int number, const QString &name);
    void update(int id, int number, const QString &name);
    void remove(int id); // its capture goes with it

    Capture capture(int findingId);
    void storeCapture(int findingId, const QString &imageId, const Capture &capture);

    // The picture record as the editor opens it; both empty when there is none.
    Capture picture(const QString &imageId);

private:
    Database &m_db;
};
