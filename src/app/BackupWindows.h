#pragma once

#include "DailyBackup.h"

#include <QDialog>
#include <QLabel>

class QTableWidget;

// Runs the daily backup behind a progress window with "취소"; a failure is told in Korean.
// Returns what happened.
DailyBackup::Outcome runBackupWithProgress(DailyBackup &backup, QWidget *parent);

// The status bar's backup panel: the date of the newest verified backup, red when the last
// one is more than a week old or there is none.
class BackupStatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit BackupStatusLabel(QWidget *parent = nullptr);
    void showLastGood(const QDateTime &lastGood, const QDateTime &now = QDateTime::currentDateTime());
    bool isWarning() const { return m_warning; }

private:
    bool m_warning = false;
};

// Backs up once at closing when that day's backup has not been taken yet; watches the
// main window's close.
class BackupAtClose : public QObject {
    Q_OBJECT
public:
    BackupAtClose(DailyBackup &backup, QWidget *window, BackupStatusLabel *status);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DailyBackup &m_backup;
    BackupStatusLabel *m_status;
    bool m_done = false;
};

// The sign-in's part: backs up when the day has no backup yet (before the window is shown,
// so never during work), puts the backup panel into the window's status bar and backs up
// at closing when the day still has none. Nothing on a server.
BackupStatusLabel *startDailyBackup(DailyBackup &backup, class QMainWindow &window);

// "백업에서 복원": the verified backups of the company's data, or of the user accounts, with
// what each holds; the chosen one is restored beside its database and put in its place when
// the program starts again.
class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    RestoreDialog(DailyBackup &backup, QWidget *parent = nullptr);

private:
    void FormShow();
    void btnRestoreClick();
    bool userDatabaseChosen() const;
    kinetrix::backup::BackupTarget chosenTarget() const;
    QString holdsText(const kinetrix::backup::BackupEntry &entry) const;

    DailyBackup &m_backup;
    QList<kinetrix::backup::BackupEntry> m_entries;
    class QComboBox *cboTarget;
    QTableWidget *gridBackups;
};
