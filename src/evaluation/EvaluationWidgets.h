#pragma once

#include "GridColumn.h"

class DataGrid;
class QPushButton;
class QWidget;

// Small pieces the evaluation windows build their controls from.
namespace EvaluationWidgets {

// A read-only list without filter row and group box.
void plainGrid(DataGrid *grid, const char *name);
// A column shown through another dataset's ID -> `display`.
GridColumn lookupColumn(const QString &field, const QString &caption, int width, const Dataset *source,
                        const QString &display);
// A push button that Enter in a field never presses.
QPushButton *button(QWidget *parent, const char *name, const QString &text);

} // namespace EvaluationWidgets
