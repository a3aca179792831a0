/*
 * Builds the main window: a menu from a static command table, a stack of child pages under a tab
 * strip, and a status bar of four panels. Each menu action runs its command under runGuarded. A
 * command opens a child page (one per class, matched case-insensitively), a modal dialog, a
 * separate window, or runs a command of the frame itself. Each showing applies the user kind to
 * the admin commands and writes the version and the user into the status bar. Each close signs the
 * user out in the database under a short deadline. The first status panel carries a clickable
 * notice through the window's own event filter.
 */
#include "TfmMain.h"

#include "ChildTabStrip.h"
#include "Database.h"
#include "DbError.h"
#include "GlobalVar.h"
#include "Prompt.h"
#include "ReminderWatch.h"
#include "TAppManager.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Dynamic property on each child page that holds the class name the page was created for;
// ActivateOrCreateChild matches on it.
const char *kClassProperty = "windowClass";

// Commands an ordinary user may not run.
const QStringList &adminActions()
{
    // Each name must be an action in menuCommands, because FormShow dereferences findChild's
    // result for every one.
    static const QStringList list{QStringLiteral("actLectureManager"), QStringLiteral("actCashInOut"),
                                  QStringLiteral("ActionProductSale"), QStringLiteral("ActToday"),
                                  QStringLiteral("actUserManager")};
    return list;
}
} // namespace

const QList<TfmMain::MenuCommand> &TfmMain::menuCommands()
{
    using O = Opens;
    static const QString members = QStringLiteral("회원관리");
    static const QString capture = QStringLiteral("캡쳐/분석");
    static const QString evaluation = QStringLiteral("측정평가");
    static const QString schedule = QStringLiteral("일정관리");
    static const QString attendance = QStringLiteral("출석체크");
    // Built once. The menu actions' lambdas hold references into this list, and these stay valid
    // because the list is static. The entry with empty strings becomes a separator.
    static const QList<MenuCommand> list{
        {members, QStringLiteral("회원관리"), QStringLiteral("actMemberManager"), QStringLiteral("TfmMember"), O::Child},
        {members, QStringLiteral("강의/수강"), QStringLiteral("actLectureManager"), QStringLiteral("TfmLecture"), O::Child},
        {members, QStringLiteral("출결관리"), QStringLiteral("actAttendanceManager"), QStringLiteral("TfmAttendance"), O::Child},
        {members, QStringLiteral("출석표(월별)"), QStringLiteral("actAttendanceMonthly"), QStringLiteral("TfmAttendanceMonthly"), O::Child},
        {members, QStringLiteral("현금출납장"), QStringLiteral("actCashInOut"), QStringLiteral("TfmCashInOut"), O::Child},
        {members, QStringLiteral("락커관리"), QStringLiteral("actLockerManager"), QStringLiteral("TfmLockerManager"), O::Modal},
        {members, QStringLiteral("상품판매"), QStringLiteral("ActionProductSale"), QStringLiteral("TfmProductSale"), O::Child},
        {members, QStringLiteral("일별집계"), QStringLiteral("ActToday"), QStringLiteral("TfmToday"), O::Child},
        {members, QStringLiteral("회원관리 알림"), QStringLiteral("actMemberReminders"), QStringLiteral("MemberRemindersWindow"), O::Child},
        {capture, QStringLiteral("사진캡쳐"), QStringLiteral("actCapture"), QStringLiteral("TfmCapture"), O::Child},
        {capture, QStringLiteral("자세분석(멀티)"), QStringLiteral("actCompareList"), QStringLiteral("TfmCompareList2"), O::Child},
        {capture, QStringLiteral("자세분석(개별)"), QStringLiteral("actAnalyse"), QStringLiteral("TfmAnalyse"), O::Child},
        {capture, QStringLiteral("사전/사후 비교"), QStringLiteral("actCompareWindow2"), QStringLiteral("TfmCompareWindow2"), O::Child},
        {capture, QStringLiteral("비교분석(레이어)"), QStringLiteral("actCompareLayer"), QStringLiteral("TfmCompareLayer"), O::Child},
        {capture, QStringLiteral("비교분석(윈도우)"), QStringLiteral("actCompareWindow"), QStringLiteral("TfmCompareWindow"), O::Child},
        {evaluation, QStringLiteral("정적평가"), QStringLiteral("actStaticCheck"), QStringLiteral("TfmStaticCheck"), O::Child},
        {evaluation, QStringLiteral("정적평가항목"), QStringLiteral("actStaticCheckItems"), QStringLiteral("TfmStaticCheckItems"), O::Child},
        {schedule, QStringLiteral("전화/방문기록"), QStringLiteral("ActTelLog"), QStringLiteral("TfmTelLog"), O::Child},
        {schedule, QStringLiteral("일정관리"), QStringLiteral("actScheduleManager"), QStringLiteral("TDBDemoMainForm"), O::Child},
        {schedule, QStringLiteral("사용자정보"), QStringLiteral("actUserInformation"), QStringLiteral("TfmUserInfo"), O::Modal},
        {schedule, QStringLiteral("사용자관리"), QStringLiteral("actUserManager"), QStringLiteral("TfmUserAssign"), O::Child},
        {attendance, QStringLiteral("출석체크인"), QStringLiteral("actAttendCheckIn"), QStringLiteral("TfmAttendMain"), O::Window},
        {attendance, QStringLiteral("업데이트 확인"), QStringLiteral("actCheckUpdate"), {}, O::Command},
        {attendance, {}, {}, {}, O::Command},
        {attendance, QStringLiteral("모든창 닫기"), QStringLiteral("actCloseAll"), {}, O::Command},
        {attendance, QStringLiteral("설정"), QStringLiteral("actSettings"), QStringLiteral("TfmSettings"), O::Modal},
    };
    return list;
}

