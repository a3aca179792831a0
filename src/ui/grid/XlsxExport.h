#pragma once

#include <QList>
#include <QString>

class GridModel;

// Writes what a grid shows to a real .xlsx workbook: captions, group rows (expanded),
// records with numbers and dates as such, and the footer summaries.
namespace XlsxExport {
// `columns` in the order they are shown. Returns false with a reason when the file cannot be written.
bool write(const QString &path, const GridModel &model, const QList<int> &columns, QString *error = nullptr);
} // namespace XlsxExport
