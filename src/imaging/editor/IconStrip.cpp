/*
 * A list widget laid out as a wrapping grid of icon cells, each item storing its library id under
 * a private data role. idAt, selectedId and rowOf map between rows and ids through that role.
 * mimeData puts the id of a dragged item into the drag under the view's icon MIME type.
 */
#include "imaging/editor/IconStrip.h"

#include "PhotoIcon.h"
#include "imaging/editor/ImageEditorView.h"

#include <QMimeData>

namespace kinetrix::imaging::editor {

namespace {
// The data role, one past Qt::UserRole, where each item keeps its icon id.
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kCell = 70;
} // namespace

IconStrip::IconStrip(QWidget *parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Icons are 56 x 56 inside 70 x 70 items laid on a 74 x 74 grid.
    setIconSize(QSize(kCell - 14, kCell - 14));
    setGridSize(QSize(kCell + 4, kCell + 4));
    setSpacing(2);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setStyleSheet(QStringLiteral("QListWidget { outline: 0; } QListWidget::item:selected { border: 3px solid red; }"));
}

void IconStrip::appendIcon(const QString &id, const QString &caption, const QImage &picture)
{
    auto *item = new QListWidgetItem(photoIcon(picture), caption, this);
    item->setData(kIdRole, id);
    item->setSizeHint(QSize(kCell, kCell));
}

QString IconStrip::idAt(int row) const
{
    const QListWidgetItem *it = item(row);
    // An out-of-range row, including -1 when nothing is current, gives an empty id.
    return it ? it->data(kIdRole).toString() : QString();
}

int IconStrip::rowOf(const QString &id) const
{
    for (int row = 0; row < count(); ++row) {
        if (idAt(row) == id)
            return row;
    }
    return -1;
}

QMimeData *IconStrip::mimeData(const QList<QListWidgetItem *> &items) const
{
    // Only the first item's id is carried, encoded as Latin-1; an empty item list still returns an
    // empty QMimeData.
    auto *mime = new QMimeData;
    if (!items.isEmpty())
        mime->setData(ImageEditorView::iconMimeType(), items.first()->data(kIdRole).toString().toLatin1());
    return mime;
}

} // namespace kinetrix::imaging::editor
