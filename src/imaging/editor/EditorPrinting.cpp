/*
 * Prints one picture per page, scaled to fit while keeping its aspect ratio, and centred.
 * printPicture paints onto the printer's viewport. showPrintPreview runs the preview dialog, which
 * calls printPicture each time it needs pages.
 */
#include "imaging/editor/EditorPrinting.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kinetrix::imaging::editor {

void paintPrintPage(QPainter &painter, const QRect &page, const QImage &picture)
{
    if (picture.isNull() || page.isEmpty())
        return;
    // Example: a 400 x 200 picture on a 1000 x 1000 page scales to 1000 x 500 and is offset by (0,
    // 250).
    const QSize fitted = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.topLeft() + QPoint((page.width() - fitted.width()) / 2, (page.height() - fitted.height()) / 2),
                       fitted);
    painter.drawImage(target, picture);
}

void printPicture(QPrinter &printer, const QImage &picture)
{
    QPainter painter(&printer);
    paintPrintPage(painter, painter.viewport(), picture);
}

void showPrintPreview(QWidget *parent, const QImage &picture)
{
    QPrinter printer(QPrinter::HighResolution);
    // Pictures wider than tall print in landscape; square and tall ones print in portrait.
    printer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintPreviewDialog dialog(&printer, parent);
    // The lambda holds picture by reference, which stays valid because exec() blocks until the
    // dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&picture](QPrinter *p) { printPicture(*p, picture); });
    dialog.exec();
}

} // namespace kinetrix::imaging::editor
