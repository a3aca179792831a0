/*
 * Shows the pictures of one comparison set side by side in a dialog. DATA_ID must be set before
 * the dialog is shown. On the program's own show, FormShow checks the report info, applies the
 * saved panel width and calls loadSet. loadSet fetches the set's picture rows, then each picture
 * by IMAGE_ID, into at most kPanelCount panels, each captioned with its shooting date. The frame's
 * double-click, save-width and print signals are passed to MultiPictureActions, together with the
 * editor and report callbacks given to the constructor.
 */
#include "TfmCompareMulti.h"

#include "AppSettings.h"
#include "GlobalVar.h"
#include "MultiPictureActions.h"
#include "MultiPictureFrame.h"
#include "MultiPictureTexts.h"
#include "Prompt.h"
#include "ReportCompareAnalyse.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"

#include <QShowEvent>
#include <QVBoxLayout>

TfmCompareMulti::TfmCompareMulti(TdmDBCommon &dm, PictureEditor editPicture, ReportShower showReport, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_editPicture(std::move(editPicture)), m_showReport(std::move(showReport)),
      m_sets(dm.connection())
{
    setObjectName(QStringLiteral("fmCompareMulti"));
    setWindowTitle(QStringLiteral("자세비교분석"));
    resize(1280, 760);
    // The frame gets one empty string per panel, kPanelCount in all.
    m_frame = new MultiPictureFrame(QStringList(kPanelCount, QString()), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    connect(m_frame, &MultiPictureFrame::pictureDoubleClicked, this, &TfmCompareMulti::editPicture);
    connect(m_frame, &MultiPictureFrame::saveWidthClicked, this, &TfmCompareMulti::btnSaveWindowClick);
    connect(m_frame, &MultiPictureFrame::printClicked, this, &TfmCompareMulti::btnPrintClick);
    keepVisualTabOrder(this);
}

QString TfmCompareMulti::captionDate(const QDateTime &taken)
{
    // A picture without a valid date gets an empty caption.
    if (!taken.isValid())
        return {};
    const QString date = taken.date().toString(QStringLiteral("yyyy-MM-dd"));
    // The time is dropped only at exactly 00:00:00. A shot at 14:05:30 shows the date followed by
    // " 14:05:30", and one at 00:00:01 still shows its time.
    return taken.time() == QTime(0, 0) ? date : date + u' ' + taken.time().toString(QStringLiteral("HH:mm:ss"));
}

void TfmCompareMulti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // so the set is not reloaded for them.
    if (!event->spontaneous())
        FormShow();
}

void TfmCompareMulti::FormShow()
{
    // Without report info the width is not applied and no pictures are loaded.
    if (!MultiPictureActions::requireReportInfo())
        return;
    m_frame->setAllWidths(AppSettings::ReportInfo::load(settingsFolder()).compareWidth);
    runGuarded([this] { loadSet(); });
}

void TfmCompareMulti::loadSet()
{
    // The Loading guard lasts for the whole function, so the frame is in its loading state while
    // panels are hidden and refilled.
    const MultiPictureFrame::Loading loading(*m_frame);
    m_frame->hideAll();
    const Dataset rows = m_sets.pictures(DATA_ID);
    // A set of 9 rows fills panels 0 to 5 and leaves the other 3 pictures out.
    const int shown = qMin(rows.recordCount(), kPanelCount);
    for (int j = 0; j < shown; ++j) {
        const QString imageId = rows.value(j, QStringLiteral("IMAGE_ID")).toString();
        const Dataset picture = m_sets.picture(imageId);
        // A row whose picture is gone leaves its panel hidden. The later pictures keep their own
        // panel index j.
        if (picture.isEmpty())
            continue;
        m_frame->showPicture(j, picture.value(0, QStringLiteral("IMAGE_DATA")).toByteArray(),
                             picture.value(0, QStringLiteral("DRAW_DATA")).toByteArray(), imageId,
                             captionDate(picture.value(0, QStringLiteral("PICTURE_DATE")).toDateTime()));
    }
    // The total counts every row of the set, including those beyond the panels and those skipped
    // above.
    m_frame->setPictureTotal(rows.recordCount());
}

void TfmCompareMulti::btnSaveWindowClick()
{
    MultiPictureActions::saveWidth(*m_frame, AppSettings::ReportInfo::compareSection());
}

void TfmCompareMulti::btnPrintClick()
{
    MultiPictureActions::print(this, *m_frame, kinetrix::reports::ReportCompareAnalyse::design(), m_showReport);
}

void TfmCompareMulti::editPicture(int index)
{
    MultiPictureActions::editPicture(this, *m_frame, index, m_editPicture, m_dm);
}
