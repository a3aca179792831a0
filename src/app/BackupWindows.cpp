/*
 * Provides the user-facing side of the daily backup. Backup runs behind a cancellable progress
 * window, a status-bar label shows the last good backup, and an event filter runs a due backup
 * once when the main window closes. startDailyBackup wires these together at startup.
 * RestoreDialog lists the verified backups of the chosen database and asks the engine to prepare a
 * restore from the selected one.
 */
#include "BackupWindows.h"

#include "Prompt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace kinetrix::backup;

namespace {
// Sizes are formatted with Korean locale wording and one decimal, in traditional (1024-based)
// units.
QString sizeText(qint64 bytes) { return QLocale(QLocale::Korean).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat); }

QString lastPaymentText(const Contents &c)
{
    return c.lastPayment.isValid() ? c.lastPayment.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("없음");
}

// Runs `work` with a progress window; the engine's ticks keep the window answering.
template <typename Work>
auto withProgress(const QString &caption, QWidget *parent, Work work)
{
    QProgressDialog progress(caption, QStringLiteral("취소"), 0, 100, parent);
    progress.setObjectName(QStringLiteral("dlgBackupProgress"));
    progress.setWindowTitle(caption);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The engine calls this callback for each tick. An empty step keeps the current label. Once
    // the user has cancelled, the label switches to a waiting message, because the running step
    // must finish first.
    const BackupEngine::Progress report = [&progress](const QString &step, int percent) {
        if (!step.isEmpty())
            progress.setLabelText(progress.wasCanceled() ? QStringLiteral("취소하는 중입니다. 진행 중인 단계가 끝나기를 기다립니다.")
                                                         : step);
        // A negative percent switches the bar to busy mode (range 0..0), but only before any real
        // progress and only once. After a tick of 40, a later -1 leaves the bar at 40.
        if (percent >= 0)
            progress.setValue(percent);
        else if (progress.maximum() != 0 && progress.value() <= 0)
            progress.setRange(0, 0);
        // Pumping events keeps the window painting and lets a Cancel click register. Returning
        // false asks the engine to stop.
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    return work(report);
}
} // namespace

DailyBackup::Outcome runBackupWithProgress(DailyBackup &backup, QWidget *parent)
{
    const DailyBackup::Outcome outcome =
        withProgress(QStringLiteral("백업"), parent, [&](const BackupEngine::Progress &p) { return backup.run(p); });
    // A cancel gives a warning and a failure gives an error with the engine's message. Either way
    // the outcome is returned for the caller to act on.
    if (outcome.cancelled)
        Prompt::instance().message(QStringLiteral("백업을 취소했습니다."), Prompt::Icon::Warning);
    else if (!outcome.ok)
        Prompt::instance().message(QStringLiteral("백업하지 못했습니다.\n%1").arg(outcome.message), Prompt::Icon::Error);
    return outcome;
}

BackupStatusLabel::BackupStatusLabel(QWidget *parent) : QLabel(parent) { setObjectName(QStringLiteral("stbBackup")); }

void BackupStatusLabel::showLastGood(const QDateTime &lastGood, const QDateTime &now)
{
    m_warning = DailyBackup::isOverdue(lastGood, now);
    setText(DailyBackup::statusText(lastGood));
    // An overdue backup turns the label white on red and adds a tooltip naming the day limit.
    // Otherwise both are cleared.
    setStyleSheet(m_warning ? QStringLiteral("color: white; background: #c00000; padding: 0 4px;") : QString());
    setToolTip(m_warning ? QStringLiteral("%1일 넘게 백업하지 못했습니다.").arg(DailyBackup::kOverdueDays) : QString());
}

BackupAtClose::BackupAtClose(DailyBackup &backup, QWidget *window, BackupStatusLabel *status)
    : QObject(window), m_backup(backup), m_status(status)
{
    window->installEventFilter(this);
}

bool BackupAtClose::eventFilter(QObject *watched, QEvent *event)
{
    // m_done makes the close-time backup run at most once per window, even if a close is refused
    // and tried again. The backup runs only when it applies and is due.
    if (event->type() == QEvent::Close && !m_done && m_backup.applies()) {
        m_done = true;
        if (m_backup.isDue(QDateTime::currentDateTime())) {
            runBackupWithProgress(m_backup, qobject_cast<QWidget *>(watched));
            if (m_status)
                m_status->showLastGood(m_backup.lastGood());
        }
    }
    // The close event is passed on, so the window still closes after the backup.
    return QObject::eventFilter(watched, event);
}

BackupStatusLabel *startDailyBackup(DailyBackup &backup, QMainWindow &window)
{
    // Returns null when the backup does not apply (for example on a server), and then nothing is
    // added to the window.
    if (!backup.applies())
        return nullptr;
    if (backup.isDue(QDateTime::currentDateTime()))
        runBackupWithProgress(backup, nullptr);
    auto *status = new BackupStatusLabel(&window);
    window.statusBar()->addPermanentWidget(status);
    status->showLastGood(backup.lastGood());
    // The filter is parented to the window and is deleted with it. Its status pointer is the label
    // just added.
    new BackupAtClose(backup, &window, status);
    return status;
}

