/*
 * Builds a 저장/취소 button box owned by the dialog. 저장 calls the optional save callback and accepts
 * only when there is none or it returns true, so a failed save leaves the dialog open; 취소 rejects
 * at once.
 */
#include "SaveCancelButtons.h"

#include <QDialog>
#include <QPushButton>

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
