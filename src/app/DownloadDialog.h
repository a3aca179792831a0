#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

// "다운로드": the progress of an installer download, always on top, with cancel. The
// download calls progress() between chunks; that keeps the dialog alive and reports a cancel.
class DownloadDialog : public QDialog {
    Q_OBJECT
public:
    explicit DownloadDialog(const QString &fileName, QWidget *parent = nullptr);

    // False once the user pressed "취소".
    bool progress(qint64 received, qint64 total);
    void finished(bool complete);
    bool cancelled() const { return m_cancelled; }

    static QString durationText(qint64 seconds);

signals:
    void progressed(qint64 received, qint64 total);

private:
    QLabel *addRow(class QGridLayout *grid, int row, const QString &caption, const char *name);

    QElapsedTimer m_clock;
    bool m_cancelled = false;
    QProgressBar *barProgress;
    QLabel *lblBytes;
    QLabel *lblSpeed;
    QLabel *lblRemaining;
    QLabel *lblElapsed;
    QLabel *lblDone;
    QPushButton *btnCancel;
    QPushButton *btnClose;
};
