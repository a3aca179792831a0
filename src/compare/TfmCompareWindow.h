#pragma once

#include "CompareWinStore.h"
#include "Dataset.h"
#include "DialogRunner.h"
#include "MultiPictureReport.h"

#include <QWidget>
#include <functional>

class CompareGrid;
class CompareSlotFrame;
class DataGrid;
class PostureMemberColumn;
class ProgressBox;
class QCheckBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TdmDBCommon;
class ThumbnailPanel;

// "비교분석(윈도우)": up to four photographs of the current member side by side, each with
// its drawing, filled by dragging thumbnails from the member column's strip; the member's
// saved combinations ("비교세트"), each slot's legend and comment, and two reports.
// Follows the current member: reloads when shown after another member was chosen.
class TfmCompareWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlotCount = CompareWinStore::kSlotCount;

    // What the window opens; tests put their own steps in.
    struct Hooks {
        std::function<bool(QWidget *parent)> selectMember; // true when a member was chosen
        std::function<void(QWidget *parent)> memberDetails;
        std::function<void(QWidget *parent, const QString &memberId)> memberHistory;
        DialogRunner runDialog = execDialog; // the comment dialog
        ReportShower showReport;
    };
    static Hooks standardHooks(TdmDBCommon &dm);

    TfmCompareWindow(TdmDBCommon &dm, Hooks hooks, QWidget *parent = nullptr);
    ~TfmCompareWindow() override;

    void LoadMember();

    PostureMemberColumn *memberColumn() const { return m_column; }
    CompareGrid *grid() const { return m_grid; }
    CompareSlotFrame *slotFrame(int tag) const;
    const Dataset &compareSets() const { return q_compare_win; }
    DataGrid *setList() const { return gridCompare; }
    // The slot's legend as its tab lists it (IMAGE_DESCRIPT_SEL1 … 4).
    const Dataset &legend(int tag) const { return m_legends[tag - 1]; }
    QMenu *setMenu() const { return pmCompare; }
    int thumbnailPanelHeight() const;

    // Loads the set of list row `recNo` (the list's double-click).
    void loadSet(int recNo);
    void btnSetAddClick();
    void btnSetSaveClick();
    void btnSetDeleteClick();
    void btnSetResetClick();
    void btnPrintPictureClick();
    void btnPrintCommentClick();
    // "평가보기" of slot `tag`.
    void btnCommentClick(int tag);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildSetList();
    QWidget *buildSideColumn();
    QWidget *buildLegendTab(int tag);
    QAction *addMenuAction(const char *name, const QString &text, void (TfmCompareWindow::*action)());
    void connectControls();
    void memberPanelClick();
    void personalClick();
    void recordClick();

    void pictureDropped(int tag, const QString &imageId);
    void reloadLegend(int tag);
    void clearSlot(int tag);
    void openSets(const QString &focusId = {});
    void titleEdited(int recNo);
    QStringList shownPictures() const;
    bool askTitle(QString &title);

    TdmDBCommon &m_dm;
    Hooks m_hooks;
    CompareWinStore m_store;
    Dataset q_compare_win;
    Dataset m_legends[kSlotCount];

    PostureMemberColumn *m_column;
    CompareGrid *m_grid;
    DataGrid *gridCompare;
    QMenu *pmCompare;
    QRadioButton *rbFourViews;
    QRadioButton *rbTwoViews;
    QCheckBox *chkWin[kSlotCount];
    DataGrid *gridLegend[kSlotCount];
    QPushButton *BitBtn[kSlotCount];
    QTabWidget *tabLegend;
    QPushButton *btnPrintComment;
    QPushButton *btnPrintPicture;
    ThumbnailPanel *pnlThumbnail;
    ProgressBox *pnlProgress;
};
