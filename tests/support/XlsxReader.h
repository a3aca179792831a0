#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Reads a written .xlsx back for tests: the zip entries (stored or deflated) and the cell
// texts of the first worksheet, shared strings resolved.
class XlsxReader {
public:
    explicit XlsxReader(const QString &path);
    bool isValid() const { return m_valid; }
    QByteArray entry(const QString &name) const { return m_entries.value(name); }
    // "A1" -> text; numbers as written ("1234.5").
    QString cell(const QString &ref) const { return m_cells.value(ref); }
    int rowCount() const { return m_rows; }

private:
    bool readZip(const QByteArray &zip);
    void readSheet();

    bool m_valid = false;
    QMap<QString, QByteArray> m_entries;
    QMap<QString, QString> m_cells;
    int m_rows = 0;
};
