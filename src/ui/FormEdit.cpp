/*
 * Creates a named line edit on the form's widget, masked when asked, and adds it to the form as a
 * labelled row.
 */
#include "FormEdit.h"

#include <QFormLayout>
#include <QLineEdit>

QLineEdit *addFormEdit(QFormLayout *form, const QString &name, const QString &label, const QString &value,
                       bool masked)
{
    auto *edit = new QLineEdit(value, form->parentWidget());
    edit->setObjectName(name);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    form->addRow(label, edit);
    return edit;
}
