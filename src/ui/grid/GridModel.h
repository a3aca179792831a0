#pragma once

#include "GridColumn.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QVector>

class Dataset;

// The rows of a dataset as a grid shows them: the dataset's own filter, then the filter
// row's texts, sorting and grouping. Group rows are parents of their records. Records keep
// their dataset row number (recNo), so the window's dataset stays the one truth.
class GridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role { RecNoRole = Qt::UserRole + 1, GroupCountRole, MergedAboveRole, RawValueRole };

    explicit GridModel(QObject *parent = nullptr);

    void setColumns(const QVector<GridColumn> &columns);
    const QVector<GridColumn> &columns() const { return m_columns; }
    GridColumn &column(int index) { return m_columns[index]; }
    int columnOf(const QString &field) const; // -1 when missing
    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_dataset; }

    // Re-reads the dataset (after it was reopened or its filter changed).
    void reload();

    // Filter row: each column's text must occur in the shown cell text (case ignored).
    void setColumnFilter(int column, const QString &text);
    QString columnFilter(int column) const { return m_filters.value(column); }
    void clearColumnFilters();

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void clearSort();

    // Colours of a whole record (e.g. red text for enrolments about to end); a column's own
    // colour rule wins over it.
    using RowColors = std::function<std::optional<CellColors>(int recNo)>;
    void setRowColors(RowColors colors) { m_rowColors = std::move(colors); }
    // How a group row shows its record count ("#, (명)"); empty shows the bare number.
    void setGroupCountFormat(const QString &format) { m_groupCountFormat = format; }

    void setGroupColumns(const QList<int> &columns);
    QList<int> groupColumns() const { return m_groupColumns; }

    // Records shown, in display order (groups expanded).
    const QVector<int> &shownRecNos() const { return m_shown; }
    QString displayText(int recNo, int column) const;
    QVariant summaryValue(int column) const;
    QString summaryText(int column) const;

    int recNo(const QModelIndex &index) const; // -1 for group rows
    QModelIndex indexOfRecNo(int recNo, int column = 0) const;
    bool isGroup(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void rebuilt();

private:
    struct Node {
        int parent = -1;
        int row = 0;        // position under the parent
        int recNo = -1;     // -1 for the root and group rows
        int column = -1;    // group rows: the grouped column
        QString text;       // group rows: the shown value
        QVector<int> children;
        int count = 0;      // group rows: records below
    };

    void rebuild();
    void buildLookups();
    QVector<int> filteredRecNos() const;
    void readGroupTexts(const QVector<int> &recNos);
    void sortRecNos(QVector<int> &recNos) const;
    void buildTree(const QVector<int> &recNos);
    int addGroups(int parent, const QVector<int> &recNos, int level);
    QString groupRowText(const Node &node) const;
    QVariant sortKey(int recNo, int column) const;
    QVariant rawValue(int recNo, int column) const;

    Dataset *m_dataset = nullptr;
    RowColors m_rowColors;
    QString m_groupCountFormat;
    QVector<GridColumn> m_columns;
    QVector<int> m_fieldIndex;                // dataset column of each grid column
    QVector<QHash<QString, QString>> m_lookups;
    QHash<int, QString> m_filters;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QList<int> m_groupColumns;
    QVector<Node> m_nodes;
    QVector<int> m_nodeOfRecNo;
    QVector<int> m_shown;
    QVector<QVector<QString>> m_groupTexts; // per group level, by recNo; read once per rebuild
    QVector<QVector<int>> m_groupRanks;     // the same as their place in text order
};