// What the window manager adds around the window: title bar, borders, and a task bar.
constexpr QSize kFrameRoom(16, 80);

TfmMain::TfmMain(const WindowRegistry &registry, QWidget *parent) : QMainWindow(parent), m_registry(registry)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(mainCaption());
    resize(1280, 800);
    // On a smaller screen (the reception's 1366×768 laptop) that size would hang the status bar
    // below the screen's edge: take the whole screen instead.
    if (const QScreen *shownOn = screen()) {
        const QSize room = shownOn->availableGeometry().size();
        // For example, a 1366×768 screen has at most 768 free pixels in height, which is under 800
        // + 80 = 880, so the window is maximized.
        if (room.width() < 1280 + kFrameRoom.width() || room.height() < 800 + kFrameRoom.height())
            setWindowState(windowState() | Qt::WindowMaximized);
    }

    // Children are pages of a stack under the tabs, not sub-windows: nothing can restore,
    // move or float them, and the menu bar keeps no window buttons.
    pnlChildren = new QStackedWidget(this);
    pnlChildren->setObjectName(QStringLiteral("pnlChildren"));
    tabChildren = new ChildTabStrip(pnlChildren, this);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabChildren);
    layout->addWidget(pnlChildren, 1);
    setCentralWidget(central);
    // Switching the page retitles the window.
    connect(pnlChildren, &QStackedWidget::currentChanged, this, &TfmMain::updateCaption);

    buildMenu();
    buildStatusBar();
    FormCreate();
}

TfmMain::~TfmMain() = default;

void TfmMain::watchReminders(TdmDBCommon &dm)
{
    // Calling this again replaces the earlier watcher, which the unique_ptr destroys.
    m_reminders = std::make_unique<kinetrix::schedule::ReminderWatch>(dm.connection(), gsCompID, this);
    connect(&dm, &TdmDBCommon::serverEvent, m_reminders.get(), &kinetrix::schedule::ReminderWatch::serverEvent);
    m_reminders->start();
}

