#include "TitleRoom.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>

namespace {
// The window manager's icon and three buttons, and the padding around the title.
constexpr int kDecorations = 150;
} // namespace

int TitleRoom::widthFor(const QString &title, const QFont &font)
{
    const QString shown = QApplication::applicationDisplayName().isEmpty() || title.isEmpty()
                              ? title
                              : title + QStringLiteral(" — ") + QApplication::applicationDisplayName();
    return QFontMetrics(font).horizontalAdvance(shown) + kDecorations;
}

bool TitleRoom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    // Only once: a width the user chose afterwards stays.
    if (!dialog || !dialog->isWindow() || dialog->property("kinetrixTitleRoom").toBool())
        return false;
    dialog->setProperty("kinetrixTitleRoom", true);
    if (dialog->minimumWidth() == dialog->maximumWidth())
        return false; // a fixed size is the dialog's own choice
    const QScreen *screen = dialog->screen();
    const int available = screen ? screen->availableGeometry().width() : dialog->width();
    const int wanted = std::min(widthFor(dialog->windowTitle(), QApplication::font("QMdiSubWindowTitleBar")),
                                std::min(available, dialog->maximumWidth()));
    if (dialog->width() < wanted)
        dialog->resize(wanted, dialog->height());
    return false;
}
