#include "ChildTabStrip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

namespace {
constexpr int kGap = 2;
const char *kWindowProperty = "childWindow";

QMdiSubWindow *windowOf(const QObject *tab)
{
    return static_cast<QMdiSubWindow *>(tab->property(kWindowProperty).value<QObject *>());
}
} // namespace

ChildTabStrip::ChildTabStrip(QMdiArea *area, QWidget *parent) : QWidget(parent), m_area(area)
{
    setObjectName(QStringLiteral("tabChildren"));
    btnWindowList = new QToolButton(this);
    btnWindowList->setObjectName(QStringLiteral("btnWindowList"));
    btnWindowList->setText(QStringLiteral("▼"));
    btnWindowList->setToolTip(QStringLiteral("열린 창 목록"));
    btnWindowList->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(btnWindowList);
    menu->setObjectName(QStringLiteral("mnuWindowList"));
    btnWindowList->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &ChildTabStrip::fillWindowMenu);
    connect(area, &QMdiArea::subWindowActivated, this, &ChildTabStrip::updateCloseButtons);
}

QList<QToolButton *> ChildTabStrip::tabs() const
{
    QList<QToolButton *> list;
    for (QWidget *tab : m_tabs)
        list << tab->findChild<QToolButton *>(QStringLiteral("tabCaption"));
    return list;
}

QWidget *ChildTabStrip::makeTab(QMdiSubWindow *window)
{
    auto *tab = new QWidget(this);
    tab->setProperty(kWindowProperty, QVariant::fromValue<QObject *>(window));
    tab->setAttribute(Qt::WA_Hover);
    tab->installEventFilter(this);
    auto *caption = new QToolButton(tab);
    caption->setObjectName(QStringLiteral("tabCaption"));
    caption->setText(window->windowTitle());
    caption->setToolTip(window->windowTitle());
    caption->setCheckable(true);
    caption->setAutoRaise(true);
    auto *close = new QToolButton(tab);
    close->setObjectName(QStringLiteral("tabClose"));
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("닫기"));
    close->setAutoRaise(true);
    auto *row = new QHBoxLayout(tab);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(caption);
    row->addWidget(close);
    connect(caption, &QToolButton::clicked, this, [this, window] {
        if (window->isMinimized())
            window->showMaximized();
        m_area->setActiveSubWindow(window);
        updateCloseButtons();
    });
    connect(close, &QToolButton::clicked, window, &QWidget::close);
    tab->show();
    return tab;
}

void ChildTabStrip::sync()
{
    qDeleteAll(m_tabs);
    m_tabs.clear();
    for (QMdiSubWindow *window : m_area->subWindowList(QMdiArea::CreationOrder))
        m_tabs << makeTab(window);
    updateCloseButtons();
    arrange();
}

void ChildTabStrip::updateCloseButtons()
{
    const QMdiSubWindow *active = m_area->activeSubWindow();
    for (QWidget *tab : m_tabs) {
        const bool isActive = windowOf(tab) == active;
        tab->findChild<QToolButton *>(QStringLiteral("tabCaption"))->setChecked(isActive);
        tab->findChild<QToolButton *>(QStringLiteral("tabClose"))->setVisible(isActive || tab->underMouse());
    }
}

bool ChildTabStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        const bool active = windowOf(watched) == m_area->activeSubWindow();
        watched->findChild<QToolButton *>(QStringLiteral("tabClose"))
            ->setVisible(active || event->type() == QEvent::HoverEnter);
    }
    return QWidget::eventFilter(watched, event);
}

void ChildTabStrip::fillWindowMenu()
{
    QMenu *menu = btnWindowList->menu();
    menu->clear();
    for (QMdiSubWindow *window : m_area->subWindowList(QMdiArea::CreationOrder)) {
        QAction *action = menu->addAction(window->windowTitle());
        connect(action, &QAction::triggered, this, [this, window] {
            if (window->isMinimized())
                window->showMaximized();
            m_area->setActiveSubWindow(window);
        });
    }
}

void ChildTabStrip::arrange()
{
    const QSize listSize = btnWindowList->sizeHint();
    const int available = qMax(width() - listSize.width() - kGap, 1);
    int x = 0;
    int y = 0;
    int rowHeight = listSize.height();
    for (QWidget *tab : m_tabs) {
        const QSize size = tab->sizeHint();
        if (x > 0 && x + size.width() > available) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = listSize.height();
        }
        tab->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + kGap;
        rowHeight = qMax(rowHeight, size.height());
    }
    btnWindowList->setGeometry(QRect(QPoint(width() - listSize.width(), 0), listSize));
    setFixedHeight(y + rowHeight);
}

void ChildTabStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}
