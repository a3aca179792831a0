/*
 * Tree model over a Dataset's record numbers. Every change rebuilds it in full inside a model
 * reset and then emits rebuilt: field indexes and lookup tables are read, records are filtered by
 * their shown text, group texts are ranked, records are sorted, and the tree is laid out. Nodes
 * live in one flat vector, with node 0 as the invisible root and each index's internalId naming
 * its node. Group nodes have no record number, and leaf nodes map back to records through
 * m_nodeOfRecNo.
 */
#include "GridModel.h"

#include "Dataset.h"
#include "DisplayFormat.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>

namespace {

int compareValues(const QVariant &a, const QVariant &b)
{
    const bool aNull = a.isNull(), bNull = b.isNull();
    // Nulls order first: a null against a value gives -1, and two nulls give 0.
    if (aNull || bNull)
        return int(bNull) - int(aNull);
    // Two strings are compared by QString::compare, which is case-sensitive code-point order.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) // the common case, kept cheap
        return static_cast<const QString *>(a.constData())->compare(*static_cast<const QString *>(b.constData()));
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    if (order == QPartialOrdering::Equivalent)
        return 0;
    // Values QVariant cannot order, such as mixed types, fall back to comparing their text.
    return a.toString().compare(b.toString());
}

QString plainText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    default:
        return value.toString().trimmed();
    }
}

} // namespace

// The root node exists even before any rebuild, so index and rowCount work on an empty model.
GridModel::GridModel(QObject *parent) : QAbstractItemModel(parent) { m_nodes.resize(1); }

void GridModel::setColumns(const QVector<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    // Filters, sort and groups refer to column positions, so they are dropped together with the
    // old columns.
    m_filters.clear();
    m_sortColumn = -1;
    m_groupColumns.clear();
    rebuild();
    endResetModel();
    emit rebuilt();
}

int GridModel::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void GridModel::setDataset(Dataset *dataset)
{
    m_dataset = dataset;
    reload();
}

void GridModel::reload()
{
    beginResetModel();
    rebuild();
    endResetModel();
    emit rebuilt();
}

void GridModel::setColumnFilter(int column, const QString &text)
{
    // A missing filter reads as empty, so clearing a column with no filter returns without a
    // rebuild.
    if (m_filters.value(column) == text)
        return;
    if (text.isEmpty())
        m_filters.remove(column);
    else
        m_filters.insert(column, text);
    reload();
}

void GridModel::clearColumnFilters()
{
    m_filters.clear();
    reload();
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    // -1 clears the sort. An unsortable or out-of-range column is ignored and the previous order
    // kept.
    if (column >= 0 && (column >= m_columns.size() || !m_columns.at(column).sortable))
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    reload();
}

void GridModel::clearSort() { sort(-1); }

void GridModel::setGroupColumns(const QList<int> &columns)
{
    m_groupColumns = columns;
    reload();
}

void GridModel::rebuild()
{
    // The order below matters: lookups must exist before filtering reads shown text, and ranks
    // before sorting and tree building use them.
    m_fieldIndex.clear();
    for (const GridColumn &c : std::as_const(m_columns))
        m_fieldIndex << (m_dataset ? m_dataset->fieldIndex(c.field) : -1);
    buildLookups();
    QVector<int> recNos = filteredRecNos();
    readGroupTexts(recNos);
    sortRecNos(recNos);
    buildTree(recNos);
    // The group texts and ranks are needed only during the rebuild; the tree nodes keep their own
    // copy of the text.
    m_groupTexts.clear();
    m_groupRanks.clear();
}

void GridModel::readGroupTexts(const QVector<int> &recNos)
{
    const int count = m_dataset ? m_dataset->recordCount() : 0;
    // The vectors are indexed by record number over the whole dataset, but only records that
    // passed the filter are filled.
    m_groupTexts = QVector<QVector<QString>>(m_groupColumns.size(), QVector<QString>(count));
    m_groupRanks = QVector<QVector<int>>(m_groupColumns.size(), QVector<int>(count));
    for (int level = 0; level < m_groupColumns.size(); ++level) {
        QHash<QString, int> rankOf;
        for (int r : recNos) {
            m_groupTexts[level][r] = displayText(r, m_groupColumns.at(level));
            rankOf.insert(m_groupTexts[level][r], 0);
        }
        QStringList distinct = rankOf.keys();
        // Ranks follow the sorted distinct texts, so texts "B", "A", "B" get ranks 1, 0, 1. This
        // order is text order, so "10" ranks before "9".
        std::sort(distinct.begin(), distinct.end());
        for (int i = 0; i < distinct.size(); ++i)
            rankOf[distinct.at(i)] = i;
        for (int r : recNos)
            m_groupRanks[level][r] = rankOf.value(m_groupTexts[level][r]);
    }
}

