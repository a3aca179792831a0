/*
 * Wraps a GridModel and a GridView into one list widget, stacking a group-by box, a filter row,
 * the view, a footer and a navigator label. Column definitions go to the model first and then
 * shape the view, the filter editors and the footer labels. The dataset is read with m_reloading
 * set, and afterwards the dataset's own current record is focused. Filter, sort and group changes
 * rebuild the model: its reset saves the focused record, and its rebuilt signal restores it and
 * refreshes the group box, footer and navigator. Focus changes in the view move the dataset and
 * emit currentRecordChanged.
 */
#include "DataGrid.h"

#include "Dataset.h"
#include "GridLayout.h"
#include "GridPrinter.h"
#include "SectionBar.h"
#include "XlsxExport.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Text of the chooser's first item; that item carries -1 as its data, which the activated handler
// rejects.
const QString kGroupChooserText = QStringLiteral("그룹으로 묶을 컬럼 선택");
// Window title of the print preview dialog.
const QString kPreviewCaption = QStringLiteral("출력 미리보기");

// Leaves out the text of a cell merged with the one above, and measures wrapped text so
// rows grow to show it.
class GridDelegate : public QStyledItemDelegate {
public:
    // Parented to the view, so the delegate is destroyed with it; the model and view pointers are
    // not owned.
    GridDelegate(GridModel *model, QTreeView *view) : QStyledItemDelegate(view), m_model(model), m_view(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A merged cell still gets its background, selection and focus drawn, only without text or
        // icon, so a run of equal values reads as one cell.
        if (index.data(GridModel::MergedAboveRole).toBool()) {
            QStyleOptionViewItem blank = option;
            // initStyleOption fills the option from the model's roles first, so clearing text and
            // icon afterwards is what removes them.
            initStyleOption(&blank, index);
            blank.text.clear();
            blank.icon = QIcon();
            QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &blank, painter, m_view);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

    // For wrapping columns the height is the word-wrapped text height within the column width
    // minus 8 px (at least 20 px), plus 6 px. For example, a 100 px column wraps at 92 px; three
    // 15 px lines give 51 px, unless the base hint is taller.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (index.column() < m_model->columns().size() && m_model->columns().at(index.column()).wrapText) {
            const int width = std::max(20, m_view->columnWidth(index.column()) - 8);
            // The 100000 px tall rectangle leaves the height unbounded, so only the width limits
            // the layout.
            const QRect text = option.fontMetrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap,
                                                               index.data().toString());
            size.setHeight(std::max(size.height(), text.height() + 6));
        }
        return size;
    }

private:
    GridModel *m_model;
    QTreeView *m_view;
};

} // namespace

