#pragma once

#include <QByteArray>
#include <QImage>

// A member's face photo as shown and as stored. Bytes read from the database are kept as
// they are, so saving an unchanged photo does not encode it again and lose quality.
class MemberPhoto {
public:
    // Undecodable bytes give an empty photo.
    void setJpeg(const QByteArray &jpeg);
    // Encodes once, JPEG at the program's quality and resolution.
    void setImage(const QImage &image);
    void clear();

    const QImage &image() const { return m_image; }
    const QByteArray &jpeg() const { return m_jpeg; }
    bool isEmpty() const { return m_image.isNull(); }

private:
    QImage m_image;
    QByteArray m_jpeg;
};
