#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <utility>

// Reads a PDF file back with poppler's tools, as a person would see it.
namespace PdfProbe {

// The text of every page (pdftotext -layout); empty when the file cannot be read.
QString text(const QString &pdfPath);
// "Pages", "Page size" ... as pdfinfo prints them.
QString info(const QString &pdfPath, const QString &key);
// The fonts the file embeds (pdffonts), one line each.
QString fonts(const QString &pdfPath);
// Each font's name with the value of one pdffonts column ("emb", "sub", "type" ...), read
// by the column's place under the header's dashes; empty when the file cannot be read.
QList<std::pair<QString, QString>> fontColumn(const QString &pdfPath, const QString &column);
// A word as printed: its page (1-based) and its box in points from the page's top left.
struct Word {
    int page = 0;
    QString text;
    QRectF box;
};
// Every word with its position (pdftotext -bbox), so a test can tell text inside its cell
// from text clipped away beyond it.
QList<Word> words(const QString &pdfPath);
// Page `page` (1-based) rendered at `dpi` (pdftoppm); null when it cannot be rendered.
QImage render(const QString &pdfPath, int dpi, int page = 1);

} // namespace PdfProbe
