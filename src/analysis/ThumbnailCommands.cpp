#include "ThumbnailCommands.h"

#include "FileErrors.h"
#include "CommonTexts.h"
#include "Database.h"
#include "GlobalVar.h"
#include "PictureNotesStore.h"
#include "PostureMemberColumn.h"
#include "Prompt.h"
#include "TfmMemberPicture.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"
#include "WaitCursor.h"

#include <QSaveFile>

bool deleteSelectedThumbnail(TdmDBCommon &dm, PostureMemberColumn &column)
{
    ThumbnailStrip *strip = column.ImageEnMView;
    if (strip->thumbnailCount() == 0)
        return false;
    const QString id = strip->selectedName();
    if (id.isEmpty() || !dm.vtCustomerImage.locate(QStringLiteral("ID"), id))
        return false; // not a picture of the shooting shown
    if (!Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return false;
    const int shooting = column.focusedShooting();
    const QString shootingUid = column.focusedShootingUid();
    const int remaining = dm.vtCustomerImage.recordCount() - 1;
    if (!runGuarded([&] { PictureNotesStore(dm.connection()).deletePicture(id, shootingUid, remaining); }))
        return false;
    dm.vtCustomerImage.remove(id);
    runGuarded([&] { column.rereadShootings(shooting); });
    column.refillStrip();
    return true;
}

void saveSelectedThumbnail(TdmDBCommon &dm, const ThumbnailStrip &strip)
{
    const QString id = strip.selectedName();
    if (id.isEmpty())
        return;
    const QString fileName = Prompt::instance().saveFileName(QStringLiteral("썸네일 저장"), gsAppFolder,
                                                             QStringLiteral("JPEG (*.jpg *.jpeg)"));
    if (fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    // The stored bytes unchanged: no second compression.
    if (!file.open(QIODevice::WriteOnly) || file.write(dm.localImage(id)) < 0 || !file.commit())
        Prompt::instance().message(fileErrorText(file, true), Prompt::Icon::Warning);
}

int choosePictureInWindow(QWidget *parent, TdmDBCommon &dm, const ThumbnailStrip &strip, const DialogRunner &run)
{
    TfmMemberPicture picker(parent);
    {
        WaitCursor wait;
        for (int i = 0; i < strip.thumbnailCount(); ++i)
            picker.appendPicture(QImage::fromData(dm.localImage(strip.nameAt(i))));
    }
    if (!run(picker) || picker.ImageIndex < 0 || picker.ImageIndex >= strip.thumbnailCount())
        return -1;
    return picker.ImageIndex;
}
