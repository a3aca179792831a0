#pragma once

#include "CompareSetStore.h"
#include "MultiPictureReport.h"
#include "PictureEditor.h"

#include <QDateTime>
#include <QDialog>

class MultiPictureFrame;
class TdmDBCommon;

// "자세비교분석": up to six pictures of one comparison set side by side, each under its
// shooting date, opened in the picture editor by a double-click and printed with the dates.
class TfmCompareMulti : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPanelCount = 6;

    TfmCompareMulti(TdmDBCommon &dm, PictureEditor editPicture, ReportShower showReport, QWidget *parent = nullptr);

    // The set's ID; set before showing.
    int DATA_ID = 0;

    MultiPictureFrame *frame() const { return m_frame; }
    // A shooting date as the caption bars show it: date and time, the date alone at midnight.
    static QString captionDate(const QDateTime &taken);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void loadSet();
    void btnSaveWindowClick();
    void btnPrintClick();
    void editPicture(int index);

    TdmDBCommon &m_dm;
    PictureEditor m_editPicture;
    ReportShower m_showReport;
    CompareSetStore m_sets;
    MultiPictureFrame *m_frame;
};
