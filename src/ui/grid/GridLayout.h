#pragma once

#include <QString>

class GridModel;
class IniFile;
class QHeaderView;

// A grid's column layout in an ini file: one section "<name>.<FIELD>" per column with its
// position, width, visibility, sorting, grouping and footer summary.
namespace GridLayout {
void save(IniFile &ini, const QString &name, const GridModel &model, const QHeaderView &header);
// Columns missing from the file keep their defaults; unknown sections are ignored.
void restore(const IniFile &ini, const QString &name, GridModel &model, QHeaderView &header);
} // namespace GridLayout
