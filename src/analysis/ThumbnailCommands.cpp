/*
 * Carries out three commands on the strip's selected picture: deleting it, writing its stored
 * bytes to a file, and choosing a picture in the member picture window. Each command reads the
 * selection from the strip and the picture data from the member's cache. Deleting asks for
 * confirmation, runs a guarded store call, drops the local copy, then re-reads the column's
 * shootings and refills the strip from that fresh data.
 */
#include "ThumbnailCommands.h"

#include "CommonTexts.h"
#include "Database.h"
#include "GlobalVar.h"
#include "PictureNotesStore.h"
#include "PostureMemberColumn.h"
#include "FileSaving.h"
#include "Prompt.h"
#include "TfmMemberPicture.h"
#include "ThumbnailDecoder.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"
#include "WaitCursor.h"

namespace {
// The picker's cells are larger than a strip's: the stored thumbnail at its own size.
QImage pickerThumbnail(const QByteArray &bytes)
{
    // The thumbnail is decoded at the stored side. An empty or undecodable one becomes a
    // placeholder of the same side, so every strip entry still adds exactly one picker cell.
    const QImage image = ThumbnailDecoder::decode(bytes, ThumbnailDecoder::kStoredSide);
    return image.isNull() ? ThumbnailDecoder::placeholder(ThumbnailDecoder::kStoredSide) : image;
}
} // namespace

bool deleteSelectedThumbnail(TdmDBCommon &dm, PostureMemberColumn &column)
{
    ThumbnailStrip *strip = column.ImageEnMView;
    if (strip->thumbnailCount() == 0)
        return false;
    const QString id = strip->selectedName();
    if (id.isEmpty() || !column.pictures().contains(id))
        return false; // not a picture of the member shown
    if (!Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return false;
    // Both values are read before the delete. The shooting UID is passed to the store call, and
    // the focused shooting is handed to the re-read afterwards.
    const int shooting = column.focusedShooting();
    const QString shootingUid = column.pictures().shootingOf(id);
    DbError::Kind failure = DbError::Kind::Other;
    const bool deleted =
        runGuarded([&] { PictureNotesStore(dm.connection()).deletePicture(id, shootingUid); }, &failure);
    // MissingRow means the row was already gone. The local cleanup below still runs, but the
    // function returns false. Any other failure returns at once and touches nothing.
    if (!deleted && failure != DbError::Kind::MissingRow)
        return false;
    // Deleted here or elsewhere: no window shows it any more.
    dm.removeLocalPicture(id);
    // The re-read is guarded, so a failure there still lets the strip refill from whatever the
    // column holds.
    runGuarded([&] { column.rereadShootings(shooting); });
    column.refillStrip();
    return deleted;
}

void saveSelectedThumbnail(const MemberPictureCache &pictures, const ThumbnailStrip &strip)
{
    const QString id = strip.selectedName();
    if (id.isEmpty())
        return;
    const QString fileName = Prompt::instance().saveFileName(QStringLiteral("썸네일 저장"), gsAppFolder,
                                                             QStringLiteral("JPEG (*.jpg *.jpeg)"));
    if (fileName.isEmpty())
        return;
    // The stored bytes unchanged: no second compression.
    saveBytesToFile(fileName, pictures.image(id));
}

int choosePictureInWindow(QWidget *parent, const MemberPictureCache &pictures, const ThumbnailStrip &strip,
                          const DialogRunner &run)
{
    TfmMemberPicture picker(parent);
    {
        WaitCursor wait;
        for (int i = 0; i < strip.thumbnailCount(); ++i)
            picker.appendPicture(pickerThumbnail(pictures.thumbnail(strip.nameAt(i))));
    }
    // Picker indices match strip positions because cells were appended in strip order. A cancelled
    // run or an index outside 0..count-1 gives -1.
    if (!run(picker) || picker.ImageIndex < 0 || picker.ImageIndex >= strip.thumbnailCount())
        return -1;
    return picker.ImageIndex;
}
