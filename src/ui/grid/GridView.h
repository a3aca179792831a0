#pragma once

#include <QTreeView>

// The tree view of a data grid. A group row is drawn as one band that starts at the first
// shown column, with its expander there: the leading columns are often hidden keys (UID),
// and Qt's own spanning and tree column would put the caption and expander into them.
class GridView : public QTreeView {
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);

    // The first column shown, in the order the user sees; -1 when none is shown.
    int firstShownColumn() const;
    // Moves the tree (expanders, indentation) to the first shown column; called whenever
    // columns are hidden, shown or moved.
    void followFirstShownColumn();
    // Widens the tree column by the indentation of records under that many group levels, so
    // the indentation does not eat into their values.
    void setGroupLevels(int levels);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void drawGroupRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    int depth(QModelIndex index) const;
    void placeIndent(int column, int width);

    int m_indentColumn = -1; // the column widened for the indentation
    int m_indentWidth = 0;
};
