/*
 * Keeps one child widget under each header section. Every resize, move, geometry or count change
 * of the header, and every resize of the bar itself, triggers `relayout`. `relayout` places the
 * widget at index c over logical section c at the bar's full height, and hides it when that
 * section is hidden or missing.
 */
#include "SectionBar.h"

#include <QHeaderView>

SectionBar::SectionBar(QHeaderView *header, QWidget *parent) : QWidget(parent), m_header(header)
{
    connect(header, &QHeaderView::sectionResized, this, &SectionBar::relayout);
    connect(header, &QHeaderView::sectionMoved, this, &SectionBar::relayout);
    connect(header, &QHeaderView::geometriesChanged, this, &SectionBar::relayout);
    connect(header, &QHeaderView::sectionCountChanged, this, &SectionBar::relayout);
}

void SectionBar::setWidgets(const QVector<QWidget *> &widgets)
{
    qDeleteAll(m_widgets);
    m_widgets = widgets;
    for (QWidget *w : std::as_const(m_widgets))
        w->setParent(this);
    relayout();
}

QSize SectionBar::sizeHint() const
{
    int height = 0;
    for (QWidget *w : m_widgets)
        height = std::max(height, w->sizeHint().height());
    return {m_header->length(), height};
}

void SectionBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void SectionBar::relayout()
{
    // Header and bar are both mapped to window coordinates, so the difference is the header's
    // offset from the bar. If the header starts 20 pixels further right, every widget moves 20
    // pixels right.
    const int offset = m_header->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    for (int c = 0; c < m_widgets.size(); ++c) {
        QWidget *w = m_widgets.at(c);
        // Widgets past the header's section count are hidden rather than deleted; they stay owned
        // by the bar.
        if (c >= m_header->count() || m_header->isSectionHidden(c)) {
            w->hide();
            continue;
        }
        w->setGeometry(offset + m_header->sectionViewportPosition(c), 0, m_header->sectionSize(c), height());
        w->show();
    }
}
