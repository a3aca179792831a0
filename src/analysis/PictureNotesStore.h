#pragma once

#include "Dataset.h"

#include <QString>

class Database;

// The legend (numbered standard descriptions) and the overall comment of one picture, as
// the analysis window and the posture editor keep them.
class PictureNotesStore {
public:
    struct Comment {
        int id = 0; // 0: the picture has no comment yet
        QString text;
        int changeNo = 0;
    };

    explicit PictureNotesStore(Database &db) : m_db(db) {}

    // ID, ID_NO, DESCRIPT_NAME (a key of IMAGE_DESCRIPT_LIST) by number.
    Dataset legend(const QString &imageId);
    void addLegend(const QString &imageId, int number, int descriptId);
    void updateLegend(int id, int number, int descriptId);

    Comment comment(const QString &imageId);
    // Adds the first comment or changes the one read as `read`; a comment another
    // workstation wrote meanwhile is refused (E_ROW_CHANGED).
    void saveComment(const QString &imageId, const Comment &read, const QString &text);

    // Deletes a picture with what belongs to it (its rows in comparison sets too), and has
    // the server count the shooting's pictures anew: another workstation may have added one.
    void deletePicture(const QString &imageId, const QString &shootingId);

private:
    Database &m_db;
};
