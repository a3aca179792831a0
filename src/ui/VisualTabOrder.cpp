#include "VisualTabOrder.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace {

// Frames of neighbouring controls may overlap by a pixel or two and still read as apart.
constexpr int kOverlap = 2;

// A control Tab stops at. Inner parts of compound controls (a spin box's or an editable
// combo's line edit) hand their focus to the control and are not stops of their own.
bool isTabStop(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && !w->isWindow();
}

bool holdsTabStop(const QWidget *w)
{
    const auto children = w->findChildren<QWidget *>();
    return std::any_of(children.begin(), children.end(),
                       [w](const QWidget *c) { return isTabStop(c) && c->window() == w->window(); });
}

// A direct child read as one piece: a control, or a panel with controls inside.
struct Block {
    QWidget *widget;
    QRect rect;
};

QList<Block> blocksOf(QWidget *parent, QWidget *window)
{
    QList<Block> blocks;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(window))
            continue;
        if (isTabStop(w) || holdsTabStop(w))
            blocks.append({w, w->geometry()});
    }
    return blocks;
}

int start(const QRect &r, Qt::Orientation across) { return across == Qt::Vertical ? r.top() : r.left(); }
int end(const QRect &r, Qt::Orientation across)
{
    return across == Qt::Vertical ? r.top() + r.height() : r.left() + r.width();
}

// Cuts the blocks where a gap runs all the way through them: into rows (`across` vertical)
// or into columns (horizontal).
QList<QList<Block>> cut(QList<Block> blocks, Qt::Orientation across)
{
    std::stable_sort(blocks.begin(), blocks.end(), [across](const Block &a, const Block &b) {
        return start(a.rect, across) < start(b.rect, across);
    });
    QList<QList<Block>> parts;
    int reach = 0;
    for (const Block &b : blocks) {
        if (parts.isEmpty() || start(b.rect, across) >= reach - kOverlap) {
            parts.append(QList<Block>());
            reach = end(b.rect, across);
        }
        parts.last().append(b);
        reach = std::max(reach, end(b.rect, across));
    }
    return parts;
}

// Rows top to bottom, each row's columns left to right, each column again into rows...
// Blocks that overlap so that no cut separates them are read by their top-left corners.
QList<Block> readingOrder(const QList<Block> &blocks)
{
    if (blocks.size() < 2)
        return blocks;
    for (Qt::Orientation across : {Qt::Vertical, Qt::Horizontal}) {
        const QList<QList<Block>> parts = cut(blocks, across);
        if (parts.size() < 2)
            continue;
        QList<Block> ordered;
        for (const QList<Block> &part : parts)
            ordered += readingOrder(part);
        return ordered;
    }
    QList<Block> ordered = blocks;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Block &a, const Block &b) {
        return std::pair(a.rect.top(), a.rect.left()) < std::pair(b.rect.top(), b.rect.left());
    });
    return ordered;
}

void collect(QWidget *parent, QWidget *window, QList<QWidget *> &out)
{
    for (const Block &block : readingOrder(blocksOf(parent, window))) {
        if (isTabStop(block.widget))
            out.append(block.widget);
        // A scroll area or tab page holds controls of its own after it.
        collect(block.widget, window, out);
    }
}

bool takesInput(const QWidget *w)
{
    return !qobject_cast<const QPushButton *>(w) && !qobject_cast<const QToolButton *>(w) &&
           !qobject_cast<const QTabBar *>(w) && w->isEnabled();
}

void passTabOn(QWidget *window)
{
    for (auto *memo : window->findChildren<QPlainTextEdit *>())
        memo->setTabChangesFocus(true);
    for (auto *memo : window->findChildren<QTextEdit *>())
        memo->setTabChangesFocus(true);
}

class TabOrderKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || watched != parent())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        passTabOn(window);
        applyVisualTabOrder(window);
        if (!window->focusWidget())
            focusFirstInput(window);
        return false;
    }

private:
    static void focusFirstInput(QWidget *window)
    {
        const QList<QWidget *> order = visualFocusOrder(window);
        const auto first = std::find_if(order.begin(), order.end(), takesInput);
        if (first != order.end())
            (*first)->setFocus(Qt::TabFocusReason);
    }
};

} // namespace

QList<QWidget *> visualFocusOrder(QWidget *window)
{
    QList<QWidget *> order;
    collect(window, window, order);
    return order;
}

void applyVisualTabOrder(QWidget *window)
{
    const QList<QWidget *> order = visualFocusOrder(window);
    if (order.isEmpty())
        return;
    // The first control also comes first after the window itself, where Qt starts when the
    // window opens; setTabOrder only links controls that take the focus.
    const Qt::FocusPolicy policy = window->focusPolicy();
    window->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(window, order.first());
    window->setFocusPolicy(policy);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void keepVisualTabOrder(QWidget *window)
{
    static const char *const kept = "visualTabOrderKept";
    if (window->property(kept).toBool())
        return;
    window->setProperty(kept, true);
    window->installEventFilter(new TabOrderKeeper(window));
}