DataGrid::DataGrid(QWidget *parent)
    : QWidget(parent), m_model(new GridModel(this)), m_view(new GridView(this)), m_groupBox(new QWidget(this)),
      m_groupLayout(new QHBoxLayout(m_groupBox)), m_groupChooser(new QComboBox(m_groupBox)),
      m_filterRow(new SectionBar(m_view->header(), this)), m_footer(new SectionBar(m_view->header(), this)),
      m_navigator(new QLabel(this))
{
    m_view->setObjectName(QStringLiteral("gridView"));
    // The model must be set before the selection model is connected below, because setModel
    // creates that selection model.
    m_view->setModel(m_model);
    m_view->setItemDelegate(new GridDelegate(m_model, m_view));
    m_view->setRootIsDecorated(false);
    // Later turned off by applyColumnGeometry when any column wraps, since uniform heights would
    // give every row the first row's height.
    m_view->setUniformRowHeights(true);
    m_view->setAlternatingRowColors(true);
    m_view->setSortingEnabled(true);
    // No arrow is shown at first, which matches the unsorted model after setColumns.
    m_view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->header()->setSectionsMovable(true);
    // Read-only by default; setReadOnly(false) enables editing, and the model's flags still limit
    // it to editable columns.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);

    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    m_groupChooser->setObjectName(QStringLiteral("groupChooser"));
    // The group layout is always the chooser at index 0, group buttons at 1..n, and a stretch
    // last; refreshGroupBox relies on this.
    m_groupLayout->setContentsMargins(2, 2, 2, 2);
    m_groupLayout->addWidget(m_groupChooser);
    m_groupLayout->addStretch();
    // The three bars start hidden: the footer is shown by buildFooter when a column has a summary,
    // and the other two by their setters.
    m_groupBox->hide();
    m_filterRow->setObjectName(QStringLiteral("filterRow"));
    m_filterRow->hide();
    m_footer->setObjectName(QStringLiteral("footer"));
    m_footer->hide();
    m_navigator->setObjectName(QStringLiteral("navigator"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_filterRow);
    // Stretch factor 1 gives the view all the height the bars do not use.
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_navigator);

    // activated fires only on a user choice. The chosen column becomes the innermost group level,
    // and the rebuild that follows rebuilds the chooser without it and back on its first item.
    connect(m_groupChooser, &QComboBox::activated, this, [this](int item) {
        const int column = m_groupChooser->itemData(item).toInt();
        if (item <= 0 || column < 0)
            return;
        QList<int> groups = m_model->groupColumns();
        groups << column;
        m_model->setGroupColumns(groups);
    });
    // The reset drops the view's current index, so the focused record is captured before it goes;
    // -1 when nothing or a group row was focused.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_focusBeforeRebuild = currentRecNo(); });
    // Runs after every model rebuild. The expand and decoration steps make group rows open and
    // show branches only while grouping is on.
    connect(m_model, &GridModel::rebuilt, this, [this] {
        if (!m_model->groupColumns().isEmpty())
            m_view->expandAll();
        m_view->setRootIsDecorated(!m_model->groupColumns().isEmpty());
        m_view->setGroupLevels(int(m_model->groupColumns().size()));
        refreshGroupBox();
        refreshFooter();
        // During setDataset and reload the focus comes from the dataset's own row in
        // returnToCurrentRow instead.
        if (!m_reloading)
            keepFocusAfterRebuild();
        updateNavigator();
    });
    connect(m_view->header(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        // Columns a window marks unsortable keep the previous order and indicator.
        if (column >= 0 && column < m_model->columns().size() && !m_model->columns().at(column).sortable) {
            // Blocking the header keeps the restored indicator from starting another sort;
            // GridModel::sort already refuses the unsortable column.
            const QSignalBlocker block(m_view->header());
            m_view->header()->setSortIndicator(m_model->sortColumn(), m_model->sortOrder());
        }
        Q_UNUSED(order);
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { onCurrentChanged(current); });
    // Group rows map to -1, so double-clicking them emits nothing.
    connect(m_view, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        const int recNo = m_model->recNo(index);
        if (recNo >= 0)
            emit recordDoubleClicked(recNo);
    });
}

void DataGrid::setColumns(const QVector<GridColumn> &columns)
{
    // The model resets its filters, sort and groups and emits rebuilt before the new filter and
    // footer widgets exist. For that reason the widgets are built after it, and the group box and
    // footer are refreshed again.
    m_model->setColumns(columns);
    applyColumnGeometry();
    buildFilterRow();
    buildFooter();
    refreshGroupBox();
    refreshFooter();
}

// Widths and visibility come from the definitions. Any wrapping column turns off uniform row
// heights and relayouts rows on each column resize, because the delegate's height depends on the
// column width.
void DataGrid::applyColumnGeometry()
{
    bool wraps = false;
    for (int c = 0; c < m_model->columns().size(); ++c) {
        const GridColumn &column = m_model->columns().at(c);
        m_view->setColumnHidden(c, !column.visible);
        m_view->setColumnWidth(c, column.width);
        wraps = wraps || column.wrapText;
    }
    // Runs after every hidden flag is set, so the view sees the final set of shown columns.
    m_view->followFirstShownColumn();
    m_view->setUniformRowHeights(!wraps);
    m_view->setWordWrap(wraps);
    // UniqueConnection keeps repeated calls from stacking duplicate connections.
    if (wraps)
        connect(m_view->header(), &QHeaderView::sectionResized, m_view, &QTreeView::doItemsLayout,
                Qt::UniqueConnection);
}

