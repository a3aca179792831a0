#pragma once

#include "ContentAddress.h"

#include <QDialog>

class QLabel;
class QMediaPlayer;
class QPushButton;
class QSlider;
class QVideoWidget;

// "동영상 운동처방": one exercise video (VIDEO_ID), started at once and repeated until the
// window closes.
class TfmVideoPlayer : public QDialog {
    Q_OBJECT
public:
    explicit TfmVideoPlayer(const kinetrix::library::ContentSource &source, QWidget *parent = nullptr);
    ~TfmVideoPlayer() override;

    int VIDEO_ID = 0;
    QMediaPlayer *player() const { return m_player; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    kinetrix::library::ContentSource m_source;
    QMediaPlayer *m_player;
    QVideoWidget *m_video;
    QPushButton *btnPlay;
    QSlider *trkPosition;
    QLabel *m_notSet;
};
