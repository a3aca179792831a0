#pragma once

#include <QList>

class QWidget;

// Tab order by what the user sees: a window's controls top to bottom, left to right, as
// laid out. A panel or group box is read as one block, so a column beside a form (a photo
// with its button) does not cut into the form's rows. Enter walks this order through the
// keyboard manager.

// The focusable controls of `window` in reading order (visible ones only).
QList<QWidget *> visualFocusOrder(QWidget *window);

// Chains the tab order of `window` in reading order.
void applyVisualTabOrder(QWidget *window);

// Applies the reading order each time `window` is shown, once its layout has placed the
// controls, and gives the focus to the first control that takes input when nothing asked
// for it. Multi-line text boxes pass Tab on instead of typing it, so Tab can leave them.
// Every dialog calls this in its constructor.
void keepVisualTabOrder(QWidget *window);
