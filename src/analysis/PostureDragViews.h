#pragma once

#include <QTableWidget>
#include <QTreeWidget>

class Dataset;

// The two drag sources of the posture editor. A drag carries the item's name as text, so
// the picture (a yellow label) and the finding list (a new finding) take it on drop.

// "체형분석 포인트": the catalogue tree (CHECK_ITEM_TREE) by ID and PARENT_ID.
class CatalogueTree : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kIdRole = Qt::UserRole;
    static constexpr int kHowToRole = Qt::UserRole + 1;

    explicit CatalogueTree(QWidget *parent = nullptr);
    // Rebuilds the tree from the rows of "select * from check_item_tree order by id".
    void fill(const Dataset &rows);
    QString focusedName() const;
    int focusedHowTo() const; // 0 when no point is focused

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
};

// "체형변형 리스트": the findings of a picture, hidden ID, "No" and "항목명".
class FindingList : public QTableWidget {
    Q_OBJECT
public:
    explicit FindingList(QWidget *parent = nullptr);
    // Shows ID, ID_NO, DESCRIPT_NAME rows; keeps the focus on the row `focusRow` if there.
    void fill(const Dataset &rows, int focusRow = 0);
    int focusedId() const; // 0 when no finding is focused
    QString focusedName() const;
    int focusedNumber() const;

signals:
    // A name dragged from the catalogue or the list was dropped on the list.
    void nameDropped(const QString &name);

protected:
    QMimeData *mimeData(const QList<QTableWidgetItem *> &items) const override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