void GridModel::buildLookups()
{
    m_lookups = QVector<QHash<QString, QString>>(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        const auto &lookup = m_columns.at(c).lookup;
        if (!lookup || !lookup->source)
            continue;
        const Dataset &source = *lookup->source;
        // Each key maps to its display text; a key repeated in the source keeps the last record's
        // text.
        for (int r = 0; r < source.recordCount(); ++r)
            m_lookups[c].insert(source.value(r, lookup->keyField).toString(),
                                source.value(r, lookup->displayField).toString());
    }
}

QVariant GridModel::rawValue(int recNo, int column) const
{
    if (!m_dataset)
        return {};
    // A column with valueOf never reads its field from the dataset.
    if (column >= 0 && column < m_columns.size() && m_columns.at(column).valueOf)
        return m_columns.at(column).valueOf(recNo);
    return m_dataset->cellAt(recNo, m_fieldIndex.value(column, -1));
}

QString GridModel::displayText(int recNo, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const QVariant value = rawValue(recNo, column);
    const GridColumn &c = m_columns.at(column);
    // Icon-only columns show no text, so they filter, group and merge on an empty string.
    if (c.iconOf)
        return {};
    if (c.lookup) // an empty key shows nothing, never the code 0's text
        return value.isNull() ? QString() : m_lookups.at(column).value(value.toString());
    if (!c.displayFormat.isEmpty())
        return DisplayFormat::format(c.displayFormat, value);
    return plainText(value);
}

QVector<int> GridModel::filteredRecNos() const
{
    QVector<int> recNos;
    const int count = m_dataset ? m_dataset->recordCount() : 0;
    recNos.reserve(count);
    for (int r = 0; r < count; ++r) {
        bool keep = true;
        for (auto it = m_filters.cbegin(); keep && it != m_filters.cend(); ++it)
            keep = displayText(r, it.key()).contains(it.value(), Qt::CaseInsensitive);
        if (keep)
            recNos << r;
    }
    return recNos;
}

QVariant GridModel::sortKey(int recNo, int column) const
{
    // Lookup columns sort by the name shown, not by the key.
    if (m_columns.at(column).lookup)
        return displayText(recNo, column);
    return rawValue(recNo, column);
}

void GridModel::sortRecNos(QVector<int> &recNos) const
{
    // Groups order by their shown text (ranked once, compared as numbers); then each group's
    // records are sorted on their own, so no record comparison looks at group texts.
    if (!m_dataset)
        return;
    auto groupLess = [this](int a, int b) {
        for (const QVector<int> &ranks : m_groupRanks)
            if (ranks.at(a) != ranks.at(b))
                return ranks.at(a) < ranks.at(b);
        return false;
    };
    // The stable sort keeps the dataset's order within each group when no column sort follows.
    if (!m_groupRanks.isEmpty())
        std::stable_sort(recNos.begin(), recNos.end(), groupLess);
    if (m_sortColumn < 0)
        return;
    auto sortGroups = [&](auto less) {
        for (auto begin = recNos.begin(); begin != recNos.end();) {
            // Records are already in group order, so the first record ranked past begin's group
            // ends that group's range. Without groups, groupLess is always false and the whole
            // list is one range.
            const auto end = std::find_if(begin, recNos.end(), [&](int r) { return groupLess(*begin, r); });
            std::stable_sort(begin, end, less);
            begin = end;
        }
    };
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Keys are read once per row, not once per comparison.
    QVector<QVariant> keys(m_dataset->recordCount());
    bool allText = true;
    for (int r : std::as_const(recNos)) {
        keys[r] = sortKey(r, m_sortColumn);
        // When any key is not text or null, every key is compared through compareValues.
        allText = allText && (keys.at(r).isNull() || keys.at(r).typeId() == QMetaType::QString);
    }
    if (!allText) {
        sortGroups([&](int a, int b) {
            const int order = compareValues(keys.at(a), keys.at(b));
            // Descending just flips the comparison, so nulls go last.
            return descending ? order > 0 : order < 0;
        });
        return;
    }
    // The common case, texts, compared without going through QVariant.
    QVector<QString> texts(keys.size());
    QVector<char> isNull(keys.size());
    for (int r : std::as_const(recNos)) {
        isNull[r] = keys.at(r).isNull();
        texts[r] = keys.at(r).toString();
    }
    sortGroups([&](int a, int b) {
        const int order = isNull.at(a) || isNull.at(b) ? int(isNull.at(b)) - int(isNull.at(a))
                                                        : texts.at(a).compare(texts.at(b));
        return descending ? order > 0 : order < 0;
    });
}

