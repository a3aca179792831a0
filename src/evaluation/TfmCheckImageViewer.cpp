/*
 * A margin-free dialog showing one finding picture in an image view that fits the picture to the
 * window. loadJpeg decodes the bytes, hands the picture to the view, and reports whether decoding
 * produced a picture.
 */
#include "TfmCheckImageViewer.h"

#include "VisualTabOrder.h"
#include "imaging/Picture.h"
#include "imaging/editor/ImageEditorView.h"

#include <QVBoxLayout>

using kinetrix::imaging::editor::ImageEditorView;

TfmCheckImageViewer::TfmCheckImageViewer(QWidget *parent)
    : QDialog(parent), ImageEnView1(new ImageEditorView(this))
{
    setObjectName(QStringLiteral("TfmCheckImageViewer"));
    setWindowTitle(QStringLiteral("측정자세보기"));
    ImageEnView1->setObjectName(QStringLiteral("ImageEnView1"));
    ImageEnView1->setFitToView(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ImageEnView1);
    resize(640, 720);
    keepVisualTabOrder(this);
}

bool TfmCheckImageViewer::loadJpeg(const QByteArray &jpeg)
{
    const std::optional<kinetrix::imaging::Picture> picture = kinetrix::imaging::decodeJpeg(jpeg);
    // When decoding fails, the view is left as it was; in a new dialog that means empty.
    if (!picture)
        return false;
    ImageEnView1->setPicture(*picture);
    return true;
}