void TfmMain::FormCreate()
{
    // Held for the window's lifetime, so the app-wide key navigation, with both Enter and Up/Down
    // moving, lasts as long as the main window.
    appmgr = std::make_unique<TAppManager>(true, true);
    // Takes gsAppFolder as it stands when the window is built.
    gsDefaultFolder = gsAppFolder;
}

void TfmMain::buildMenu()
{
    QMenu *menu = nullptr;
    for (const MenuCommand &command : menuCommands()) {
        // A new menu starts whenever the title differs from the previous command's, so the
        // commands of one menu must sit together in the table.
        if (!menu || menu->title() != command.menu) {
            menu = menuBar()->addMenu(command.menu);
            menu->setObjectName(command.menu);
        }
        // An empty caption gives a separator and no action.
        if (command.caption.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(command.caption);
        // The object name is what FormShow and runCommandUnguarded find the action by.
        action->setObjectName(command.action);
        connect(action, &QAction::triggered, this, [this, &command] { runCommand(command); });
    }
}

void TfmMain::buildStatusBar()
{
    // Panel 0 is the notice, 1 the version, 2 the user name and role, 3 the login ID, as FormShow
    // fills them. The object names run from stbPanel0 to stbPanel3, taken from the list's size
    // before each append.
    for (int width : {500, 150, 150, 150}) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("stbPanel%1").arg(m_panels.size()));
        panel->setFixedWidth(width);
        statusBar()->addWidget(panel);
        m_panels << panel;
    }
    // Only the notice panel is watched, for clicks in eventFilter.
    m_panels[0]->installEventFilter(this);
}

