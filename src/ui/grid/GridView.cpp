/*
 * Tree view that keeps the expand branches and group indentation in whichever column is first in
 * visual order and not hidden. It follows header moves and resizes. The extra indent width is
 * added to that column's section and taken off the previous one. Group rows from a GridModel are
 * painted as one bold band from the first shown column to the right edge, rather than as separate
 * cells.
 */
#include "GridView.h"

#include "GridModel.h"

#include <QHeaderView>
#include <QPainter>

GridView::GridView(QWidget *parent) : QTreeView(parent)
{
    // The handler calls placeIndent, which resizes sections and fires sectionResized again. The
    // early return in followFirstShownColumn ends that second call because treePosition already
    // matches.
    connect(header(), &QHeaderView::sectionMoved, this, &GridView::followFirstShownColumn);
    // Hiding or showing a section resizes it.
    connect(header(), &QHeaderView::sectionResized, this, &GridView::followFirstShownColumn);
}

int GridView::firstShownColumn() const
{
    const QHeaderView *h = header();
    // Scans in visual order but returns a logical index, because moved sections differ in the two
    // orders. Returns -1 when every section is hidden.
    for (int v = 0; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            return h->logicalIndex(v);
    return -1;
}

void GridView::followFirstShownColumn()
{
    // With every column hidden, the tree position falls back to column 0.
    const int column = std::max(0, firstShownColumn());
    if (treePosition() == column)
        return;
    setTreePosition(column);
    placeIndent(column, m_indentWidth);
}

void GridView::setGroupLevels(int levels)
{
    // One indentation step per level plus one for the branch, e.g. 2 levels at indentation 20 add
    // 60 pixels. No grouping removes the extra width.
    placeIndent(treePosition(), levels > 0 ? indentation() * (levels + 1) : 0);
}

void GridView::placeIndent(int column, int width)
{
    QHeaderView *h = header();
    const int oldColumn = m_indentColumn, oldWidth = m_indentWidth;
    m_indentColumn = column;
    m_indentWidth = width;
    // The old extra width is removed without shrinking the section below the header's minimum.
    // Hidden sections are left at their size, but the new column and width are recorded either
    // way.
    if (oldColumn >= 0 && oldColumn < h->count() && !h->isSectionHidden(oldColumn))
        h->resizeSection(oldColumn, std::max(h->minimumSectionSize(), h->sectionSize(oldColumn) - oldWidth));
    if (column >= 0 && column < h->count() && !h->isSectionHidden(column))
        h->resizeSection(column, h->sectionSize(column) + width);
}

int GridView::depth(QModelIndex index) const
{
    int level = 0;
    // Counts ancestors, so a top-level group row has depth 0 and a record under it has depth 1.
    while ((index = index.parent()).isValid())
        ++level;
    return level;
}

void GridView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *grid = qobject_cast<const GridModel *>(index.model());
    // Custom painting needs a GridModel and at least one shown column to anchor the band; anything
    // else uses the default row painting.
    if (grid && grid->isGroup(index) && firstShownColumn() >= 0)
        drawGroupRow(painter, option, index);
    else
        QTreeView::drawRow(painter, option, index);
}

void GridView::drawGroupRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int column = firstShownColumn();
    const int left = columnViewportPosition(column);
    // The band reaches the end of the columns or the viewport's right edge, whichever is further,
    // so it also fills the empty area past the last column.
    const int right = std::max(header()->length() - header()->offset(), viewport()->width());
    // Example: depth 1 with root decoration and indentation 20 gives a 40-pixel branch area before
    // the text.
    const int indent = indentation() * (depth(index) + (rootIsDecorated() ? 1 : 0));
    const QRect band(left, option.rect.top(), right - left, option.rect.height());

    painter->fillRect(band, palette().color(QPalette::Button));
    drawBranches(painter, QRect(left, band.top(), indent, band.height()), index);

    QStyleOptionViewItem text = option;
    const QModelIndex caption = index.siblingAtColumn(column);
    text.rect = band.adjusted(indent, 0, 0, 0);
    text.font.setBold(true);
    text.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Selection and focus are taken from the caption cell alone, not from the row-wide option
    // state.
    text.state &= ~QStyle::State_Selected;
    if (selectionModel() && selectionModel()->isSelected(caption))
        text.state |= QStyle::State_Selected;
    if (currentIndex().siblingAtColumn(column) == caption && hasFocus())
        text.state |= QStyle::State_HasFocus;
    itemDelegateForIndex(caption)->paint(painter, text, caption);
}
