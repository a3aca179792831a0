/*
 * Small helpers that give the evaluation windows' grids, lookup columns and buttons the same
 * settings, each also setting the object name passed as Latin-1.
 */
#include "EvaluationWidgets.h"

#include "DataGrid.h"

#include <QPushButton>

namespace EvaluationWidgets {

void plainGrid(DataGrid *grid, const char *name)
{
    grid->setObjectName(QString::fromLatin1(name));
    grid->setReadOnly(true);
    grid->setFilterRowVisible(false);
    grid->setGroupBoxVisible(false);
}

GridColumn lookupColumn(const QString &field, const QString &caption, int width, const Dataset *source,
                        const QString &display)
{
    GridColumn c = GridColumn::make(field, caption, width);
    // The column's field value is matched against the source dataset's ID, and that row's
    // `display` field is shown. The dataset is kept by pointer, so it must outlive the grid.
    c.lookup = GridLookup{source, QStringLiteral("ID"), display};
    return c;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, the button does not become a dialog's default button when it takes
    // focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace EvaluationWidgets
