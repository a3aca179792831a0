#include "MemberDialogParts.h"

#include <QDialog>
#include <QLayout>

// Makes a push button with the given object name and caption, turns off auto-default so focusing
// it does not make it take Enter, and adds it to layout when one is given.
QPushButton *namedButton(QWidget *parent, const char *name, const QString &caption, QLayout *layout)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    if (layout)
        layout->addWidget(button);
    return button;
}
