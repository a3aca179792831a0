#pragma once

#include "DataGrid.h"
#include "GridModel.h"
#include "TypeText.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest>

// Edits a grid cell as a person does: a click focuses the cell (when it is not focused yet),
// F2 opens the editor, the text replaces what was there, Enter keeps it or Escape drops it.
// Keys go to the window; the typed characters to the editor that has the focus.
inline bool editCellInPlace(QWidget *window, DataGrid *grid, int recNo, const QString &field, const QString &text,
                            bool keep = true)
{
    QTreeView *view = grid->view();
    const QModelIndex cell = grid->model()->indexOfRecNo(recNo, grid->model()->columnOf(field));
    if (view->currentIndex() != cell)
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    if (!QTest::qWaitForWindowActive(window))
        return false;
    QTest::keyClick(window->windowHandle(), Qt::Key_F2);
    if (!QTest::qWaitFor([] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr; }))
        return false;
    QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    typeText(QApplication::focusWidget(), text);
    QTest::keyClick(window->windowHandle(), keep ? Qt::Key_Return : Qt::Key_Escape);
    return true;
}
