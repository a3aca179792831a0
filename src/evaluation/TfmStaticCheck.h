/*
 * Declares the static posture evaluation window, a QWidget built on a TdmDBCommon and a Hooks
 * bundle. Member choice, dialogs, the picture editor, the library windows and the report are
 * passed in as replaceable callables, so tests can swap them. The window keeps a chain of Datasets
 * bound to grids: evaluations, the findings of one evaluation, and the prescriptions of one
 * finding. Further lookup Datasets supply the names those grids show. Read-only accessors expose
 * the Datasets and widgets to callers.
 */
#pragma once

#include "Dataset.h"
#include "DialogRunner.h"
#include "LibraryOpeners.h"
#include "MultiPictureReport.h"
#include "PictureEditor.h"
#include "StaticCheckStore.h"

#include <QWidget>
#include <functional>

class CatalogueTree;
class DataGrid;
class PostureMemberColumn;
class ProgressBox;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTabBar;
class TdmDBCommon;
class TfmStaticResultView;
namespace kinetrix::imaging::editor {
class ImageEditorView;
}

// "정적평가": a static posture evaluation of the current member. Findings are picked from the
// catalogue tree with a grade, given a side, and get the exercises assigned to them as their
// prescription; the member's photographs of one shooting are shown beside them.
class TfmStaticCheck : public QWidget {
    Q_OBJECT
public:
    // The outside actions the window uses, kept as replaceable values; runDialog starts as
    // execDialog, and the std::function members start empty unless a caller fills them, as
    // standardHooks does for a real database.
    struct Hooks {
        std::function<bool(QWidget *parent)> selectMember; // true when a member was chosen
        std::function<void(QWidget *parent)> memberDetails;
        std::function<void(QWidget *parent)> memberHistory;
        PictureEditor editPicture;
        LibraryOpeners library;
        ReportShower showReport;
        DialogRunner runDialog = execDialog; // picture viewer, opinion, result view
        // Fills the result view (tests read it here before it is run).
        std::function<void(TfmStaticResultView &view)> resultShown;
    };
    static Hooks standardHooks(TdmDBCommon &dm);

    // dm is kept by reference in m_dm, so it must outlive the window; hooks is kept in m_hooks for
    // the window's lifetime.
    TfmStaticCheck(TdmDBCommon &dm, Hooks hooks, QWidget *parent = nullptr);
    ~TfmStaticCheck() override;

    void LoadMember();

    // What the window shows (tests read it).
    const Dataset &evaluations() const { return q_NSTATIC_CHECK_DATA; }
    const Dataset &findings() const { return q_NSTATIC_CHECK_RESULT; }
    const Dataset &prescriptions() const { return NSTATIC_RESULT_PRACTICE_SEL; }
    int checkDataId() const { return CheckDataID; }
    QString pictureDataId() const { return PictureDataID; }
    kinetrix::imaging::editor::ImageEditorView *view() const { return ImageEnView1; }
    CatalogueTree *tree() const { return ItemTreeView; }
    DataGrid *evaluationGrid() const { return gridData; }
    DataGrid *findingGrid() const { return gridResult; }
    DataGrid *prescriptionGrid() const { return gridPractice; }
    QTabBar *postureTabs() const { return tabPosture; }
    PostureMemberColumn *memberColumn() const { return m_column; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void buildLayout();
    QWidget *buildPictureColumn();
    QWidget *buildCatalogueColumn();
    QWidget *buildFindingColumn();
    void buildFindingGrid();
    void buildPrescriptionGrid();
    void connectControls();

    void memberPanelClick();
    void sameMemberShown();
    void shootingChanged();
    void showPhoto(int index);
    void openAnalysis();

    // Findings are opened for an evaluation's data id and prescriptions for a finding id, so each
    // level is reloaded from the current row of the level above it.
    void openEvaluations();
    void evaluationMoved(int recNo);
    void openFindings(int dataId, int focusFindingId = 0);
    void findingMoved();
    void openPrescriptions(int findingId, int focusId = 0);
    void prescriptionMoved();
    int currentEvaluationId() const;
    int currentFindingId() const;

    void btnNewDataClick();
    void recordFinding(int grade);
    void changeSide(int side);
    void cycleGrade();
    void exercisesChanged();
    void toggleSelected();
    void btnPracticeContentClick();
    void btnVideoClick();
    void btnTakePictureClick();
    void btnViewPictureClick();
    void btnCommentsClick();
    void btnHelpClick();
    void btnResultClick();
    void btnLandmarkFindingsClick();

    TdmDBCommon &m_dm;
    Hooks m_hooks;
    kinetrix::evaluation::StaticCheckStore m_store;
    QString PictureDataID;
    int CheckDataID = 0;

    Dataset q_NSTATIC_CHECK_DATA;
    Dataset q_NSTATIC_CHECK_RESULT;
    Dataset NSTATIC_RESULT_PRACTICE_SEL;
    // Lookup tables the grids read names from: body parts and result names for the finding grid,
    // exercise names for the prescription grid, and grade, side and selected-mark names for their
    // coded columns.
    Dataset check_item_tree;
    Dataset CHECK_ITEM_TREE_BODY_SEL;
    Dataset CHECK_ITEM_TREE_RESULT_SEL;
    Dataset t_NPRACTICE_look;
    Dataset m_gradeNames;
    Dataset m_sideNames;
    Dataset m_selectedMarks;

    // Must exist, with its layout, before buildLayout runs, because the evaluation grid and its
    // button are parented to it and inserted into its layout.
    PostureMemberColumn *m_column;
    DataGrid *gridData;
    QPushButton *btnNewData;
    QCheckBox *chkFit;
    QPushButton *btnOpenAnalysis;
    QTabBar *tabPosture;
    kinetrix::imaging::editor::ImageEditorView *ImageEnView1;
    CatalogueTree *ItemTreeView;
    QPushButton *btnHelp;
    QPushButton *btnLevel1;
    QPushButton *btnLevel2;
    QPushButton *btnLevel3;
    QPushButton *btnResult;
    QPushButton *btnTakePicture;
    QPushButton *btnViewPicture;
    QPushButton *btnComments;
    QPushButton *btnLeft;
    QPushButton *btnRight;
    QPushButton *btnBoth;
    QPushButton *btnLandmarkFindings;
    DataGrid *gridResult;
    DataGrid *gridPractice;
    QPushButton *btnSelect;
    QPushButton *btnPracticeContent;
    QPushButton *btnVideo;
    QRadioButton *rbSelected;
    QRadioButton *rbAll;
    ProgressBox *pnlProgress;
};
