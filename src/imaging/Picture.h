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

struct Resolution {
    double dpiX = kStoredDpi;
    double dpiY = kStoredDpi;
    // True when the header carried no resolution and kStoredDpi was assumed; rulers say so.
    bool assumed = false;

    bool operator==(const Resolution &) const = default;
};

struct Picture {
    QImage image;
    Resolution resolution;
};

// Resolution from a JPEG's JFIF header; nullopt when the header holds none
// (no JFIF segment, aspect-ratio-only units or zero densities).
std::optional<Resolution> jpegHeaderResolution(QByteArrayView jpeg);

QByteArray encodeJpeg(const QImage &image, int dpi = kStoredDpi, int quality = kJpegQuality);
std::optional<Picture> decodeJpeg(QByteArrayView jpeg);

bool writeJpegFile(const QString &path, const QImage &image, int dpi = kStoredDpi);
std::optional<Picture> readJpegFile(const QString &path);

} // namespace kinetrix::imaging
