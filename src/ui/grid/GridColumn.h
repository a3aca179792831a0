#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

class Dataset;

// Colours of one cell; an invalid colour keeps the view's own.
struct CellColors {
    QColor background;
    QColor foreground;
};

// Shows a key through another dataset (centre id -> centre name).
struct GridLookup {
    const Dataset *source = nullptr;
    QString keyField;
    QString displayField;
};

enum class SummaryKind { None, Sum, Count, Custom };

// One column of a data grid, as a window defines it.
struct GridColumn {
    QString field;
    QString caption;
    bool visible = true;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<GridLookup> lookup;
    QString displayFormat;                  // numbers: "#,", ",0.;-,0."
    QHash<QString, QIcon> icons;            // by the value's text
    // When set, the cell shows only the icon it gives for the value (a mark), no text.
    std::function<QIcon(const QVariant &value)> iconOf;
    QColor headerColor;                     // caption colour; invalid keeps the view's own
    std::function<std::optional<CellColors>(const QVariant &value)> colors;
    bool sortable = true;
    bool filterable = true;
    bool editable = false;
    bool mergeEqual = false;                // equal neighbours show as one cell
    bool wrapText = false;                  // the row grows to show the whole text
    SummaryKind summary = SummaryKind::None;
    QString summaryFormat;                  // e.g. "#, (일)"
    // A cell worked out from its record instead of read from `field` (which still names it).
    std::function<QVariant(int recNo)> valueOf;
    // Custom footer value from the record numbers shown.
    std::function<QVariant(const QVector<int> &recNos)> customSummary;

    static GridColumn make(const QString &field, const QString &caption, int width = 100)
    {
        GridColumn c;
        c.field = field;
        c.caption = caption;
        c.width = width;
        return c;
    }
    static GridColumn hidden(const QString &field)
    {
        GridColumn c = make(field, QString());
        c.visible = false;
        return c;
    }
};
