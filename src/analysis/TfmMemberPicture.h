#pragma once

#include <QDialog>
#include <QImage>

class ThumbnailStrip;

// "회원자세사진": a row of large pictures handed over by the opener; a double-click closes
// the window with OK and leaves the picture's position in ImageIndex.
class TfmMemberPicture : public QDialog {
    Q_OBJECT
public:
    explicit TfmMemberPicture(QWidget *parent = nullptr);

    void appendPicture(const QImage &picture);
    int pictureCount() const;
    QSize thumbnailSize() const;

    int ImageIndex = -1;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitThumbnails();

    ThumbnailStrip *ImageEnMView;
};
