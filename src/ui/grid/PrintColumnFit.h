#pragma once

#include <QFont>
#include <QStringList>
#include <QVector>

class QPaintDevice;

// Widths of the columns of a printed grid. Each column is as wide as its widest value and
// its caption; when the page is too narrow the captions wrap onto two lines and then the
// font gets smaller until every column fits, so that no value is cut. Only below the
// smallest readable size do values wrap inside their cells.
class PrintColumnFit {
public:
    struct Column {
        QString caption;
        QStringList values; // every text printed in the column, summaries included
    };

    PrintColumnFit(const QVector<Column> &columns, const QFont &font, const QPaintDevice *device);

    // Fits the columns into a width given in device units.
    void fit(qreal width);

    QFont font() const { return m_font; }
    QFont headerFont() const;
    const QVector<qreal> &widths() const { return m_widths; } // padding included
    qreal padding() const { return m_padding; }
    // False when even the smallest font left values wider than their column.
    bool valuesFitOneLine() const { return m_valuesFit; }

    static constexpr qreal kSmallestPointSize = 5.0;
    static constexpr int kCaptionLines = 2;

private:
    QVector<qreal> neededWidths(const QFont &font, int captionLines) const;
    qreal widestValue(const QFont &font, int column) const;

    QVector<Column> m_columns;
    QVector<QStringList> m_widest; // per column: the values widest at the starting size
    const QPaintDevice *m_device;
    QFont m_font;
    QVector<qreal> m_widths;
    qreal m_padding = 0;
    bool m_valuesFit = true;
};
