#pragma once

#include <QByteArray>
#include <QDate>
#include <QRect>
#include <QString>

class Database;

// The capture window's writes. Each user action that writes several rows commits them
// together or not at all: a picture with its shooting's new count, a shooting with its
// pictures.
class ShootingStore {
public:
    // Where a picture was cut from its camera frame (or imported file), and that frame's
    // size: the ghost of the last visit is drawn there. Empty when not known.
    struct FramePlace {
        QRect area;
        QSize frame;
        bool isValid() const { return !area.isEmpty() && !frame.isEmpty(); }
    };

    explicit ShootingStore(Database &db) : m_db(db) {}

    // PICTURE_DATA_INS with no pictures yet; returns the new shooting's UID.
    QString addShooting(const QString &memberUid, const QDate &date);
    // q_UpdatePictureData. A shooting that is gone is an error (DbError MissingRow), as
    // for every write below.
    void redateShooting(const QString &uid, const QDate &date);
    // The shooting's pictures and then the shooting.
    void deleteShooting(const QString &uid);

    // A new picture (JPEG bytes) of shooting `checkId` for the shooting's member (read by
    // the key), numbered with the lowest IMAGE_IDX not in use there, and the shooting's
    // PIC_CNT set to its number of pictures, with its place in the frame when known.
    // Returns the new picture's IMAGE_IDX.
    int addPicture(const QString &checkId, const QByteArray &jpeg, const FramePlace &place = {});
    // The photograph of a stored picture replaced (turned, edited) with its thumbnail; its
    // drawing and place stay. A picture that is gone is an error (DbError).
    void replacePicture(const QString &pictureId, const QByteArray &jpeg);
    // The place stored with a picture; invalid for pictures stored without one.
    FramePlace placeOf(const QString &pictureId);
    // Removes a picture and sets its shooting's PIC_CNT to the pictures left; returns that count.
    int deletePicture(const QString &checkId, const QString &pictureId);

    // The lowest index not among `used` (0, 1, 2 … when nothing was deleted).
    static int firstFreeIndex(const QList<int> &used);

private:
    QList<int> indexesInUse(const QString &checkId);
    QString memberOf(const QString &checkId);

    Database &m_db;
};