void DataGrid::setDataset(Dataset *dataset)
{
    // While set, view focus changes during the model reset do not move the dataset, and the
    // rebuilt handler skips its own focus restore.
    m_reloading = true;
    m_model->setDataset(dataset); // reads it
    m_reloading = false;
    returnToCurrentRow();
}

void DataGrid::reload()
{
    m_reloading = true;
    m_model->reload();
    m_reloading = false;
    returnToCurrentRow();
}

void DataGrid::returnToCurrentRow()
{
    Dataset *ds = m_model->dataset();
    // A negative dataset position becomes 0, and no dataset or an empty one gives -1. For example,
    // recNo() of -1 with 5 records focuses record 0.
    const int recNo = ds && !ds->isEmpty() ? std::max(ds->recNo(), 0) : -1;
    // indexOfRecNo(-1) is invalid, so the -1 case also falls to the else branch.
    if (m_model->indexOfRecNo(recNo).isValid())
        setCurrentRecNo(recNo);
    else
        emit currentRecordChanged(-1); // nothing shown, or the filter row hides the dataset's row
    updateNavigator();
}

// Filtering, sorting and grouping rebuild the rows, and the view forgets its current one:
// the focused record stays focused while it is shown; when it is gone, no record is.
void DataGrid::keepFocusAfterRebuild()
{
    // The saved value is taken and reset together, so a later rebuild cannot reuse a stale record.
    const int recNo = std::exchange(m_focusBeforeRebuild, -1);
    if (recNo < 0)
        return;
    const QModelIndex index = m_model->indexOfRecNo(recNo, focusColumn());
    if (!index.isValid()) {
        emit currentRecordChanged(-1);
        return;
    }
    m_reloading = true; // the same record: nothing to tell, and the selection stays as it is
    // NoUpdate moves only the current index. With m_reloading set, onCurrentChanged just records
    // the column and returns.
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    m_reloading = false;
    m_view->scrollTo(index);
    // The dataset is moved here itself, because the change above was hidden from onCurrentChanged.
    if (m_model->dataset())
        m_model->dataset()->moveTo(recNo);
}

// F2 and typing address the current cell, so a rebuilt list keeps the user's column rather
// than falling back to the first (often hidden) one.
int DataGrid::focusColumn() const
{
    // The remembered column is used only while it still exists and is shown. Otherwise the first
    // shown column is used, and a negative result becomes 0.
    const bool usable = m_focusColumn >= 0 && m_focusColumn < m_model->columnCount() && !m_view->isColumnHidden(m_focusColumn);
    return usable ? m_focusColumn : std::max(0, m_view->firstShownColumn());
}

void DataGrid::onCurrentChanged(const QModelIndex &current)
{
    // The column is recorded even during a reload, so focusColumn keeps following the user.
    if (current.isValid())
        m_focusColumn = current.column();
    if (m_reloading)
        return;
    // Group rows give -1: the dataset stays put and no signal is sent, but the navigator still
    // updates.
    const int recNo = m_model->recNo(current);
    if (recNo >= 0 && m_model->dataset())
        m_model->dataset()->moveTo(recNo);
    updateNavigator();
    if (recNo >= 0)
        emit currentRecordChanged(recNo);
}

void DataGrid::buildFilterRow()
{
    QVector<QWidget *> editors;
    // There is one editor per model column, hidden ones included, so widgetAt(c) is always column
    // c's editor. Non-filterable columns get a disabled editor, which keeps the positions.
    for (int c = 0; c < m_model->columns().size(); ++c) {
        auto *edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("filter_") + m_model->columns().at(c).field);
        edit->setEnabled(m_model->columns().at(c).filterable);
        // Every keystroke sets the filter and rebuilds the model; repeating the same text is
        // ignored by the model.
        connect(edit, &QLineEdit::textChanged, this, [this, c](const QString &text) {
            m_model->setColumnFilter(c, text);
        });
        editors << edit;
    }
    m_filterRow->setWidgets(editors);
    // The new editors get the stored prompt again.
    setFilterPrompt(m_filterPrompt);
}

