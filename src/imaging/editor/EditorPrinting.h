#pragma once

#include <QImage>
#include <QRect>

class QPainter;
class QPrinter;
class QWidget;

namespace kinetrix::imaging::editor {

// One picture per page, as large as fits, centred.
void paintPrintPage(QPainter &painter, const QRect &page, const QImage &picture);
void printPicture(QPrinter &printer, const QImage &picture);
void showPrintPreview(QWidget *parent, const QImage &picture);

} // namespace kinetrix::imaging::editor
