/*
 * A modal player for one exercise video: a video widget, a play/pause button and a position slider
 * around a QMediaPlayer. The constructor connects the player's signals to the controls. showEvent
 * loads video(source, VIDEO_ID), loops it without end and starts it, so VIDEO_ID must be set
 * before the window is shown. Without a configured content source, the not-set label takes the
 * video's place and nothing is loaded.
 */
#include "TfmVideoPlayer.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QVideoWidget>

using namespace kinetrix::library;

TfmVideoPlayer::TfmVideoPlayer(const ContentSource &source, QWidget *parent)
    : QDialog(parent), m_source(source), m_player(new QMediaPlayer(this)), m_video(new QVideoWidget(this)),
      btnPlay(new QPushButton(this)), trkPosition(new QSlider(Qt::Horizontal, this)),
      m_notSet(new QLabel(notSetText(), this))
{
    setObjectName(QStringLiteral("TfmVideoPlayer"));
    setWindowTitle(QStringLiteral("동영상 운동처방"));
    setSizeGripEnabled(true);
    m_player->setAudioOutput(new QAudioOutput(this));
    m_player->setVideoOutput(m_video);
    m_video->setContextMenuPolicy(Qt::NoContextMenu);
    btnPlay->setObjectName(QStringLiteral("btnPlay"));
    trkPosition->setObjectName(QStringLiteral("trkPosition"));
    m_notSet->setObjectName(QStringLiteral("lblNotSet"));
    m_notSet->setAlignment(Qt::AlignCenter);
    // Exactly one of the not-set label and the video widget is visible, chosen by whether the
    // source is set.
    m_notSet->setVisible(!source.isSet());
    m_video->setVisible(source.isSet());

    // The button text follows the playback state: it is set once now and again on each state
    // change.
    const auto showState = [this] {
        btnPlay->setText(m_player->playbackState() == QMediaPlayer::PlayingState ? QStringLiteral("일시정지")
                                                                                 : QStringLiteral("재생"));
    };
    showState();
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, showState);
    connect(btnPlay, &QPushButton::clicked, this, [this] {
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else
            m_player->play();
    });
    // Duration and position are both in milliseconds, so slider values map one to one to player
    // positions.
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) { trkPosition->setRange(0, int(ms)); });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        // Signals from the slider are blocked while playback moves it, so listeners hear only user
        // changes.
        const QSignalBlocker quiet(trkPosition);
        trkPosition->setValue(int(ms));
    });
    // sliderMoved fires only while the user drags the handle, so playback updates never trigger a
    // seek.
    connect(trkPosition, &QSlider::sliderMoved, m_player, [this](int ms) { m_player->setPosition(ms); });

    auto *controls = new QHBoxLayout;
    controls->addWidget(btnPlay);
    controls->addWidget(trkPosition, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_video, 1);
    layout->addWidget(m_notSet, 1);
    layout->addLayout(controls);
    resize(884, 562);
}

// Playback is stopped before the dialog's child objects are destroyed.
TfmVideoPlayer::~TfmVideoPlayer() { m_player->stop(); }

void TfmVideoPlayer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Without a source nothing is loaded or played, and the not-set label stays in view.
    if (!m_source.isSet())
        return;
    m_player->setLoops(QMediaPlayer::Infinite);
    m_player->setSource(video(m_source, VIDEO_ID));
    m_player->play();
}
