#pragma once

#include <QList>
#include <QString>
#include <QVector>

class GridModel;
class PrintColumnFit;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QRectF;

// Paints what a grid shows as pages: the title on the first page, the captions on every
// page, the rows (groups expanded), the footer summaries at the end, and on each page the
// print date and time and "page / pages". The columns are fitted to the page width
// (PrintColumnFit), so every value is printed whole.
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
    enum class Kind { Record, Group, Summary };
    struct Line {
        Kind kind = Kind::Record;
        int recNo = -1;
        QString text; // group rows
    };
    QList<Line> lines() const;
    QString cellText(const Line &line, int column) const;
    qreal lineHeight(const Line &line, const PrintColumnFit &fit, const QPagedPaintDevice &device) const;
    qreal headerHeight(const PrintColumnFit &fit, const QPagedPaintDevice &device) const;
    QVector<QVector<int>> paginate(const QVector<qreal> &heights, qreal space) const;
    void drawHeader(QPainter &painter, const PrintColumnFit &fit, qreal y, qreal height) const;
    void drawLine(QPainter &painter, const PrintColumnFit &fit, const Line &line, const QRectF &rect) const;

    const GridModel &m_model;
    QList<int> m_columns;
    QString m_title;
};