void GridModel::buildTree(const QVector<int> &recNos)
{
    m_nodes.clear();
    m_nodes.resize(1);
    // Records that are filtered out keep -1, which makes indexOfRecNo invalid for them.
    m_nodeOfRecNo = QVector<int>(m_dataset ? m_dataset->recordCount() : 0, -1);
    m_shown = recNos;
    // The reservation covers the leaves and the root; group nodes may still grow the vector.
    m_nodes.reserve(recNos.size() + 1);
    m_nodes[0].count = addGroups(0, recNos, 0);
}

int GridModel::addGroups(int parent, const QVector<int> &recNos, int level)
{
    if (level >= m_groupColumns.size()) {
        // Nodes are addressed by index, never by reference, because appending to m_nodes can
        // reallocate it.
        m_nodes[parent].children.reserve(recNos.size());
        for (int r : recNos) {
            Node node;
            node.parent = parent;
            node.row = int(m_nodes[parent].children.size());
            node.recNo = r;
            m_nodeOfRecNo[r] = int(m_nodes.size());
            m_nodes[parent].children << int(m_nodes.size());
            m_nodes << std::move(node);
        }
        return int(recNos.size());
    }
    const int column = m_groupColumns.at(level);
    const QVector<int> &ranks = m_groupRanks.at(level);
    int start = 0;
    while (start < recNos.size()) {
        const int rank = ranks.at(recNos.at(start));
        int end = start + 1;
        // Equal ranks are contiguous because sortRecNos ordered the records by rank, so each run
        // becomes one group node. For example, ranks [0, 0, 1] give two groups with counts 2 and
        // 1.
        while (end < recNos.size() && ranks.at(recNos.at(end)) == rank)
            ++end;
        Node group;
        group.parent = parent;
        group.row = int(m_nodes[parent].children.size());
        group.column = column;
        group.text = m_groupTexts.at(level).at(recNos.at(start));
        const int id = int(m_nodes.size());
        m_nodes[parent].children << id;
        m_nodes << group;
        const int count = addGroups(id, recNos.mid(start, end - start), level + 1);
        // The count is set only after recursion, since it is the number of records beneath the
        // group.
        m_nodes[id].count = count;
        start = end;
    }
    return int(recNos.size());
}

QVariant GridModel::summaryValue(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const GridColumn &c = m_columns.at(column);
    switch (c.summary) {
    case SummaryKind::None:
        return {};
    case SummaryKind::Count:
        // Summaries cover only the records shown, after filtering.
        return int(m_shown.size());
    case SummaryKind::Sum: {
        double sum = 0;
        for (int r : m_shown)
            sum += rawValue(r, column).toDouble();
        return sum;
    }
    case SummaryKind::Custom:
        return c.customSummary ? c.customSummary(m_shown) : QVariant();
    }
    return {};
}

QString GridModel::summaryText(int column) const
{
    const QVariant value = summaryValue(column);
    // No summary, or a custom one returning nothing, shows an empty footer cell.
    if (!value.isValid())
        return {};
    const QString format = m_columns.at(column).summaryFormat;
    return format.isEmpty() ? value.toString() : DisplayFormat::format(format, value);
}

int GridModel::recNo(const QModelIndex &index) const
{
    // Indexes from another model give -1 rather than reading this model's nodes.
    if (!index.isValid() || index.model() != this)
        return -1;
    return m_nodes.at(int(index.internalId())).recNo;
}

bool GridModel::isGroup(const QModelIndex &index) const
{
    return index.isValid() && m_nodes.at(int(index.internalId())).recNo < 0;
}

