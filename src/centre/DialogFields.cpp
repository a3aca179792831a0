/*
 * Builds the named input controls the centre dialogs use, each parented to the given widget and
 * given `name` as its object name so the control can be found by that name later.
 */
#include "DialogFields.h"

#include "Dataset.h"
#include "DateEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>

// Each item shows the row's `shown` field and carries the row's ID as item data, in the dataset's
// record order; an empty dataset gives an empty box.
QComboBox *DialogFields::listOf(QWidget *parent, const char *name, const Dataset &rows, const QString &shown)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < rows.recordCount(); ++i)
        box->addItem(rows.value(i, shown).toString(), rows.value(i, QStringLiteral("ID")));
    return box;
}

QDoubleSpinBox *DialogFields::amountBox(QWidget *parent, const char *name)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // With no decimals, no step buttons and a floor of 0, the box takes only whole, non-negative
    // amounts typed in directly, e.g. 1500000 shows as 1,500,000.
    box->setDecimals(0);
    box->setRange(0, 1e12);
    box->setGroupSeparatorShown(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QDateEdit *DialogFields::dateBox(QWidget *parent, const char *name)
{
    // The project's DateEdit is handed out as a plain QDateEdit, so callers need only the Qt type.
    auto *edit = new DateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}
