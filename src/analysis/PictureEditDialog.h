#pragma once

#include "PictureDrawing.h"

#include <QByteArray>
#include <QDialog>

#include <optional>

class Database;

namespace kinetrix::imaging::editor {
class TfrmImageEditor2;
}

// "자세분석": one stored picture in the image editor frame. "저장" writes its drawing to the
// picture record (NCUSTOMER_DRAW_UPD) and says "저장완료."; savedDrawing() is the drawing
// of the last save of this showing.
class PictureEditDialog : public QDialog {
    Q_OBJECT
public:
    PictureEditDialog(Database &db, const QString &imageId, QWidget *parent = nullptr);

    const QString IMAGE_ID;
    bool MODIFY_SAVED = false;
    const std::optional<QByteArray> &savedDrawing() const { return m_saved; }
    kinetrix::imaging::editor::TfrmImageEditor2 *frame() const { return frmImageEditor21; }

private:
    void FormShow();
    void btnSaveDrawClick();

    Database &m_db;
    PictureDrawing m_drawing;
    kinetrix::imaging::editor::TfrmImageEditor2 *frmImageEditor21;
    std::optional<QByteArray> m_saved;
};
