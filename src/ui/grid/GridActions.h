#pragma once

#include <QString>

class DataGrid;

// The list windows' common grid commands, with their dialogs and messages.
namespace GridActions {
// Asks for a file name and writes the grid as .xlsx; says where it was saved. False when
// cancelled or not written (the reason is shown).
bool exportWithDialog(DataGrid &grid, const QString &folder);
// Writes the grid's layout to `path` and says so.
bool saveColumns(DataGrid &grid, const QString &path, const QString &name);
} // namespace GridActions