void DataGrid::buildFooter()
{
    QVector<QWidget *> labels;
    bool any = false;
    for (int c = 0; c < m_model->columns().size(); ++c) {
        auto *label = new QLabel;
        label->setObjectName(QStringLiteral("footer_") + m_model->columns().at(c).field);
        label->setAlignment(m_model->columns().at(c).alignment);
        labels << label;
        any = any || m_model->columns().at(c).summary != SummaryKind::None;
    }
    m_footer->setWidgets(labels);
    // The footer is shown only when at least one column defines a summary.
    m_footer->setVisible(any);
}

void DataGrid::refreshFooter()
{
    // qobject_cast gives null when the position holds no label, so missing widgets are skipped.
    for (int c = 0; c < m_model->columns().size(); ++c)
        if (auto *label = qobject_cast<QLabel *>(m_footer->widgetAt(c)))
            label->setText(m_model->summaryText(c));
}

void DataGrid::refreshGroupBox()
{
    // Removes the buttons at position 1 until only the chooser and the stretch remain, deleting
    // both each widget and its layout item.
    while (m_groupLayout->count() > 2) {
        QLayoutItem *item = m_groupLayout->takeAt(1);
        delete item->widget();
        delete item;
    }
    const QList<int> groups = m_model->groupColumns();
    for (int i = 0; i < groups.size(); ++i) {
        const int column = groups.at(i);
        auto *button = new QPushButton(m_model->columns().at(column).caption + QStringLiteral(" ✕"), m_groupBox);
        button->setObjectName(QStringLiteral("group_") + m_model->columns().at(column).field);
        // The column index is captured by value; the click drops that level and rebuilds, which
        // recreates the buttons.
        connect(button, &QPushButton::clicked, this, [this, column] {
            QList<int> remaining = m_model->groupColumns();
            remaining.removeAll(column);
            m_model->setGroupColumns(remaining);
        });
        // Inserting at 1 + i keeps the buttons in group-level order between the chooser and the
        // stretch.
        m_groupLayout->insertWidget(1 + i, button);
    }
    // Clearing and refilling the chooser sends no change signals while the block lives.
    const QSignalBlocker block(m_groupChooser);
    m_groupChooser->clear();
    // Refilling an empty combo makes this first item current again.
    m_groupChooser->addItem(kGroupChooserText, -1);
    // A column that keeps the server's order (unsortable) is not grouped either.
    for (int c : shownColumns())
        if (!groups.contains(c) && !m_model->columns().at(c).caption.isEmpty() && m_model->columns().at(c).sortable)
            m_groupChooser->addItem(m_model->columns().at(c).caption, c);
}

// The prompt is stored so buildFilterRow can reapply it. Only the editor of the first column in
// visual order shows it: with shown columns [3, 0, 1], column 3's editor gets it.
void DataGrid::setFilterPrompt(const QString &prompt)
{
    m_filterPrompt = prompt;
    const QList<int> shown = shownColumns();
    for (int c = 0; c < m_model->columns().size(); ++c)
        if (auto *edit = qobject_cast<QLineEdit *>(m_filterRow->widgetAt(c)))
            edit->setPlaceholderText(!shown.isEmpty() && c == shown.first() ? prompt : QString());
}

void DataGrid::setFilterRowVisible(bool visible)
{
    m_filterRow->setVisible(visible);
    // Clearing an editor that had text removes that column's filter, so each one rebuilds the
    // model once and no hidden filter stays active.
    if (!visible)
        for (int c = 0; c < m_model->columns().size(); ++c)
            if (auto *edit = qobject_cast<QLineEdit *>(m_filterRow->widgetAt(c)))
                edit->clear();
}

// isHidden reads the widget's own flag, so the answer holds even while the grid itself is not on
// screen.
bool DataGrid::filterRowVisible() const { return !m_filterRow->isHidden(); }

void DataGrid::setGroupBoxVisible(bool visible) { m_groupBox->setVisible(visible); }

bool DataGrid::groupBoxVisible() const { return !m_groupBox->isHidden(); }

