#pragma once

#include <QByteArray>
#include <QImage>

class QPainter;
class QRandomGenerator;

// Photo-like test pictures: a lit studio wall and floor, a standing figure and sensor
// noise, so that JPEG sizes and decoding costs resemble real camera pictures.
namespace SyntheticPhoto {
QImage make(int width, int height, quint32 seed);
// The lit wall with its grid (the top three quarters) and the floor.
void paintRoom(QPainter &painter, int width, int height, QRandomGenerator &rng);
// Sensor noise: strong in brightness, weaker in colour.
void addNoise(QImage &image, QRandomGenerator &rng);
// JPEG at quality 80 with 300 dpi in the header, as the program stores pictures.
QByteArray jpeg(const QImage &image, int quality = 80);
} // namespace SyntheticPhoto
