/*
 * Shows a horizontal strip of thumbnails, filled by the opener with appendPicture before showing.
 * Each picture is labelled with the count at the time it is added. A double-click stores the
 * thumbnail's row in ImageIndex and closes with OK; otherwise ImageIndex stays -1. The strip is
 * fitted to the whole dialog on show and on every resize.
 */
#include "TfmMemberPicture.h"

#include "ThumbnailStrip.h"

#include <QResizeEvent>

namespace {
constexpr int kMargin = 20; // room for the scroll bar under the pictures
}

TfmMemberPicture::TfmMemberPicture(QWidget *parent) : QDialog(parent), ImageEnMView(new ThumbnailStrip(this))
{
    setObjectName(QStringLiteral("TfmMemberPicture"));
    setWindowTitle(QStringLiteral("회원자세사진"));
    ImageEnMView->setObjectName(QStringLiteral("ImageEnMView"));
    ImageEnMView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ImageEnMView->setIconSize(QSize(150, 185));
    connect(ImageEnMView, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        ImageIndex = ImageEnMView->row(item);
        accept();
    });
    resize(800, 600);
}

void TfmMemberPicture::appendPicture(const QImage &picture)
{
    // The label is the count before adding, so the first picture is labelled "0".
    ImageEnMView->appendThumbnail(picture, QString::number(ImageEnMView->thumbnailCount()));
}

int TfmMemberPicture::pictureCount() const { return ImageEnMView->thumbnailCount(); }

QSize TfmMemberPicture::thumbnailSize() const { return ImageEnMView->cellSize(); }

void TfmMemberPicture::fitThumbnails()
{
    // The dialog has no layout, so the strip is sized by hand to the dialog's rectangle.
    ImageEnMView->setGeometry(rect());
    // A 600-pixel-high strip gets 580-pixel cells.
    ImageEnMView->setCellHeight(ImageEnMView->height() - kMargin);
}

void TfmMemberPicture::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitThumbnails();
}

void TfmMemberPicture::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitThumbnails();
}
