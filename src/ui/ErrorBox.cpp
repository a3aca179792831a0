/*
 * Builds the error dialog: an icon and a selectable message above a hidden, read-only detail box,
 * with buttons chosen by the arguments. The reconnect button records the choice in m_reconnect and
 * accepts the dialog. The close button rejects it, and a checkable detail button shows or hides
 * the detail box.
 */
#include "ErrorBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

ErrorBox::ErrorBox(const QString &text, const QString &detail, bool offerReconnect, QWidget *parent)
    : QDialog(parent), m_detail(new QPlainTextEdit(detail, this))
{
    setObjectName(QStringLiteral("ErrorBox"));
    setWindowTitle(QStringLiteral("오류"));
    auto *icon = new QLabel(this);
    // The icon is drawn at the style's message-box icon size, the size QMessageBox uses.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size, size));
    auto *message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("lblMessage"));
    message->setWordWrap(true);
    // Selectable so the user can copy the message.
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_detail->setObjectName(QStringLiteral("mmoDetail"));
    m_detail->setReadOnly(true);
    m_detail->setVisible(false);

    auto *buttons = new QDialogButtonBox(this);
    if (offerReconnect) {
        // The accept role together with the flag lets a caller tell reconnect from close either by
        // the dialog result or by reconnectChosen.
        QPushButton *reconnect = buttons->addButton(QStringLiteral("다시 시도"), QDialogButtonBox::AcceptRole);
        reconnect->setObjectName(QStringLiteral("btnReconnect"));
        // Not auto-default, so having focus never makes it the button that Enter presses.
        reconnect->setAutoDefault(false);
        connect(reconnect, &QPushButton::clicked, this, [this] {
            m_reconnect = true;
            accept();
        });
    }
    // Without detail text the box has nothing to show, so no detail button is offered.
    if (!detail.isEmpty()) {
        QPushButton *more = buttons->addButton(QStringLiteral("자세히"), QDialogButtonBox::ActionRole);
        more->setObjectName(QStringLiteral("btnDetail"));
        more->setCheckable(true);
        more->setAutoDefault(false);
        // The checked state drives the visibility directly, so a second click hides the detail
        // again.
        connect(more, &QPushButton::toggled, m_detail, &QWidget::setVisible);
    }
    // With a retry on offer, closing gives the action up.
    QPushButton *close = buttons->addButton(offerReconnect ? QStringLiteral("취소") : QStringLiteral("확인"),
                                            QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true); // Enter closes; reconnecting is a deliberate click
    close->setFocus();
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(message, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_detail);
    layout->addWidget(buttons);
    // The dialog follows its layout's size, so it shrinks back when the detail box is hidden
    // instead of keeping the larger size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_detail->setFixedSize(460, 140);
    message->setMinimumWidth(360);
}

bool ErrorBox::detailVisible() const { return m_detail->isVisible(); }
