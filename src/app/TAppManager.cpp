#include "TAppManager.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// The combo box whose open list holds `widget`, if any.
QComboBox *comboOfOpenList(QWidget *widget)
{
    if (!widget->window() || !(widget->window()->windowType() == Qt::Popup))
        return nullptr;
    for (QObject *o = widget->parent(); o; o = o->parent())
        if (auto *combo = qobject_cast<QComboBox *>(o))
            return combo;
    return nullptr;
}

// Qt's own dialogs (file, input, message, print...) keep their usual keys, as the
// platform's dialogs would.
bool inStockDialog(const QWidget *w)
{
    static const char *const stock[] = {"QFileDialog",      "QInputDialog",         "QMessageBox",
                                        "QColorDialog",     "QFontDialog",          "QErrorMessage",
                                        "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
                                        "QProgressDialog",  "QWizard"};
    const QWidget *window = w->window();
    if (window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    for (const char *name : stock)
        if (window->inherits(name))
            return true;
    return false;
}

// The control a key is meant for: the inner line edit of a spin box, date box or editable
// combo hands its focus to that box, which is where a real key press arrives.
QWidget *controlOf(QWidget *w)
{
    while (QWidget *proxy = w->focusProxy())
        w = proxy;
    return w;
}

// A spin box, date box or time box is typed into like a line edit.
bool isSingleLineEdit(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) != nullptr || qobject_cast<QAbstractSpinBox *>(w) != nullptr;
}

// A push or tool button; check boxes and radio buttons are fields.
bool isCommandButton(QWidget *w)
{
    return qobject_cast<QAbstractButton *>(w) && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w);
}

// The controls in which Enter means "next control". A slider is a value field like a spin box.
bool entersThrough(QWidget *w)
{
    if (isSingleLineEdit(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) ||
        qobject_cast<QComboBox *>(w) || (qobject_cast<QAbstractSlider *>(w) && !qobject_cast<QScrollBar *>(w)))
        return true;
    // A list box: a plain list view, not a table or tree.
    return qobject_cast<QListView *>(w) && !comboOfOpenList(w);
}

// Editable combo boxes put their own line edit in front; treat it as the combo.
QComboBox *comboOf(QWidget *w)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo;
    return qobject_cast<QComboBox *>(w->parentWidget());
}

// Tab goes to the window, not the control: a date box would take it for its next section.
void moveFocus(QWidget *widget, bool forward)
{
    QKeyEvent press(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                    forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(widget->window(), &press);
}

void pressDefaultButton(QWidget *widget)
{
    // The typed text becomes the box's value first, as leaving the box would do.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        spin->interpretText();
    const auto buttons = widget->window()->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
}

} // namespace

TAppManager::TAppManager(bool EnterThrough, bool UpdownThrough, QObject *parent)
    : QObject(parent), ReturnNext(EnterThrough), UpdownNext(UpdownThrough)
{
    qApp->installEventFilter(this);
}

TAppManager::~TAppManager()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TAppManager::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (inStockDialog(widget))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return handleEnter(widget, key);
    case Qt::Key_Down:
    case Qt::Key_Up:
        return handleArrow(widget, key);
    default:
        return false;
    }
}

bool TAppManager::handleEnter(QWidget *widget, QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (!ReturnNext || (mods != Qt::NoModifier && mods != Qt::ControlModifier))
        return false;
    const bool press = key->type() == QEvent::KeyPress;
    if (comboOfOpenList(widget)) {
        // Ctrl+Enter in an open list acts as a plain Enter and closes it.
        if (mods == Qt::NoModifier)
            return false;
        if (press) {
            QKeyEvent plain(QEvent::KeyPress, key->key(), Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &plain);
        }
        return true;
    }
    widget = controlOf(widget);
    // A focused button is pressed by Enter itself, as on Windows, never the window's default.
    if (mods == Qt::NoModifier && isCommandButton(widget)) {
        if (press)
            static_cast<QAbstractButton *>(widget)->click();
        return true;
    }
    if (!entersThrough(widget))
        return false;
    if (mods == Qt::NoModifier) {
        if (press)
            moveFocus(widget, true);
        return true;
    }
    if (widget->property(wantsReturnProperty()).toBool())
        return true;
    if (press)
        pressDefaultButton(widget);
    return true;
}

bool TAppManager::handleArrow(QWidget *widget, QKeyEvent *key)
{
    if (!UpdownNext || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    widget = controlOf(widget);
    // Spin, date and time boxes keep their arrows for stepping the value.
    if (qobject_cast<QAbstractSpinBox *>(widget))
        return false;
    QComboBox *combo = comboOf(widget);
    if (!isSingleLineEdit(widget) && !combo)
        return false;
    if (combo && combo->view()->isVisible())
        return false;
    if (key->type() == QEvent::KeyPress)
        moveFocus(widget, key->key() == Qt::Key_Down);
    return true;
}
