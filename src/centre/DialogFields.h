#pragma once

class Dataset;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QString;
class QWidget;

// Named input controls the centre dialogs share.
namespace DialogFields {
// A fixed list of `rows`, showing `shown`, whose item data is the row's ID.
QComboBox *listOf(QWidget *parent, const char *name, const Dataset &rows, const QString &shown);
// Whole won with thousands separators.
QDoubleSpinBox *amountBox(QWidget *parent, const char *name);
QDateEdit *dateBox(QWidget *parent, const char *name);
} // namespace DialogFields
