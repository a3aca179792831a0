#include "MemberDialogParts.h"

#include <QDialog>
#include <QLayout>

QPushButton *namedButton(QWidget *parent, const char *name, const QString &caption, QLayout *layout)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    if (layout)
        layout->addWidget(button);
    return button;
}

QDialogButtonBox *saveCancelButtons(QDialog *dialog, std::function<bool()> save)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *btnSave = buttons->addButton(QStringLiteral("저장"), QDialogButtonBox::AcceptRole);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    QPushButton *btnCancel = buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, save] {
        if (!save || save())
            dialog->accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
