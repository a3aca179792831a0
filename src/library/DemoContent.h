#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Local content for a centre without the content server (and for the demo): a page with a
// picture for every how-to and exercise page, and a short looping video per exercise, in
// the folder the library shows under the content paths.
namespace kinetrix::library::DemoContent {

using Pages = QList<QPair<int, QString>>; // ID, title

// Writes the pages and videos under `folder`; false with the reason when a file fails.
bool write(const QString &folder, const Pages &howTo, const Pages &exercises, QString *error = nullptr);
// The bundled short video (H.264 in MP4).
QByteArray sampleVideo();

} // namespace kinetrix::library::DemoContent