RestoreDialog::RestoreDialog(DailyBackup &backup, QWidget *parent) : QDialog(parent), m_backup(backup)
{
    setObjectName(QStringLiteral("fmRestore"));
    setWindowTitle(QStringLiteral("백업에서 복원"));
    cboTarget = new QComboBox(this);
    cboTarget->setObjectName(QStringLiteral("cboTarget"));
    cboTarget->addItems({QStringLiteral("센터 자료 (회원, 결제, 사진)"), QStringLiteral("사용자 계정 (로그인, 회사 목록)")});
    auto *targetRow = new QHBoxLayout;
    targetRow->addWidget(new QLabel(QStringLiteral("복원할 자료:"), this));
    targetRow->addWidget(cboTarget);
    targetRow->addStretch();
    gridBackups = new QTableWidget(0, 5, this);
    gridBackups->setObjectName(QStringLiteral("gridBackups"));
    gridBackups->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridBackups->setSelectionMode(QAbstractItemView::SingleSelection);
    gridBackups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridBackups->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    gridBackups->verticalHeader()->hide();
    auto *btnRestore = new QPushButton(QStringLiteral("복원"), this);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    auto *btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnRestore);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(targetRow);
    layout->addWidget(gridBackups);
    layout->addLayout(buttons);
    resize(640, 400);
    connect(cboTarget, &QComboBox::currentIndexChanged, this, &RestoreDialog::FormShow);
    connect(btnRestore, &QPushButton::clicked, this, &RestoreDialog::btnRestoreClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The first fill happens here, and every later change of the target combo refills the list.
    FormShow();
}

// Index 1 is the user-account database and index 0 the centre data. The combo's item order must
// match.
bool RestoreDialog::userDatabaseChosen() const { return cboTarget->currentIndex() == 1; }

BackupTarget RestoreDialog::chosenTarget() const
{
    return userDatabaseChosen() ? m_backup.userTarget() : m_backup.companyTarget();
}

QString RestoreDialog::holdsText(const BackupEntry &entry) const
{
    return userDatabaseChosen() ? QStringLiteral("계정 %1개").arg(entry.contents.accounts)
                                : QStringLiteral("회원 %1명, 마지막 결제 %2").arg(entry.contents.members).arg(lastPaymentText(entry.contents));
}

void RestoreDialog::FormShow()
{
    gridBackups->setHorizontalHeaderLabels({QStringLiteral("백업 날짜"), QStringLiteral("종류"), QStringLiteral("데이터 크기"),
                                            userDatabaseChosen() ? QStringLiteral("계정 수") : QStringLiteral("회원 수"),
                                            QStringLiteral("마지막 결제")});
    gridBackups->setColumnHidden(4, userDatabaseChosen()); // accounts have no payments
    m_entries.clear();
    try {
        // Only verified entries are listed. Prepending reverses the manifest order. If the
        // manifest cannot be read, the error is shown and the grid is left empty.
        for (const BackupEntry &e : m_backup.engine().manifest(chosenTarget()).entries)
            if (e.verified)
                m_entries.prepend(e); // newest first
    } catch (const BackupError &e) {
        Prompt::instance().message(e.message(), Prompt::Icon::Error);
    }
    gridBackups->setRowCount(int(m_entries.size()));
    for (int row = 0; row < m_entries.size(); ++row) {
        const BackupEntry &e = m_entries[row];
        const QStringList cells{e.created.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                e.level == 0 ? QStringLiteral("전체") : QStringLiteral("변경분"), sizeText(e.databaseSize),
                                QString::number(userDatabaseChosen() ? e.contents.accounts : e.contents.members),
                                lastPaymentText(e.contents)};
        for (int column = 0; column < cells.size(); ++column)
            gridBackups->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Selecting the first row lets Restore work at once with the newest backup.
    if (!m_entries.isEmpty())
        gridBackups->selectRow(0);
}

void RestoreDialog::btnRestoreClick()
{
    const int row = gridBackups->currentRow();
    // The current row is checked against m_entries because the grid can have no selection, for
    // example after a failed manifest read.
    if (row < 0 || row >= m_entries.size()) {
        Prompt::instance().message(QStringLiteral("복원할 백업을 선택하세요."), Prompt::Icon::Warning);
        return;
    }
    const BackupEntry entry = m_entries[row];
    const QString question =
        QStringLiteral("%1 백업으로 %2 복원합니다.\n크기 %3, %4\n\n"
                       "지금의 데이터는 복원한 데이터가 열릴 때까지 따로 보관됩니다. 복원할까요?")
            .arg(entry.created.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                 userDatabaseChosen() ? QStringLiteral("사용자 계정을") : QStringLiteral("센터 자료를"), sizeText(entry.databaseSize),
                 holdsText(entry));
    if (!Prompt::instance().askOkCancel(question, QStringLiteral("백업에서 복원")))
        return;
    QString failure;
    // The restore uses a fresh engine copy with this window's progress callback. A BackupError is
    // captured as text instead of leaving the progress window.
    withProgress(QStringLiteral("복원"), this, [&](const BackupEngine::Progress &p) {
        BackupEngine engine = m_backup.engine();
        engine.setProgress(p);
        try {
            engine.prepareRestore(chosenTarget(), entry.file);
        } catch (const BackupError &e) {
            failure = e.message();
        }
        // The lambda returns 0 only because withProgress passes the work's result through. The
        // value is ignored.
        return 0;
    });
    if (!failure.isEmpty()) {
        Prompt::instance().message(QStringLiteral("복원하지 못했습니다. 지금의 데이터는 바뀌지 않았습니다.\n%1").arg(failure),
                                   Prompt::Icon::Error);
        return;
    }
    Prompt::instance().message(QStringLiteral("복원할 데이터를 준비했습니다. 프로그램을 닫습니다.\n"
                                              "프로그램을 다시 시작하면 복원한 데이터로 바뀝니다."));
    // On success the dialog is accepted. The prepared data takes effect only after the program
    // restarts, as the message tells the user.
    accept();
}
