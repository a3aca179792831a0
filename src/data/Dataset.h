#pragma once

#include "FilterExpression.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

// The rows of one select, held in memory, with a current row, locate, bookmarks and a
// client-side filter. Row positions (recNo) count visible rows only; bookmarks survive
// filtering and refreshes that keep the row's key.
class Dataset {
public:
    using Row = QVariantList;

    Dataset() = default;
    Dataset(QStringList fields, QVector<Row> rows);

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &field) const; // -1 when missing; ignores case
    bool hasField(const QString &field) const { return fieldIndex(field) >= 0; }

    int recordCount() const { return int(m_visible.size()); }
    bool isEmpty() const { return m_visible.isEmpty(); }
    int recNo() const { return m_current; } // -1 when empty
    bool eof() const { return m_current < 0 || m_current >= recordCount(); }
    void first() { m_current = isEmpty() ? -1 : 0; }
    void last() { m_current = recordCount() - 1; }
    void next();
    bool moveTo(int recNo);

    QVariant value(const QString &field) const;           // current row
    QVariant value(int recNo, const QString &field) const; // visible row
    QVariant cellAt(int recNo, int column) const;          // visible row, column by index (fast path for grids)
    void setValue(const QString &field, const QVariant &value);

    bool locate(const QString &field, const QVariant &value);
    int bookmark() const; // underlying row index, -1 when empty
    bool gotoBookmark(int bookmark);

    // Throws std::invalid_argument on a malformed expression; the old filter then stays.
    void setFilter(const QString &expression);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    void appendRow(const Row &row);
    void removeCurrent();
    void sortBy(const QString &field);
    void clear();
    // Replaces the rows with fresh ones and returns to the row with the same key value.
    void replaceRows(const Dataset &fresh, const QString &keyField);

    const QVector<Row> &allRows() const { return m_rows; }

private:
    void rebuildVisible();
    QVariant cell(int rowIndex, int column) const;

    QStringList m_fields;
    QVector<Row> m_rows;
    QVector<int> m_visible;
    int m_current = -1;
    QString m_filterText;
    FilterExpression m_filter;
    bool m_filtered = false;
};