void DataGrid::setMultiSelect(bool on)
{
    m_view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void DataGrid::setReadOnly(bool on)
{
    // Editing opens on double click or the edit key (F2), and a double click still emits
    // recordDoubleClicked.
    m_view->setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                               : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

// Group rows and no current index both give -1.
int DataGrid::currentRecNo() const { return m_model->recNo(m_view->currentIndex()); }

void DataGrid::setCurrentRecNo(int recNo)
{
    // Nothing happens when the record is not in the tree, for example filtered out or out of
    // range.
    const QModelIndex index = m_model->indexOfRecNo(recNo, focusColumn());
    if (!index.isValid())
        return;
    // Unlike keepFocusAfterRebuild, this updates the selection, and onCurrentChanged runs
    // normally.
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
    if (m_model->dataset())
        m_model->dataset()->moveTo(recNo);
    emit currentRecordChanged(recNo);
}

QVector<int> DataGrid::selectedRecNos() const
{
    QVector<int> recNos;
    // shownRecNos holds the records in display order, which is the order the tree was built from.
    const QList<int> ordered = QList<int>(m_model->shownRecNos().cbegin(), m_model->shownRecNos().cend());
    QSet<int> selected;
    // Selected rows are collected into a set, with group rows dropped, then emitted in display
    // order. For example, shown [7, 2, 5] with 5 and 7 selected gives [7, 5].
    for (const QModelIndex &index : m_view->selectionModel()->selectedRows())
        if (m_model->recNo(index) >= 0)
            selected.insert(m_model->recNo(index));
    for (int r : ordered)
        if (selected.contains(r))
            recNos << r;
    if (recNos.isEmpty() && currentRecNo() >= 0)
        recNos << currentRecNo();
    return recNos;
}

QString DataGrid::navigatorText() const
{
    const int current = currentRecNo();
    // The position is 1-based among shown records, and 0 when nothing is focused or the record is
    // not shown, since indexOf returns -1.
    const int position = current < 0 ? 0 : int(m_model->shownRecNos().indexOf(current)) + 1;
    return QStringLiteral("%1 / %2").arg(position).arg(m_model->shownRecNos().size());
}

void DataGrid::updateNavigator() { m_navigator->setText(navigatorText()); }

QList<int> DataGrid::shownColumns() const
{
    QList<int> columns;
    const QHeaderView *header = m_view->header();
    // Walks visual positions and maps each to its logical column, skipping hidden ones. For
    // example, visual order [2, 0, 1] with column 0 hidden gives [2, 1].
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (!header->isSectionHidden(c))
            columns << c;
    }
    return columns;
}

bool DataGrid::exportXlsx(const QString &path, QString *error) const
{
    // Export and print both use shownColumns, so the output follows the screen's order and
    // visibility.
    return XlsxExport::write(path, *m_model, shownColumns(), error);
}

int DataGrid::print(QPagedPaintDevice &device, const QString &title) const
{
    return GridPrinter(*m_model, shownColumns(), title).print(device);
}

void DataGrid::printPreview(const QString &title)
{
    // The printer and the dialog live only until exec returns, so capturing title by reference in
    // the lambda is bounded by this call.
    QPrinter printer(QPrinter::HighResolution);
    GridPrinter::setUpPage(printer);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(kPreviewCaption);
    // paintRequested can fire on each preview refresh, and each time the whole grid is printed
    // onto the preview's printer.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &title](QPrinter *target) { print(*target, title); });
    preview.exec();
}

void DataGrid::saveLayout(IniFile &ini, const QString &name) const
{
    // Widths are kept without the room the group indentation takes.
    m_view->setGroupLevels(0);
    GridLayout::save(ini, name, *m_model, *m_view->header());
    // Puts back the indentation that matches the current number of group levels.
    m_view->setGroupLevels(int(m_model->groupColumns().size()));
}

void DataGrid::restoreLayout(const IniFile &ini, const QString &name)
{
    // The group levels are not set back here: restore ends with setGroupColumns, whose rebuilt
    // signal sets them to the restored count.
    m_view->setGroupLevels(0);
    GridLayout::restore(ini, name, *m_model, *m_view->header());
    m_view->followFirstShownColumn();
    // The summaries may have changed, so the footer is rebuilt and filled; the filter row is
    // relaid out for the restored widths and order.
    buildFooter();
    refreshFooter();
    m_filterRow->relayout();
}
