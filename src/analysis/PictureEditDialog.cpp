/*
 * A dialog that shows one stored picture and its drawing in the image editor frame, and saves the
 * drawing through PictureDrawing. The constructor reads the picture record at once. Each
 * successful save keeps its bytes and sets MODIFY_SAVED. defaultPictureEditor wraps the dialog as
 * a PictureEditor that returns the last saved drawing, or nullopt.
 */
#include "PictureEditDialog.h"

#include "Database.h"
#include "PictureEditor.h"
#include "Prompt.h"
#include "VisualTabOrder.h"
#include "WaitCursor.h"
#include "imaging/editor/TfrmImageEditor2.h"

#include <QBuffer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kSaved = QStringLiteral("저장완료.");
}

PictureEditDialog::PictureEditDialog(Database &db, const QString &imageId, QWidget *parent)
    : QDialog(parent), IMAGE_ID(imageId), m_db(db)
{
    setObjectName(QStringLiteral("fmPictureEdit"));
    setWindowTitle(QStringLiteral("자세분석"));
    resize(1100, 800);
    frmImageEditor21 = new TfrmImageEditor2(this);
    frmImageEditor21->setObjectName(QStringLiteral("frmImageEditor21"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frmImageEditor21);
    connect(frmImageEditor21->btnSaveDraw, &QPushButton::clicked, this, &PictureEditDialog::btnSaveDrawClick);
    keepVisualTabOrder(this);
    // Loading in the constructor means the picture is already in the frame when the runner shows
    // the dialog.
    FormShow();
}

void PictureEditDialog::FormShow()
{
    // Reset before loading, so a showing that never saves reports no drawing.
    MODIFY_SAVED = false;
    runGuarded([this] {
        const Dataset row = m_db.selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL_UID"), {IMAGE_ID});
        // With no record, or an empty image below, the frame stays unopened and the drawing
        // baseline is never set.
        if (row.isEmpty())
            return;
        QBuffer image;
        image.setData(row.value(0, QStringLiteral("IMAGE_DATA")).toByteArray());
        QBuffer drawing;
        drawing.setData(row.value(0, QStringLiteral("DRAW_DATA")).toByteArray());
        // The buffers are opened read-only only after their data is set.
        image.open(QIODevice::ReadOnly);
        drawing.open(QIODevice::ReadOnly);
        if (image.size() == 0)
            return;
        frmImageEditor21->OpenImageStream(image, drawing);
        // The baseline is the raw bytes as read, so a later save can tell whether something else
        // was stored since.
        m_drawing.loaded(IMAGE_ID, drawing.data());
    });
}

void PictureEditDialog::btnSaveDrawClick()
{
    if (frmImageEditor21->ImageEnVect1->isImageEmpty())
        return;
    const WaitCursor wait;
    const QByteArray drawing = frmImageEditor21->ImageEnVect1->drawing().toBytes();
    // A refused or failed save leaves MODIFY_SAVED and m_saved as they were, so the caller still
    // gets the previous successful save, if any.
    if (!runGuarded([&] { m_drawing.save(m_db, drawing); }))
        return;
    m_saved = drawing;
    MODIFY_SAVED = true;
    Prompt::instance().message(kSaved);
}

PictureEditor defaultPictureEditor(Database &db, PictureEditRunner run)
{
    // An empty runner falls back to a plain modal exec.
    if (!run)
        run = [](PictureEditDialog &dialog) { dialog.exec(); };
    // The returned editor holds db by reference, so the Database must outlive it.
    return [&db, run](QWidget *parent, const QString &imageId) -> std::optional<QByteArray> {
        PictureEditDialog dialog(db, imageId, parent);
        run(dialog);
        // nullopt when no save succeeded during this showing; otherwise the bytes of the last one.
        return dialog.MODIFY_SAVED ? dialog.savedDrawing() : std::nullopt;
    };
}
