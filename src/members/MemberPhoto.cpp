/*
 * Holds a face photo as a decoded image and its JPEG bytes, always setting or clearing both
 * together.
 */
#include "MemberPhoto.h"

#include "imaging/Picture.h"

void MemberPhoto::setJpeg(const QByteArray &jpeg)
{
    const auto picture = kinetrix::imaging::decodeJpeg(jpeg);
    if (!picture || picture->image.isNull()) {
        clear();
        return;
    }
    m_image = picture->image;
    m_jpeg = jpeg;
}

void MemberPhoto::setImage(const QImage &image)
{
    if (image.isNull()) {
        clear();
        return;
    }
    // Only a larger image is shrunk, keeping its proportions. With a side of 480, 1920x1080
    // becomes 480x270, while 400x300 is kept as it is.
    m_image = image.width() > kFacePhotoSide || image.height() > kFacePhotoSide
                  ? image.scaled(kFacePhotoSide, kFacePhotoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                  : image;
    m_jpeg = kinetrix::imaging::encodeJpeg(m_image);
}

void MemberPhoto::clear()
{
    m_image = QImage();
    m_jpeg.clear();
}
