/*
 * Two views the posture editor drags names from. CatalogueTree shows the catalogue as a tree built
 * from ID and PARENT_ID rows. FindingList shows a picture's findings in a table that also takes
 * drops. Both put the dragged item's name into a QMimeData as text. The list also tags its own
 * drags, so dropping one back on the list emits nothing, while a foreign name dropped on it emits
 * nameDropped for the owner to act on.
 */
#include "PostureDragViews.h"

#include "Dataset.h"

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QStyle>

namespace {
const QString kId = QStringLiteral("ID");
// Marks a drag that started on a finding list.
const QString kFromFindingList = QStringLiteral("application/x-kinetrix-finding");

QMimeData *nameMime(const QString &name)
{
    // An empty name yields no mime data, and a view that gets none from mimeData starts no drag.
    if (name.isEmpty())
        return nullptr;
    auto *mime = new QMimeData;
    mime->setText(name);
    return mime;
}

// Region, check item and finding nodes (the catalogue's IMAGE_ID 0, 1, 2).
QIcon nodeIcon(int index)
{
    static const QStyle::StandardPixmap kinds[] = {QStyle::SP_DirIcon, QStyle::SP_FileDialogContentsView,
                                                   QStyle::SP_ArrowRight};
    // Out-of-range kinds are clamped: -1 shows the region icon, 7 the finding arrow.
    return QApplication::style()->standardIcon(kinds[std::clamp(index, 0, 2)]);
}
} // namespace

CatalogueTree::CatalogueTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ItemTreeView"));
    setHeaderHidden(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    QFont bold(QStringLiteral("굴림체"));
    bold.setBold(true);
    setFont(bold);
    setStyleSheet(QStringLiteral("QTreeWidget { background: #f4f8fc; }"));
}

void CatalogueTree::fill(const Dataset &rows)
{
    clear();
    // nodes maps each row's ID to its item. The second pass needs it because a parent may come
    // after its child.
    QHash<int, QTreeWidgetItem *> nodes;
    // Rows come by ID; a parent may carry a larger ID than its child, so link in a second pass.
    for (int i = 0; i < rows.recordCount(); ++i) {
        auto *item = new QTreeWidgetItem({rows.value(i, QStringLiteral("ITEM_NAME")).toString()});
        item->setData(0, kIdRole, rows.value(i, kId));
        item->setData(0, kHowToRole, rows.value(i, QStringLiteral("HOWTO_IMAGE")));
        item->setIcon(0, nodeIcon(rows.value(i, QStringLiteral("IMAGE_ID")).toInt()));
        nodes.insert(rows.value(i, kId).toInt(), item);
    }
    for (int i = 0; i < rows.recordCount(); ++i) {
        QTreeWidgetItem *item = nodes.value(rows.value(i, kId).toInt());
        const QVariant parentId = rows.value(i, QStringLiteral("PARENT_ID"));
        // A null PARENT_ID, or one absent from the rows, makes the node top-level, since
        // nodes.value returns null for a missing key.
        QTreeWidgetItem *parent = parentId.isNull() ? nullptr : nodes.value(parentId.toInt());
        // A row naming itself as its parent also goes to the top level instead of becoming its own
        // child.
        if (parent && parent != item)
            parent->addChild(item);
        else
            addTopLevelItem(item);
    }
    expandAll();
}

QString CatalogueTree::focusedName() const { return currentItem() ? currentItem()->text(0) : QString(); }

// Returns the stored HOWTO_IMAGE as an int; a value that does not convert also gives 0.
int CatalogueTree::focusedHowTo() const { return currentItem() ? currentItem()->data(0, kHowToRole).toInt() : 0; }

QMimeData *CatalogueTree::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Only the first selected item's name is dragged.
    return items.isEmpty() ? nullptr : nameMime(items.first()->text(0));
}

FindingList::FindingList(QWidget *parent) : QTableWidget(0, 3, parent)
{
    setObjectName(QStringLiteral("gridDescript"));
    setHorizontalHeaderLabels({kId, QStringLiteral("No"), QStringLiteral("항목명")});
    // The hidden ID column still holds the key that focusedId reads.
    hideColumn(0);
    setColumnWidth(1, 40);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

void FindingList::fill(const Dataset &rows, int focusRow)
{
    setRowCount(0);
    // Setting zero rows first drops the old items before the new row count is made.
    setRowCount(rows.recordCount());
    for (int i = 0; i < rows.recordCount(); ++i) {
        setItem(i, 0, new QTableWidgetItem(rows.value(i, kId).toString()));
        setItem(i, 1, new QTableWidgetItem(rows.value(i, QStringLiteral("ID_NO")).toString()));
        setItem(i, 2, new QTableWidgetItem(rows.value(i, QStringLiteral("DESCRIPT_NAME")).toString()));
    }
    if (rowCount() > 0)
        setCurrentCell(std::clamp(focusRow, 0, rowCount() - 1), 2);
}

// Reads the current row's cells as text; toInt gives 0 for a cell that is not a number.
int FindingList::focusedId() const { return currentRow() < 0 ? 0 : item(currentRow(), 0)->text().toInt(); }

QString FindingList::focusedName() const { return currentRow() < 0 ? QString() : item(currentRow(), 2)->text(); }

int FindingList::focusedNumber() const { return currentRow() < 0 ? 0 : item(currentRow(), 1)->text().toInt(); }

QMimeData *FindingList::mimeData(const QList<QTableWidgetItem *> &items) const
{
    QMimeData *mime = items.isEmpty() ? nullptr : nameMime(item(items.first()->row(), 2)->text());
    if (mime)
        mime->setData(kFromFindingList, QByteArray());
    return mime;
}

// Every drag is accepted while entering and moving, so the drop alone decides what happens.
void FindingList::dragEnterEvent(QDragEnterEvent *event) { event->acceptProposedAction(); }

void FindingList::dragMoveEvent(QDragMoveEvent *event) { event->acceptProposedAction(); }

void FindingList::dropEvent(QDropEvent *event)
{
    // The base class drop handling is never called, so a drop never moves or copies rows in the
    // table; only the signal acts.
    event->acceptProposedAction();
    // A finding dragged within its own list is already there: no second one.
    if (event->mimeData()->hasText() && !event->mimeData()->hasFormat(kFromFindingList))
        emit nameDropped(event->mimeData()->text());
}
