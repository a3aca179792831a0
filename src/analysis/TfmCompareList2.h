#pragma once

#include "CompareSetStore.h"
#include "Dataset.h"
#include "MemberPictureCache.h"
#include "MultiAnalysisHooks.h"

#include <QWidget>

class DataGrid;
class MultiPictureFrame;
class QPushButton;
class TdmDBCommon;

// "자세분석(멀티)": the pictures of one shooting of the current member side by side in up
// to seven panels, the member's shootings, and the member's comparison sets ("비교데이터")
// of pictures from any shooting, opened in the multi comparison. Prints the row.
class TfmCompareList2 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanelCount = 7;

    TfmCompareList2(TdmDBCommon &dm, MultiAnalysisHooks hooks, QWidget *parent = nullptr);

    QString CURRENT_MEMBER_UID;
    QString CURRENT_CHECK_UID;

    MultiPictureFrame *frame() const { return m_frame; }
    const Dataset &shootings() const { return d_picture_data; }
    const Dataset &compareSets() const { return q_compare_data; }
    const MemberPictureCache &pictures() const { return m_pictures; }
    void LoadMember();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildMemberColumn();
    QWidget *buildCompareButtons();
    QPushButton *addButton(QWidget *parent, const QString &name, const QString &text);
    void FormCreate();
    void FormActivate();
    void memberClick();
    void fillRow();
    void gridCheckRecordChanged(int recNo);
    void openCompareSets(int focusId = -1);
    int focusedSetId() const; // -1 without a set
    void btnCompareInsertClick();
    void btnCompareEditClick();
    void btnCompareDeleteClick();
    void btnAddToCompareClick();
    void btnCompareAnalyseClick();
    void btnSaveWindowClick();
    void btnPrintClick();
    void editPicture(int index);
    bool needMember();

    TdmDBCommon &m_dm;
    MemberPictureCache m_pictures; // this window's own view of the member's pictures
    MultiAnalysisHooks m_hooks;
    CompareSetStore m_sets;
    Dataset d_picture_data;
    Dataset q_compare_data;
    MultiPictureFrame *m_frame;
    QPushButton *btnMemberName;
    QPushButton *btnMemberTel;
    DataGrid *gridCheck;
    DataGrid *gridCompare;
};
