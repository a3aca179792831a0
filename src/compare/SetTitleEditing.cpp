/*
 * Makes a set list's title column editable in place and turns each finished edit into a stored
 * rename followed by a reload of the list. The delegate caps the editor's length, and attach wires
 * a dataChanged handler that reads the edited row back from the grid's dataset.
 */
#include "SetTitleEditing.h"

#include "CompareSetStore.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "GridModel.h"
#include "Prompt.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMetaObject>
#include <QStyledItemDelegate>

namespace {

// Typing stops at the column's length rather than the server refusing the title afterwards.
class TitleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only a line editor gets the cap; any other editor the base delegate makes is returned as it
    // is.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setMaxLength(kCompareNameLength);
        return editor;
    }
};

} // namespace

void SetTitleEditing::attach(DataGrid *grid, QObject *context) const
{
    GridModel *model = grid->model();
    const int titleColumn = model->columnOf(QStringLiteral("COMPARE_NAME"));
    model->column(titleColumn).editable = true;
    grid->view()->setItemDelegateForColumn(titleColumn, new TitleDelegate(grid->view()));
    // Double-click is left out of the triggers, so it does not open the editor.
    grid->view()->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    QObject::connect(model, &QAbstractItemModel::dataChanged, context,
                     [model, context, edit = *this](const QModelIndex &index) {
        const Dataset *sets = model->dataset();
        const int recNo = model->recNo(index);
        if (!sets || recNo < 0 || recNo >= sets->recordCount())
            return;
        const QString id = sets->value(recNo, QStringLiteral("ID")).toString();
        const QString title = sets->value(recNo, QStringLiteral("COMPARE_NAME")).toString().trimmed();
        if (!title.isEmpty()) {
            const int changeNo = sets->value(recNo, QStringLiteral("CHANGE_NO")).toInt();
            runGuarded([&] { edit.rename(id, title, changeNo); });
        }
        // Not while the view is still closing its editor.
        QMetaObject::invokeMethod(context, [edit, id] { edit.reload(id); }, Qt::QueuedConnection);
    });
}
