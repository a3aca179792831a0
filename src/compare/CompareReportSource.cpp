/*
 * Gathers what the compare reports need from the window. compareReportPictures walks the grid's
 * four slots in tag order and yields one JPEG and one date per slot. legendLines joins a legend
 * dataset to its descriptions by ID.
 */
#include "CompareReportSource.h"

#include "CompareGrid.h"
#include "CompareSlotFrame.h"
#include "CompareSlotView.h"
#include "Dataset.h"
#include "ReportPictures.h"
#include "ReportRenderer.h"

namespace reports = kinetrix::reports;

reports::CompareReportData compareReportPictures(const CompareGrid &grid, QSizeF boxMm)
{
    reports::CompareReportData data;
    for (int tag = 1; tag <= CompareGrid::kSlotCount; ++tag) {
        const CompareSlotFrame *frame = grid.slotFrame(tag);
        // An empty slot still adds an empty picture and an empty date, so entry i of both lists is
        // always slot i + 1.
        if (frame->isEmpty()) {
            data.images << QByteArray();
            data.imageDates << QString();
            continue;
        }
        const CompareSlotView *view = frame->view();
        const kinetrix::imaging::Picture picture{view->image(), view->resolution()};
        data.images << reports::reportJpeg(
            reports::bakeForPrint(picture, view->drawing().objects(), boxMm, reports::kPrintDpi), reports::kPrintDpi);
        data.imageDates << frame->dateText();
    }
    return data;
}

QStringList legendLines(const Dataset &legend, const Dataset &descriptions)
{
    // Descriptions are indexed by ID. A duplicate ID keeps the last row read, since QHash::insert
    // replaces.
    QHash<int, QString> texts;
    for (int i = 0; i < descriptions.recordCount(); ++i)
        texts.insert(descriptions.value(i, QStringLiteral("ID")).toInt(),
                     descriptions.value(i, QStringLiteral("DESCRIPTS")).toString());
    QStringList lines;
    // An entry whose DESCRIPT_NAME has no description still gives a line, with nothing after the
    // number, e.g. "3. ".
    for (int i = 0; i < legend.recordCount(); ++i)
        lines << QString::number(legend.value(i, QStringLiteral("ID_NO")).toInt()) + QStringLiteral(". ") +
                     texts.value(legend.value(i, QStringLiteral("DESCRIPT_NAME")).toInt());
    return lines;
}
