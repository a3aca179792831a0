#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <optional>

namespace kinetrix::imaging {

// Every picture the program stores carries this resolution; pictures without one in their
// header are measured as if they had it.
inline constexpr int kStoredDpi = 300;
inline constexpr int kJpegQuality = 80;

// Resolutions outside this range are no real picture's (a zero would divide rulers by zero).
inline constexpr double kMinDpi = 1;
inline constexpr double kMaxDpi = 100000;

struct Resolution {
    double dpiX = kStoredDpi;
    double dpiY = kStoredDpi;
    // True when the header carried no resolution and kStoredDpi was assumed; rulers say so.
    bool assumed = false;

    bool operator==(const Resolution &) const = default;
};

// Both resolutions within kMinDpi..kMaxDpi.
bool isPlausible(const Resolution &resolution);
// The resolution itself when plausible, else the assumed kStoredDpi.
Resolution usableResolution(const Resolution &resolution);

struct Picture {
    QImage image;
    Resolution resolution;
};

// Qt refuses pictures over 128 MB by default, less than one 48 MP photo in 32-bit pixels.
// This limit holds 134 MP; beyond it a picture is refused before any memory is taken.
inline constexpr int kPictureAllocationLimitMb = 512;
// Raises Qt's image allocation limit to kPictureAllocationLimitMb for the whole process
// (never lowers a larger or disabled limit). Every executable calls it at start-up; any
// program that links the picture code also gets it when its application object is made.
void allowLargePictures();

// Why a picture could not be read.
enum class PictureError { None, CannotOpen, Empty, TooLarge, Damaged, Unreadable };
// The Korean message for it; source (a file name) is added on a second line when given.
QString pictureErrorMessage(PictureError error, const QString &source = {});

// Resolution from a JPEG's header: the JFIF density, else the EXIF resolution; nullopt when
// the header holds neither (aspect-ratio-only units, zero or implausible values).
std::optional<Resolution> jpegHeaderResolution(QByteArrayView jpeg);

QByteArray encodeJpeg(const QImage &image, int dpi = kStoredDpi, int quality = kJpegQuality);
// A picture that is empty, damaged (no image data, cut off before its end marker) or too
// large fails with the reason in error. With maxSide > 0 a larger picture is decoded straight
// to that long side (the decoder scales in the DCT), so it never takes its full-size memory.
std::optional<Picture> decodeJpeg(QByteArrayView jpeg, PictureError *error = nullptr, int maxSide = 0);

bool writeJpegFile(const QString &path, const QImage &image, int dpi = kStoredDpi);
std::optional<Picture> readJpegFile(const QString &path, PictureError *error = nullptr, int maxSide = 0);
// A picture file in any format Qt reads (JPEG, PNG, BMP, ...), turned upright by its EXIF
// orientation. JPEGs go through readJpegFile; other formats fail as Unreadable. maxSide as
// for decodeJpeg.
std::optional<Picture> readImageFile(const QString &path, PictureError *error = nullptr, int maxSide = 0);

} // namespace kinetrix::imaging
