/*
 * Builds the printable data for the before/after canvas. canvasReportData bakes the background and
 * its drawing objects at print resolution into one picture box. It then takes the bitmap objects
 * in their list order and labels them through BeforeAfterPrint::labels, using their dates and left
 * edges. markPhotographs paints those labels onto the baked image. Finally it builds the caption
 * line, ordered before, between, after. The photographs list, the left edges, the dates and the
 * labels all share one index, the position of each bitmap among the objects.
 */
#include "CompareReport.h"

#include "ReportPictures.h"
#include "ReportRenderer.h"
#include "TfmCompareMulti.h"
#include "WaitCursor.h"

#include <QPainter>

#include <algorithm>
#include <numeric>

namespace reports = kinetrix::reports;
using kinetrix::imaging::DrawObject;
using kinetrix::imaging::ObjectKind;

reports::PictureRowDesign canvasReportDesign()
{
    return reports::PictureRowDesign{QStringLiteral("사전사후비교"), QStringLiteral("사전/사후 비교"), 1, true};
}

QStringList BeforeAfterPrint::labels(const QList<QDateTime> &taken, const QList<double> &left)
{
    // Fewer than two photographs give one empty label each, or none at all, so a lone photograph
    // is neither marked nor named in the caption.
    const int n = int(taken.size());
    if (n < 2)
        return QStringList(n, QString());
    // Dates decide the order only when every photograph has a valid one; a single unknown date
    // turns the whole ordering into left to right.
    const bool dated = std::all_of(taken.begin(), taken.end(), [](const QDateTime &t) { return t.isValid(); });
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Equal dates fall back to the left edge, and stable_sort keeps the given order on equal left
    // edges. Example: dates {Mar 5, Jan 2, Feb 1}, all valid, give order {1, 2, 0}, so the labels
    // are {"사후", "사전", "중간"}.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return dated && taken[a] != taken[b] ? taken[a] < taken[b] : left[a] < left[b];
    });
    // With exactly two photographs both entries are overwritten; with three or more, every
    // photograph but the earliest and the latest keeps kBetween.
    QStringList result(n, kBetween);
    result[order.first()] = kBefore;
    result[order.last()] = kAfter;
    return result;
}

namespace {

QList<const DrawObject *> photographs(const QList<DrawObject> &objects)
{
    QList<const DrawObject *> found;
    for (const DrawObject &o : objects)
        if (o.kind == ObjectKind::Bitmap)
            found.append(&o);
    return found;
}

// Each label in a white box at its photograph's top left, sized to the print.
void markPhotographs(QImage &baked, QSize canvas, const QList<const DrawObject *> &photos, const QStringList &labels)
{
    if (canvas.isEmpty())
        return;
    // Maps canvas pixels to baked pixels. Example: a canvas 1000 wide baked at 3000 gives scale 3,
    // so a photograph at (100, 50) gets its box at (300, 150) plus the padding.
    const double scale = double(baked.width()) / canvas.width();
    QFont font;
    // The text is one eighteenth of the print height and at least 12 px. A print 1800 high gets
    // 100 px text and about 33 px of padding.
    font.setPixelSize(std::max(12, baked.height() / 18));
    font.setBold(true);
    const QFontMetrics metrics(font);
    const double pad = font.pixelSize() / 3.0;
    QPainter painter(&baked);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < photos.size(); ++i) {
        if (labels.at(i).isEmpty())
            continue;
        const QPointF corner = QPointF(photos.at(i)->rect().topLeft()) * scale + QPointF(pad, pad);
        const QRectF box(corner, QSizeF(metrics.horizontalAdvance(labels.at(i)) + 2 * pad, metrics.height() + pad));
        painter.fillRect(box, Qt::white);
        painter.drawText(box, Qt::AlignCenter, labels.at(i));
    }
}

} // namespace

reports::PictureReportData canvasReportData(const kinetrix::imaging::Picture &background,
                                            const QList<DrawObject> &objects, const QList<QDateTime> &taken,
                                            const QString &appFolder)
{
    const WaitCursor wait;
    reports::PictureReportData data = memberReportData(appFolder);
    const QSizeF box = reports::PictureRowReport::pictureBoxMm(canvasReportDesign());
    QImage baked = reports::bakeForPrint(background, objects, box, reports::kPrintDpi);
    const QList<const DrawObject *> photos = photographs(objects);
    QList<double> left;
    for (const DrawObject *p : photos)
        left.append(p->rect().left());
    // Resized to one date per photograph. Missing dates become invalid, which switches the labels
    // to left-to-right order, and surplus dates are dropped.
    QList<QDateTime> dates = taken;
    dates.resize(photos.size());
    const QStringList labels = BeforeAfterPrint::labels(dates, left);
    markPhotographs(baked, background.image.size(), photos, labels);
    data.images = {reports::reportJpeg(baked, reports::kPrintDpi)};
    // The line under the box: before first, after last, each with its date.
    QList<int> order;
    for (int i = 0; i < labels.size(); ++i)
        order.append(i);
    // Ranks before as 0, between as 1 and after as 2. The stable sort keeps the "중간" photographs
    // in their object order.
    const auto rank = [](const QString &l) {
        return l == BeforeAfterPrint::kBefore ? 0 : l == BeforeAfterPrint::kAfter ? 2 : 1;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank(labels[a]) < rank(labels[b]); });
    QStringList parts;
    for (int i : order) {
        // Empty labels, as with a single photograph, add nothing, so the caption line can be
        // empty.
        if (labels[i].isEmpty())
            continue;
        const QString date = TfmCompareMulti::captionDate(dates.value(i));
        parts << (date.isEmpty() ? labels[i] : labels[i] + QStringLiteral(": ") + date);
    }
    data.imageDates = {parts.join(QStringLiteral("    "))};
    return data;
}
