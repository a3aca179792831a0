#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

class Database;

// The writes that put a photograph into a picture row (CUSTOMER_IMAGE3). Each one stores the
// picture's thumbnail in the same statement, so no caller can leave a picture without one
// or with the thumbnail of an earlier picture.
namespace PictureStore {

struct NewPicture {
    QString id;
    QString checkId;
    QString memberUid;
    int index = 0;
    QDateTime taken;
    QByteArray jpeg;
    QByteArray drawing; // empty: none
};

void insert(Database &db, const NewPicture &picture);
// The photograph of a stored picture replaced (turned, edited); the drawing stays. A picture
// that is gone is an error. Other workstations are told (server event).
void replaceImage(Database &db, const QString &id, const QByteArray &jpeg);

// Makes the thumbnails that pictures stored without one lack, a few pictures per committed
// transaction, reading one photograph at a time: memory stays bounded, a stop loses at most
// one batch, and a run after a stop picks up what is still missing. Rows a workstation
// writes meanwhile carry their own thumbnail and are left alone; a batch's thumbnails are made
// before its write begins, so a workstation saving a drawing waits milliseconds at most, and a
// row it changed in that moment is left for the next batch. `progress` gets the count
// made so far and the count there was to make; returning false stops after that batch.
// Returns true when no picture is left without a thumbnail.
struct ThumbnailRun {
    int made = 0;
    int total = 0;
    bool complete = false;
};
ThumbnailRun makeMissingThumbnails(Database &db, int batchSize = 8,
                                   const std::function<bool(int made, int total)> &progress = {});

// A member's face photo is kept with this long side at most: the member form's photo box,
// the dialogs and a report's 3x4 cm photo printed at 300 dpi (354x472 px) need no more, and a
// photo of this size is some 30 to 60 KB in the member's row, which every member read carries.
constexpr int kFacePhotoSide = 480;
// A face photo larger than kFacePhotoSide, from whatever path, shrunk to it; photos within it,
// and bytes that are no picture, as given.
QByteArray boundedFacePhoto(const QByteArray &jpeg);

// Shrinks the face photos stored before they were bounded, one member at a time, each in its
// own short write that changes the photo only if it is still the one that was read: a photo a
// workstation stores meanwhile is kept. Only photos larger than a bounded one can be are read.
struct FacePhotoRun {
    int examined = 0;
    int shrunk = 0;
};
FacePhotoRun shrinkOversizedFacePhotos(Database &db);

} // namespace PictureStore
