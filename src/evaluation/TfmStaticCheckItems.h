/*
 * Declares the window that manages which exercises each static check catalogue node prescribes for
 * each side. It is built from a Database and LibraryOpeners and writes through an ItemAdminStore.
 * Accessors expose its Datasets and controls, and applyExercises assigns exercises to the current
 * node and side without the buttons.
 */
#pragma once

#include "Dataset.h"
#include "ItemAdminStore.h"
#include "LibraryOpeners.h"

#include <QWidget>

class CatalogueTree;
class DataGrid;
class Database;
class QButtonGroup;
class QPushButton;

// "정적평가항목관리": the exercise catalogue and, per catalogue finding and side, the exercises
// that findings are prescribed. Every change is written at once.
class TfmStaticCheckItems : public QWidget {
    Q_OBJECT
public:
    TfmStaticCheckItems(Database &db, LibraryOpeners library, QWidget *parent = nullptr);

    const Dataset &assignments() const { return q_NPRACTICE_ASSIGN; }
    const Dataset &exercises() const { return q_NPRACTICE; }
    // The checked side id, 0 to 3; nothing checked also counts as 0.
    int selectedSide() const;
    void applyExercises(const QVector<int> &practiceIds);

    CatalogueTree *tree() const { return ItemTreeView; }
    DataGrid *assignmentGrid() const { return gridAssign; }
    DataGrid *exerciseGrid() const { return gridPractice; }
    QButtonGroup *sides() const { return rgDirection; }

private:
    void buildLayout();
    QWidget *buildTreeColumn();
    QWidget *buildAssignmentColumn();
    QWidget *buildExerciseColumn();
    void connectControls();

    void reloadAssignments();
    void reloadExercises(int focusId = 0);
    int currentNode() const;
    QVector<int> selectedExerciseIds() const;
    void btnApplyClick();
    void btnAssignDeleteClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnHowToClick();
    void showPracticeMethod(int practiceId, const QString &name);
    void playVideo(int practiceId, const QString &name);

    // Held by reference, so the Database must outlive the window.
    Database &m_db;
    kinetrix::evaluation::ItemAdminStore m_store;
    LibraryOpeners m_library;
    // Filled once by the constructor; the next two are refetched on every change.
    Dataset check_item_tree;
    Dataset CHECK_ITEM_TREE_RESULT_SEL;
    Dataset q_NPRACTICE_ASSIGN;
    Dataset q_NPRACTICE;

    CatalogueTree *ItemTreeView;
    QPushButton *btnHowTo;
    QButtonGroup *rgDirection;
    QPushButton *btnAssignDelete;
    QPushButton *btnAssignMethod;
    QPushButton *btnAssignVideo;
    DataGrid *gridAssign;
    QPushButton *btnApply;
    QPushButton *btnAdd;
    QPushButton *btnEdit;
    QPushButton *btnDelete;
    QPushButton *btnPracticeMethod;
    QPushButton *btnPracticeVideo;
    DataGrid *gridPractice;
};
