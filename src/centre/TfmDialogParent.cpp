/*
 * Gives the centre dialogs their shared behaviour. Tab order is set at construction. "저장" runs
 * validate and then the optional save action. Each time the dialog is shown, its size is fixed and
 * it is centred on the visible main window, or else on the parent's window.
 */
#include "TfmDialogParent.h"

#include "MemberDialogParts.h"
#include "VisualTabOrder.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMainWindow>
#include <QScreen>

namespace {
// The main window when there is one, otherwise the parent's window.
QWidget *centreOn(QWidget *parent)
{
    // The first visible QMainWindow among the top-level widgets wins.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(top) && top->isVisible())
            return top;
    return parent ? parent->window() : nullptr;
}
} // namespace

TfmDialogParent::TfmDialogParent(QWidget *parent) : QDialog(parent) { keepVisualTabOrder(this); }

void TfmDialogParent::addSaveCancel(QBoxLayout *layout)
{
    // validate runs first, so the save action never runs after failed checks. With no save action
    // set, passing the checks is enough to close.
    layout->addWidget(saveCancelButtons(this, [this] { return validate() && (!m_save || m_save()); }));
}

void TfmDialogParent::showEvent(QShowEvent *event)
{
    // The size is fixed to the size hint, raised to the minimum size. For example, a hint of
    // 300x200 with a minimum of 420x0 gives 420x200.
    setFixedSize(sizeHint().expandedTo(minimumSize()));
    // The anchor != this check keeps a dialog from being centred on itself.
    if (QWidget *anchor = centreOn(parentWidget()); anchor && anchor != this)
        move(anchor->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
