/*
 * Keeps a select's rows in m_rows and, in m_visible, the indices of the rows that pass the filter.
 * The cursor, recNo and every visible-row accessor index m_visible, while bookmarks are indices
 * into m_rows. Every change to the rows, the filter or its switch calls rebuildVisible before
 * placing the cursor, since positions are only valid against the current visible list.
 */
#include "Dataset.h"

#include <algorithm>

Dataset::Dataset(QStringList fields, QVector<Row> rows) : m_fields(std::move(fields)), m_rows(std::move(rows))
{
    rebuildVisible();
    first();
}

int Dataset::fieldIndex(const QString &field) const
{
    // Linear and case-insensitive; if names repeat, the first one wins.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Dataset::next()
{
    // Advancing from the last row leaves m_current equal to recordCount, which eof reports, and
    // from there it does not move.
    if (m_current >= 0 && m_current < recordCount())
        ++m_current;
}

bool Dataset::moveTo(int recNo)
{
    if (recNo < 0 || recNo >= recordCount())
        return false;
    m_current = recNo;
    return true;
}

QVariant Dataset::cell(int rowIndex, int column) const
{
    // A column past the row's end also gives an empty QVariant, through QList::value.
    if (rowIndex < 0 || rowIndex >= m_rows.size() || column < 0)
        return {};
    return m_rows.at(rowIndex).value(column);
}

QVariant Dataset::value(const QString &field) const { return value(m_current, field); }

QVariant Dataset::value(int recNo, const QString &field) const
{
    if (recNo < 0 || recNo >= recordCount())
        return {};
    return cell(m_visible.at(recNo), fieldIndex(field));
}

QVariant Dataset::cellAt(int recNo, int column) const
{
    if (recNo < 0 || recNo >= recordCount())
        return {};
    return cell(m_visible.at(recNo), column);
}

void Dataset::setValue(const QString &field, const QVariant &value)
{
    const int column = fieldIndex(field);
    if (eof() || column < 0)
        return;
    m_rows[m_visible.at(m_current)][column] = value;
}

bool Dataset::locate(const QString &field, const QVariant &value)
{
    const int column = fieldIndex(field);
    for (int i = 0; column >= 0 && i < recordCount(); ++i) {
        // Matches either as variants or as text, so a number 3 finds a stored string "3".
        if (cell(m_visible.at(i), column) == value ||
            cell(m_visible.at(i), column).toString() == value.toString()) {
            m_current = i;
            return true;
        }
    }
    return false;
}

// Bookmarks are m_rows indices, so they survive filter changes but not sorting or the removal of
// an earlier row.
int Dataset::bookmark() const { return eof() ? -1 : m_visible.at(m_current); }

bool Dataset::gotoBookmark(int bookmark)
{
    // Finds where the underlying row now sits among the visible rows. A row hidden by the filter
    // gives false and leaves the cursor where it was.
    const int pos = int(m_visible.indexOf(bookmark));
    if (pos < 0)
        return false;
    m_current = pos;
    return true;
}

void Dataset::setFilter(const QString &expression)
{
    m_filter = FilterExpression::parse(expression);
    m_filterText = expression;
    rebuildVisible();
    first();
}

void Dataset::setFiltered(bool on)
{
    m_filtered = on;
    rebuildVisible();
    first();
}

void Dataset::appendRow(const Row &row)
{
    // Short rows are padded with nulls up to the field count, so every column below
    // m_fields.size() exists in each row.
    Row padded = row;
    while (padded.size() < m_fields.size())
        padded.append(QVariant());
    m_rows.append(padded);
    rebuildVisible();
    // The new row is last in m_rows, so its bookmark is size - 1. If the filter hides it, the
    // cursor stays where rebuildVisible left it.
    gotoBookmark(int(m_rows.size()) - 1);
}

void Dataset::removeCurrent()
{
    if (eof())
        return;
    const int keep = m_current;
    m_rows.removeAt(m_visible.at(m_current));
    rebuildVisible();
    // Stays at the same position, which now holds the next row, or moves to the new last row; the
    // result is -1 when nothing remains.
    m_current = std::min(keep, recordCount() - 1);
}

void Dataset::sortBy(const QString &field)
{
    const int column = fieldIndex(field);
    if (column < 0)
        return;
    // stable_sort keeps rows with equal keys in their old order. Values that cannot be ordered
    // compare as not less.
    std::stable_sort(m_rows.begin(), m_rows.end(), [column](const Row &a, const Row &b) {
        return QVariant::compare(a.value(column), b.value(column)) == QPartialOrdering::Less;
    });
    rebuildVisible();
    first();
}

void Dataset::clear()
{
    m_rows.clear();
    rebuildVisible();
    m_current = -1;
}

void Dataset::replaceRows(const Dataset &fresh, const QString &keyField)
{
    // The key is read before the rows are swapped, because value reads the current row.
    const QVariant key = value(keyField);
    const int keepPos = m_current;
    m_fields = fresh.m_fields;
    m_rows = fresh.m_rows;
    rebuildVisible();
    // If the keyed row is gone or there was no key, the cursor keeps its old position clamped into
    // range. For example, position 7 with 5 rows left becomes 4.
    if (key.isNull() || !locate(keyField, key))
        m_current = isEmpty() ? -1 : std::clamp(keepPos, 0, recordCount() - 1);
}

void Dataset::rebuildVisible()
{
    m_visible.clear();
    m_visible.reserve(m_rows.size());
    const bool apply = m_filtered && !m_filter.isEmpty();
    for (int i = 0; i < m_rows.size(); ++i) {
        // A field name the dataset lacks resolves to column -1, so the filter sees a null for it.
        if (apply && !m_filter.matches([&](const QString &f) { return cell(i, fieldIndex(f)); }))
            continue;
        m_visible.append(i);
    }
    // Keeps the cursor within the new visible rows; an empty list gives -1.
    if (m_current >= recordCount())
        m_current = recordCount() - 1;
}
