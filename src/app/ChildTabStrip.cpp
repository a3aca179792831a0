/*
 * Mirrors a QStackedWidget as a wrapping strip of ChildTab widgets plus a drop-down button listing
 * every window. sync() deletes and recreates all tabs from the stack's current widgets, marks the
 * active one and lays them out. The stack's currentChanged keeps the active mark in step. Clicking
 * a tab or a menu entry makes that window current in the stack. arrange() flows the tabs left to
 * right, starts a new row when the next tab would reach under the list button, and fixes the
 * strip's height to the rows used.
 */
#include "ChildTabStrip.h"

#include "ChildTab.h"

#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>

namespace {
constexpr int kGap = 2;
constexpr int kIndent = 4; // before the first tab of a row
}

ChildTabStrip::ChildTabStrip(QStackedWidget *area, QWidget *parent) : QWidget(parent), m_area(area)
{
    setObjectName(QStringLiteral("tabChildren"));
    btnWindowList = new QToolButton(this);
    btnWindowList->setObjectName(QStringLiteral("btnWindowList"));
    btnWindowList->setText(QStringLiteral("▼"));
    btnWindowList->setToolTip(QStringLiteral("열린 창 목록"));
    btnWindowList->setPopupMode(QToolButton::InstantPopup);
    btnWindowList->setAutoRaise(true);
    auto *menu = new QMenu(btnWindowList);
    menu->setObjectName(QStringLiteral("mnuWindowList"));
    btnWindowList->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &ChildTabStrip::fillWindowMenu);
    connect(area, &QStackedWidget::currentChanged, this, &ChildTabStrip::updateActiveTab);
}

void ChildTabStrip::sync()
{
    // Rebuilding every tab is how opens, closes and renames are followed; the connections made to
    // the old tabs end when they are deleted.
    qDeleteAll(m_tabs);
    m_tabs.clear();
    for (int i = 0; i < m_area->count(); ++i) {
        QWidget *window = m_area->widget(i);
        auto *tab = new ChildTab(window, this);
        connect(tab, &ChildTab::clicked, m_area, [this, window] { m_area->setCurrentWidget(window); });
        tab->show();
        m_tabs << tab;
    }
    updateActiveTab();
    arrange();
}

void ChildTabStrip::updateActiveTab()
{
    for (ChildTab *tab : std::as_const(m_tabs))
        tab->setActive(tab->childWindow() == m_area->currentWidget());
}

void ChildTabStrip::fillWindowMenu()
{
    // The menu is refilled each time it opens, so it lists the stack as it is at that moment, with
    // the current window checked.
    QMenu *menu = btnWindowList->menu();
    menu->clear();
    for (int i = 0; i < m_area->count(); ++i) {
        QWidget *window = m_area->widget(i);
        QAction *action = menu->addAction(window->windowTitle());
        action->setCheckable(true);
        action->setChecked(window == m_area->currentWidget());
        connect(action, &QAction::triggered, m_area, [this, window] { m_area->setCurrentWidget(window); });
    }
}

void ChildTabStrip::arrange()
{
    const QSize listSize = btnWindowList->sizeHint();
    // Width left of the list button; it is kept at least 1 so that a strip narrower than the
    // button still leaves the tabs a positive width.
    const int available = qMax(width() - listSize.width() - kGap, 1);
    int x = kIndent;
    int y = 0;
    int rowHeight = listSize.height();
    for (ChildTab *tab : std::as_const(m_tabs)) {
        // Only a caption wider than the whole strip is ever shortened.
        const QSize size = tab->sizeHint();
        // A tab wraps only when it is not the first in its row, so one very wide tab sits alone on
        // its row and is narrowed below. With 300 available and tabs 120 wide: the first spans
        // 4–124, the second 126–246, the third would end at 368, so it starts a new row at x 4,
        // one row height plus 2 lower.
        if (x > kIndent && x + size.width() > available) {
            x = kIndent;
            y += rowHeight + kGap;
            rowHeight = listSize.height();
        }
        // Only the geometry is narrowed; x still advances by the full hint, which also triggers
        // the wrap for the next tab.
        tab->setGeometry(QRect(QPoint(x, y), QSize(qMin(size.width(), available - kIndent), size.height())));
        x += size.width() + kGap;
        rowHeight = qMax(rowHeight, size.height());
    }
    btnWindowList->setGeometry(QRect(QPoint(width() - listSize.width(), 0), listSize));
    // One pixel more than the rows so the base line painted at the bottom does not overlap the
    // tabs.
    setFixedHeight(y + rowHeight + 1);
}

void ChildTabStrip::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The line the tabs stand on, as under a tab bar.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

void ChildTabStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}
