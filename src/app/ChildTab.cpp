/*
 * Draws one tab of the child-window strip by hand. paintEvent asks the style for a tab shape and
 * draws the caption inside captionRect, which ends just left of the close button. resizeEvent pins
 * the button to the right edge, and sizeHint always keeps room for it, so showing or hiding the
 * button never shifts the caption. A left press only emits clicked; the code listening to it
 * decides which window comes forward.
 */
#include "ChildTab.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>

namespace {
// Pixels between the caption and the close button, and again between the button and the tab's
// right edge.
constexpr int kCloseGap = 4;
}

ChildTab::ChildTab(QWidget *childWindow, QWidget *parent)
    : QWidget(parent), m_child(childWindow), m_close(new QToolButton(this))
{
    // Makes Qt repaint the widget as the mouse enters and leaves, so the mouse-over state passed
    // to the style in paintEvent is drawn.
    setAttribute(Qt::WA_Hover);
    setToolTip(childWindow->windowTitle());
    setText(childWindow->windowTitle());
    m_close->setObjectName(QStringLiteral("tabClose"));
    m_close->setText(QStringLiteral("×"));
    m_close->setToolTip(QStringLiteral("닫기"));
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::NoFocus);
    // The button closes the child window itself; nothing here removes the tab.
    connect(m_close, &QToolButton::clicked, childWindow, &QWidget::close);
    updateCloseButton();
}

void ChildTab::setText(const QString &text)
{
    m_text = text;
    setToolTip(text);
    updateGeometry();
    update();
}

void ChildTab::setActive(bool active)
{
    m_active = active;
    updateCloseButton();
    update();
}

int ChildTab::sidePadding() const { return style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this) / 2; }

QSize ChildTab::sizeHint() const
{
    const QSize close = m_close->sizeHint();
    const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, this);
    // The style's horizontal space is halved and added only on the caption's left; the right side
    // is gap, button, gap. With padding 6, caption 80 and button 16 the width is 6+80+4+16+4 =
    // 110.
    const int width = sidePadding() + fontMetrics().horizontalAdvance(m_text) + kCloseGap + close.width() + kCloseGap;
    return {width, std::max(fontMetrics().height() + vspace, close.height() + 2 * kCloseGap)};
}

QRect ChildTab::captionRect() const
{
    // The right edge follows the button's geometry, which resizeEvent sets whether the button is
    // visible or not, so the caption keeps one position.
    return QRect(sidePadding(), 0, m_close->geometry().left() - kCloseGap - sidePadding(), height());
}

void ChildTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize close = m_close->sizeHint();
    m_close->setGeometry(width() - kCloseGap - close.width(), (height() - close.height()) / 2, close.width(),
                         close.height());
}

void ChildTab::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionTab tab;
    tab.initFrom(this);
    tab.shape = QTabBar::RoundedNorth;
    tab.position = QStyleOptionTab::OnlyOneTab;
    // State_Selected and State_MouseOver come from the flags that setActive and the enter and
    // leave handlers keep, not from any real QTabBar.
    tab.state.setFlag(QStyle::State_Selected, m_active);
    tab.state.setFlag(QStyle::State_MouseOver, m_hovered);
    painter.drawControl(QStyle::CE_TabBarTabShape, tab);
    painter.drawItemText(captionRect(), Qt::AlignCenter | Qt::TextSingleLine, palette(), isEnabled(), m_text,
                         QPalette::WindowText);
}

void ChildTab::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

void ChildTab::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    updateCloseButton();
}

void ChildTab::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    updateCloseButton();
}

// Visible on the active tab, on the tab under the mouse, or on one that is both; hidden otherwise.
void ChildTab::updateCloseButton() { m_close->setVisible(m_active || m_hovered); }
