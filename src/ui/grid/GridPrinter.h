#pragma once

#include <QList>
#include <QString>

class GridModel;
class QPagedPaintDevice;
class QPrinter;

// Paints what a grid shows as pages: the title on the first page, the captions on every
// page, the rows (groups expanded), the footer summaries at the end, and on each page the
// print date and time and "page / pages".
class GridPrinter {
public:
    GridPrinter(const GridModel &model, QList<int> columns, QString title);

    // A4 landscape, margins 12.7 mm, header and footer bands 6.35 mm.
    static void setUpPage(QPrinter &printer);
    static constexpr double kMarginMm = 12.7;
    static constexpr double kBandMm = 6.35;

    // Returns the number of pages painted.
    int print(QPagedPaintDevice &device) const;

private:
    struct Line {
        int recNo = -1;  // -1: a group row
        QString text;    // group rows
    };
    QList<Line> lines() const;

    const GridModel &m_model;
    QList<int> m_columns;
    QString m_title;
};
