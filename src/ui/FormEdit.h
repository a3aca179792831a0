#pragma once

#include <QString>

class QFormLayout;
class QLineEdit;

// A labelled text field in a settings form, named so that tests and the keyboard manager find
// it; a masked one shows no characters. The field belongs to the form's widget.
QLineEdit *addFormEdit(QFormLayout *form, const QString &name, const QString &label,
                       const QString &value = {}, bool masked = false);
