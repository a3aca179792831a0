/*
 * Shows an installer download's progress and lets the user cancel it. The download calls
 * progress() between chunks: it recomputes the percentage, KB counts, average speed, remaining and
 * elapsed times from the timer started in the constructor, then pumps events so the dialog
 * repaints and a click on "취소" is seen, and returns false once cancelled. finished() disables
 * cancel and enables "닫기", which accepts the dialog.
 */
#include "DownloadDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

DownloadDialog::DownloadDialog(const QString &fileName, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmDownload"));
    setWindowTitle(QStringLiteral("다운로드"));
    // Kept above other windows, and the title bar's context-help button is removed.
    setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint) & ~Qt::WindowContextHelpButtonHint);
    auto *grid = new QGridLayout;
    addRow(grid, 0, QStringLiteral("파일 :"), "lblFile")->setText(fileName + QStringLiteral(" --> ") + QStringLiteral("다운로드"));
    barProgress = new QProgressBar(this);
    barProgress->setObjectName(QStringLiteral("barProgress"));
    grid->addWidget(new QLabel(QStringLiteral("진행 :"), this), 1, 0);
    grid->addWidget(barProgress, 1, 1);
    lblBytes = addRow(grid, 2, QString(), "lblBytes");
    lblSpeed = addRow(grid, 3, QStringLiteral("전송속도 :"), "lblSpeed");
    lblRemaining = addRow(grid, 4, QStringLiteral("남은시간 :"), "lblRemaining");
    lblElapsed = addRow(grid, 5, QStringLiteral("경과시간 :"), "lblElapsed");
    lblDone = new QLabel(QStringLiteral("완료"), this);
    lblDone->setObjectName(QStringLiteral("lblDone"));
    lblDone->hide();

    btnCancel = new QPushButton(QStringLiteral("취소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblDone);
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Cancelling only sets the flag; the download stops when it next calls progress() and gets
    // false.
    connect(btnCancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // The timer starts at construction, so speed and elapsed time include any wait before the
    // first chunk.
    m_clock.start();
}

QLabel *DownloadDialog::addRow(QGridLayout *grid, int row, const QString &caption, const char *name)
{
    auto *value = new QLabel(this);
    value->setObjectName(QString::fromLatin1(name));
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

QString DownloadDialog::durationText(qint64 seconds)
{
    if (seconds < 60)
        return QString::number(seconds) + QStringLiteral("초");
    // Under a minute only seconds are shown, as "59초"; 125 seconds becomes "2분 5초".
    return QString::number(seconds / 60) + QStringLiteral("분 ") + QString::number(seconds % 60) + QStringLiteral("초");
}

bool DownloadDialog::progress(qint64 received, qint64 total)
{
    // Clamped to 1 ms so a call right after start cannot divide by zero.
    const qint64 ms = std::max<qint64>(m_clock.elapsed(), 1);
    const double perSecond = double(received) * 1000.0 / double(ms);
    // With an unknown total the maximum is 0, which QProgressBar shows as a busy indicator instead
    // of a percentage.
    barProgress->setMaximum(total > 0 ? 100 : 0);
    // 512,000 of 2,048,000 bytes gives 25.
    barProgress->setValue(total > 0 ? int(received * 100 / total) : 0);
    lblBytes->setText(QString::number(received / 1024) + QStringLiteral(" KB / ") + QString::number(total / 1024) +
                      QStringLiteral(" KB"));
    lblSpeed->setText(QString::number(perSecond / 1024.0, 'f', 1) + QStringLiteral(" KB/") + QStringLiteral("초"));
    const bool known = total > 0 && perSecond > 0;
    // Estimated at the average speed so far: 1,536,000 bytes left at 102,400 bytes per second
    // gives 15, shown as "15초"; blank while the total or the speed is unknown.
    lblRemaining->setText(known ? durationText(qint64(double(total - received) / perSecond)) : QString());
    lblElapsed->setText(durationText(ms / 1000));
    emit progressed(received, total);
    // The download blocks the UI thread; this keeps the dialog drawn and the cancel button live.
    QApplication::processEvents();
    return !m_cancelled;
}

void DownloadDialog::finished(bool complete)
{
    // "완료" shows only when the download ended complete.
    lblDone->setVisible(complete);
    btnCancel->setEnabled(false);
    btnClose->setEnabled(true);
}