void TfmMain::setStatusNotice(const QString &text, std::function<void()> onClick)
{
    m_panels[0]->setText(text);
    // The hand cursor shows only when there is something to run. An empty onClick also makes
    // eventFilter pass clicks on.
    m_panels[0]->setCursor(onClick ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_noticeClick = std::move(onClick);
}

bool TfmMain::eventFilter(QObject *watched, QEvent *event)
{
    // value(0) gives null rather than failing when no panel exists.
    if (watched == m_panels.value(0) && event->type() == QEvent::MouseButtonRelease && m_noticeClick) {
        // Copied so the running handler stays alive even if it replaces m_noticeClick.
        const auto click = m_noticeClick; // may replace the notice while it runs
        runGuarded(click);
        // The release is consumed once a handler has run.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TfmMain::FormShow()
{
    // The static-check items command is shown only for giUserKind 2. The admin commands are
    // enabled for any non-zero kind, and kind 0 reads as 사용자 in the status bar.
    findChild<QAction *>(QStringLiteral("actStaticCheckItems"))->setVisible(giUserKind == 2);
    for (const QString &name : adminActions())
        findChild<QAction *>(name)->setEnabled(giUserKind != 0);
    const QString role = giUserKind != 0 ? QStringLiteral("관리자") : QStringLiteral("사용자");
    m_panels[1]->setText(QStringLiteral("버전: ") + gsVersion);
    m_panels[2]->setText(QStringLiteral("사용자명: ") + gsUserName + u'(' + role + u')');
    m_panels[3]->setText(QStringLiteral("로그인ID: ") + gsLoginID);
}

void TfmMain::runCommand(const MenuCommand &command)
{
    // Windows read their data as they open: a server fault stops the opening, not the program.
    runGuarded([&] { runCommandUnguarded(command); });
}

void TfmMain::runCommandUnguarded(const MenuCommand &command)
{
    switch (command.opens) {
    case Opens::Child:
        ActivateOrCreateChild(command.className);
        break;
    case Opens::Modal:
        openModal(command.className);
        break;
    case Opens::Window:
        openWindow(command.className);
        break;
    case Opens::Command:
        // Frame commands are told apart by their action name. The update check does nothing until
        // setUpdateCheck has been called.
        if (command.action == u"actCloseAll")
            actCloseAllExecute();
        else if (command.action == u"actCheckUpdate" && m_updateCheck)
            m_updateCheck();
        break;
    }
}

bool TfmMain::ActivateOrCreateChild(const QString &className)
{
    for (int i = 0; i < pnlChildren->count(); ++i) {
        QWidget *window = pnlChildren->widget(i);
        // Case-insensitive, so "tfmmember" finds a page made for "TfmMember". Only the first match
        // is brought to the front.
        if (window->property(kClassProperty).toString().compare(className, Qt::CaseInsensitive) == 0) {
            pnlChildren->setCurrentWidget(window);
            return true;
        }
    }
    QWidget *child = m_registry.create(className, this);
    // An unregistered class returns false and adds no page.
    if (!child)
        return false;
    // Closing the page deletes it, and the stack drops it.
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setProperty(kClassProperty, className);
    pnlChildren->addWidget(child); // a window class becomes a plain child here
    // Queued, so the tab strip is synced from the event loop once the deletion has run to its end,
    // not from inside the destructor.
    connect(child, &QObject::destroyed, this, &TfmMain::childrenChanged, Qt::QueuedConnection);
    // A child that changes its title updates its tab and the window caption.
    connect(child, &QWidget::windowTitleChanged, this, &TfmMain::childrenChanged);
    pnlChildren->setCurrentWidget(child);
    childrenChanged();
    return true;
}

void TfmMain::childrenChanged()
{
    tabChildren->sync();
    updateCaption();
}

QString TfmMain::caption() const
{
    const QWidget *active = pnlChildren->currentWidget();
    // For example, an active page titled "회원관리" gives "자세평가/회원관리 - 회원관리". An empty stack gives the
    // main caption alone.
    return active ? mainCaption() + QStringLiteral(" - ") + active->windowTitle() : mainCaption();
}

void TfmMain::updateCaption() { setWindowTitle(caption()); }

void TfmMain::openModal(const QString &className)
{
    // The unique_ptr owns the window, so delete-on-close is switched off to keep a single owner.
    // The window is deleted on return, after exec has ended.
    std::unique_ptr<QWidget> window(m_registry.create(className, this));
    if (!window)
        return;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Only a QDialog is run, and exec blocks until it is closed.
    if (auto *dialog = qobject_cast<QDialog *>(window.get()))
        dialog->exec();
}

void TfmMain::openWindow(const QString &className)
{
    QWidget *window = m_registry.create(className, this);
    if (!window)
        return;
    // A window of its own, not a tab; it must not keep the program alive after the main window.
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->show();
}

void TfmMain::actCloseAllExecute()
{
    QList<QWidget *> windows;
    // The pages are collected before any is closed, so the walk does not depend on the stack
    // changing under it. A page that refuses to close stays.
    for (int i = 0; i < pnlChildren->count(); ++i)
        windows << pnlChildren->widget(i);
    for (QWidget *window : windows)
        window->close();
}

// Signs out. Never stops the close: a program that cannot be closed because the server is
// gone is worse than a stale row in the signed-in list, and no reconnect is tried for it.
void TfmMain::FormCloseQuery()
{
    // With no database set, or with a connection already lost, the window closes without signing
    // out.
    if (!m_signOutDb || m_signOutDb->isConnectionLost())
        return;
    // A server that does not answer gets a short while only: the window closes either way.
    constexpr std::chrono::milliseconds kSignOutDeadline{1500};
    // The usual deadline is saved so it can be put back whether the call succeeds or throws a
    // DbError.
    const std::chrono::milliseconds usual = m_signOutDb->statementDeadline();
    m_signOutDb->setStatementDeadline(kSignOutDeadline);
    try {
        m_signOutDb->execProc(QStringLiteral("LOGIN_USERS_DEL"), {gsUserID});
    } catch (const DbError &e) {
        // The error is logged, with the detail preferred over the message, and the close goes on.
        qWarning("sign-out failed: %s", qUtf8Printable(e.detail().isEmpty() ? e.message() : e.detail()));
    }
    m_signOutDb->setStatementDeadline(usual);
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    // The sign-out runs before the base handler, and the event is never ignored here, so the close
    // always goes ahead.
    FormCloseQuery();
    QMainWindow::closeEvent(event);
}
