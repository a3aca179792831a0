#pragma once

#include "Dataset.h"
#include "DialogRunner.h"
#include "PictureDrawing.h"
#include "MultiPictureReport.h"

#include <QWidget>
#include <functional>

class DataGrid;
class PostureMemberColumn;
class ProgressBox;
class QCheckBox;
class QPushButton;
class TdmDBCommon;
class TfmMemberPicture;
class ThumbnailPanel;
namespace kinetrix::imaging::editor {
class TfrmImageEditor2;
}

// "자세분석": a member's photographs annotated in the image editor frame, with the
// picture's legend and overall comment. Follows the current member: reloads when shown
// after another member was chosen.
class TfmAnalyse : public QWidget {
    Q_OBJECT
public:
    // What the window opens; tests put their own steps in.
    struct Hooks {
        std::function<bool(QWidget *parent)> selectMember; // true when a member was chosen
        std::function<void(QWidget *parent)> memberDetails;
        std::function<void(QWidget *parent)> memberHistory;
        DialogRunner runDialog = execDialog; // legend, comment and picture windows
        ReportShower showReport = defaultReportShower(); // the editor's "출력"
        // "자세 기준점": the landmark window for the picture shown (its ID and photograph).
        std::function<void(QWidget *parent, const QString &imageId, const QByteArray &jpeg)> measureLandmarks;

        // Runs a member hook ("인적사항", "기록사항"), or says "회원을 선택하세요." without a member.
        static void forMember(const std::function<void(QWidget *parent)> &hook, QWidget *parent);
    };
    static Hooks standardHooks(TdmDBCommon &dm);

    TfmAnalyse(TdmDBCommon &dm, Hooks hooks, QWidget *parent = nullptr);
    ~TfmAnalyse() override;

    void LoadMember();
    QString selectedImageId() const { return SELECTED_IMAGE_ID; }
    kinetrix::imaging::editor::TfrmImageEditor2 *editor() const { return frmImageEditor21; }
    PostureMemberColumn *memberColumn() const { return m_column; }
    const Dataset &legend() const { return CUSTOMER_IMAGE_DESCRIPT_SEL; }
    int thumbnailPanelHeight() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    QWidget *buildLegendColumn();
    void connectControls();
    void addShortcut(const QKeySequence &keys, void (TfmAnalyse::*action)());

    void memberPanelClick();
    void thumbnailChosen(int row);
    void showPicture(const QString &imageId);
    void showNoPicture(); // an empty editor and legend
    void reloadLegend();
    void enableNotes();
    void btnSaveDrawClick();
    bool saveDrawing();
    // Unsaved strokes saved or dropped as the user answers; false to stay on the picture.
    bool settleDrawing();
    void printPicture(const QImage &page);
    void btnLegendAddClick();
    void btnLegendEditClick();
    void btnCommentClick();
    void btnLandmarksClick();
    void deleteThumbnail();
    void openPictureWindow();
    void personalClick();
    void recordClick();

    TdmDBCommon &m_dm;
    Hooks m_hooks;
    QString SELECTED_IMAGE_ID;
    PictureDrawing m_drawing;
    Dataset CUSTOMER_IMAGE_DESCRIPT_SEL;

    PostureMemberColumn *m_column;
    ThumbnailPanel *pnlThumbnail;
    QWidget *pnlLegend;
    DataGrid *gridDescript;
    QPushButton *btnLegendAdd;
    QPushButton *btnLegendEdit;
    QPushButton *btnComment;
    QPushButton *btnLandmarks;
    kinetrix::imaging::editor::TfrmImageEditor2 *frmImageEditor21;
    ProgressBox *pnlProgress;
};
