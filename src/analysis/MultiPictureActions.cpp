/*
 * Commands shared by the multi-photo windows: each first checks what it needs (the report settings
 * file, a shown picture, a saved edit), stops quietly or with a message when it is missing, and
 * otherwise acts on the frame.
 */
#include "MultiPictureActions.h"

#include "AppSettings.h"
#include "GlobalVar.h"
#include "MultiPictureFrame.h"
#include "MultiPictureTexts.h"
#include "PictureRowReport.h"
#include "Prompt.h"
#include "UdmDBCommon.h"

namespace MultiPictureActions {

bool requireReportInfo()
{
    if (AppSettings::ReportInfo::exists(settingsFolder()))
        return true;
    Prompt::instance().message(MultiPictureTexts::noReportInfo);
    return false;
}

void saveWidth(const MultiPictureFrame &frame, const QString &section)
{
    // Without the settings file nothing is saved; requireReportInfo has already shown the message.
    if (!requireReportInfo())
        return;
    // Saves the slider value, which mirrors the selected panel's width or the width last applied.
    if (AppSettings::ReportInfo::saveWidth(settingsFolder(), section, frame.sliderWidth()))
        Prompt::instance().message(MultiPictureTexts::saved);
    else
        Prompt::instance().message(MultiPictureTexts::notSaved, Prompt::Icon::Warning);
}

void print(QWidget *parent, const MultiPictureFrame &frame, const kinetrix::reports::PictureRowDesign &design,
           const ReportShower &show)
{
    if (!requireReportInfo())
        return;
    const kinetrix::reports::PictureRowReport report(design, multiPictureReportData(frame, design, settingsFolder()));
    show(parent, report);
}

void editPicture(QWidget *parent, MultiPictureFrame &frame, int index, const PictureEditor &editor, TdmDBCommon &dm)
{
    const QString imageId = frame.imageId(index);
    // An empty id means a hidden panel, so there is nothing to edit.
    if (imageId.isEmpty())
        return;
    const std::optional<QByteArray> saved = editor(parent, imageId);
    // nullopt means the editor closed without saving; the panel and the cache keep their drawing.
    if (!saved)
        return;
    frame.replaceDrawing(index, *saved);
    dm.updateLocalDrawing(imageId, *saved); // shown again after a shooting switch
}

} // namespace MultiPictureActions
