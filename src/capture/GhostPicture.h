#pragma once

#include <QString>

class Dataset;

// The picture laid over the live picture so a member can be placed as on the last visit:
// the member's picture with the same IMAGE_IDX from the newest shooting before the current
// one (by PICTURE_DATE, then UID) that has such a picture.
//   shootings: UID, PICTURE_DATE (PICTURE_DATA_SEL); pictures: ID, CHECK_ID, IMAGE_IDX of
//   all the member's pictures. Empty when there is none.
QString ghostPictureId(const Dataset &shootings, const Dataset &pictures, const QString &currentCheckId, int imageIdx);
