/*
 * Factory helpers for centre grid columns. A plain text column is the base; the others add to it a
 * lookup source, money formatting with an optional summed footer, or a row-count footer.
 */
#include "ColumnKit.h"

namespace {
const QString kMoney = QStringLiteral("#,");
}

GridColumn ColumnKit::text(const char *field, const QString &caption, int width)
{
    return GridColumn::make(QString::fromLatin1(field), caption, width);
}

GridColumn ColumnKit::looked(const char *field, const QString &caption, int width, const Dataset &source,
                             const QString &key, const QString &shown)
{
    GridColumn c = text(field, caption, width);
    // Only the address of source is kept, so that dataset must outlive the column.
    c.lookup = GridLookup{&source, key, shown};
    return c;
}

GridColumn ColumnKit::money(const char *field, const QString &caption, bool summed, int width)
{
    GridColumn c = text(field, caption, width);
    c.displayFormat = kMoney;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    if (summed) {
        c.summary = SummaryKind::Sum;
        c.summaryFormat = kMoney;
    }
    return c;
}

GridColumn ColumnKit::counted(GridColumn column)
{
    column.summary = SummaryKind::Count;
    column.summaryFormat = QStringLiteral("#,0 명");
    return column;
}
