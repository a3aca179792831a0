#pragma once

#include "PictureStore.h" // kFacePhotoSide

#include <QByteArray>
#include <QImage>

using PictureStore::kFacePhotoSide;
// A file opened to cut a face photo from is read at most this long side: a face cut from a
// group picture still has its 480 px, and a 48 MP file never takes its full-size memory.
constexpr int kFacePhotoSourceSide = 2400;

// A member's face photo as shown and as stored. Bytes read from the database are kept as
// they are, so saving an unchanged photo does not encode it again and lose quality.
class MemberPhoto {
public:
    // Undecodable bytes give an empty photo.
    void setJpeg(const QByteArray &jpeg);
    // Encodes once, JPEG at the program's quality and resolution, shrunk to kFacePhotoSide.
    void setImage(const QImage &image);
    void clear();

    const QImage &image() const { return m_image; }
    const QByteArray &jpeg() const { return m_jpeg; }
    bool isEmpty() const { return m_image.isNull(); }

private:
    QImage m_image;
    QByteArray m_jpeg;
};
