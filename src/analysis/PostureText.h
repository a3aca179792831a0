#pragma once

#include "imaging/DrawObject.h"

#include <QPoint>
#include <QSize>
#include <QString>

// The yellow labels ("txt_body") that the posture editor puts on a picture: a catalogue
// item dropped on it, or a finding put in with "텍스트 넣기".
namespace PostureText {

inline const QString kObjectName = QStringLiteral("txt_body");

// Points by picture height: 20 below 1000 pixels, 40 below 2000, 50 below 3000, else 60.
// A height of exactly 1000, 2000 or 3000 takes the size of the range above it.
int pointSize(int pictureHeight);
// The stored font height (negative: pixels) of a size in points, at 96 dots per inch.
int fontHeightForPoints(int points);

// A dropped label: a copy of the template as a text with the font given, its top-left
// corner at `topLeft` (image pixels), no border, pen width 1, its box fitted to the text.
kinetrix::imaging::DrawObject droppedLabel(const kinetrix::imaging::DrawObject &objectTemplate,
                                           const kinetrix::imaging::ObjectFont &font, const QString &text,
                                           QPoint topLeft);

// A label put in the middle of the picture, 100 pixels wide per character; its text is
// scaled to the box (font height 0).
kinetrix::imaging::DrawObject centredLabel(const kinetrix::imaging::DrawObject &objectTemplate, const QString &text,
                                           QSize picture);

} // namespace PostureText