QModelIndex GridModel::indexOfRecNo(int recNo, int column) const
{
    // value with a default makes any out-of-range record number, including -1, give an invalid
    // index.
    const int id = m_nodeOfRecNo.value(recNo, -1);
    return id < 0 ? QModelIndex() : createIndex(m_nodes.at(id).row, column, quintptr(id));
}

QModelIndex GridModel::index(int row, int column, const QModelIndex &parent) const
{
    const int parentId = parent.isValid() ? int(parent.internalId()) : 0;
    const QVector<int> &children = m_nodes.at(parentId).children;
    if (row < 0 || row >= children.size() || column < 0 || column >= m_columns.size())
        return {};
    // The index's internalId is the child's node id; rows follow the parent's children list.
    return createIndex(row, column, quintptr(children.at(row)));
}

QModelIndex GridModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const int parentId = m_nodes.at(int(child.internalId())).parent;
    // The root, id 0, is represented by the invalid index, so top-level rows have no parent.
    if (parentId <= 0)
        return {};
    return createIndex(m_nodes.at(parentId).row, 0, quintptr(parentId));
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 carries children, as tree views expect.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const int id = parent.isValid() ? int(parent.internalId()) : 0;
    return int(m_nodes.at(id).children.size());
}

int GridModel::columnCount(const QModelIndex &) const { return int(m_columns.size()); }

QString GridModel::groupRowText(const Node &node) const
{
    // The count shows in parentheses unless a count format is set, giving "caption : text (12)".
    const QString count = m_groupCountFormat.isEmpty() ? QStringLiteral("(%1)").arg(node.count)
                                                       : DisplayFormat::format(m_groupCountFormat, node.count);
    return QStringLiteral("%1 : %2 %3").arg(m_columns.at(node.column).caption, node.text, count);
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node &node = m_nodes.at(int(index.internalId()));
    const int column = index.column();
    if (node.recNo < 0) {
        if (role == GroupCountRole)
            return node.count;
        if (role == Qt::DisplayRole) // whichever column the view shows first
            return groupRowText(node);
        return {};
    }
    const GridColumn &c = m_columns.at(column);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(node.recNo, column);
    case Qt::EditRole:
    case RawValueRole:
        return rawValue(node.recNo, column);
    case RecNoRole:
        return node.recNo;
    case Qt::TextAlignmentRole:
        return int(c.alignment);
    case Qt::DecorationRole: {
        if (c.iconOf) {
            const QIcon mark = c.iconOf(rawValue(node.recNo, column));
            return mark.isNull() ? QVariant() : QVariant(mark);
        }
        const auto icon = c.icons.constFind(rawValue(node.recNo, column).toString());
        return icon == c.icons.constEnd() ? QVariant() : QVariant(*icon);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The column's colours take precedence; the row colours apply only when the column gives
        // none.
        auto colors = c.colors ? c.colors(rawValue(node.recNo, column)) : std::nullopt;
        if (!colors && m_rowColors)
            colors = m_rowColors(node.recNo);
        if (!colors)
            return {};
        const QColor color = role == Qt::BackgroundRole ? colors->background : colors->foreground;
        // An invalid colour yields no value, which keeps the view's default.
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case MergedAboveRole: {
        // The first row under a parent is never merged; otherwise the shown text is compared with
        // the sibling row above.
        if (!c.mergeEqual || node.row == 0)
            return false;
        const Node &above = m_nodes.at(m_nodes.at(node.parent).children.at(node.row - 1));
        return above.recNo >= 0 && displayText(above.recNo, column) == displayText(node.recNo, column);
    }
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int r = recNo(index);
    if (role != Qt::EditRole || r < 0 || !m_dataset || !m_columns.at(index.column()).editable)
        return false;
    // The dataset is moved to the edited record and back, so its current position is unchanged
    // after the edit.
    const int keep = m_dataset->recNo();
    m_dataset->moveTo(r);
    m_dataset->setValue(m_columns.at(index.column()).field, value);
    m_dataset->moveTo(keep);
    emit dataChanged(index, index);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).caption;
    // Captions are always centred, whatever the column's alignment.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && m_columns.at(section).headerColor.isValid())
        return m_columns.at(section).headerColor;
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Group rows are never editable, even in an editable column.
    if (!isGroup(index) && m_columns.at(index.column()).editable)
        f |= Qt::ItemIsEditable;
    return f;
}
