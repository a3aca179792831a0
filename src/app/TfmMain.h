#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

class ChildTabStrip;
class Database;
class QLabel;
class QStackedWidget;
class TAppManager;
class TdmDBCommon;
class WindowRegistry;

namespace kinetrix::schedule {
class ReminderWatch;
} // namespace kinetrix::schedule

// "자세평가/회원관리": the frame of tabbed child windows with the menu of every working
// window and the status bar with the version and the logged-in user.
class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    // How a menu command opens its window.
    enum class Opens { Child, Modal, Window, Command };
    struct MenuCommand {
        QString menu;
        QString caption;
        QString action;    // objectName of the QAction
        QString className; // the window class opened; empty for commands of the frame itself
        Opens opens;
    };
    // The menu in its order; an empty caption is a separator.
    static const QList<MenuCommand> &menuCommands();

    // The registry is kept by the start-up code and outlives the window.
    explicit TfmMain(const WindowRegistry &registry, QWidget *parent = nullptr);
    ~TfmMain() override;

    // Finds the open child window of the class and brings its tab to the front, or creates
    // one. False when the class is not registered.
    bool ActivateOrCreateChild(const QString &className);

    // The company database on which closing signs the user out; set once the data module is up.
    void setSignOutDatabase(Database *db) { m_signOutDb = db; }
    // Shows the company's due reminders from now on, whichever windows are open.
    void watchReminders(TdmDBCommon &dm);
    kinetrix::schedule::ReminderWatch *reminders() const { return m_reminders.get(); }
    // A notice in the status bar's first panel (never a box that interrupts the reception);
    // a click on it runs `onClick`.
    void setStatusNotice(const QString &text, std::function<void()> onClick);
    // What "업데이트 확인" runs.
    void setUpdateCheck(std::function<void()> check) { m_updateCheck = std::move(check); }

    // The child windows, one page per tab; a child is never a window of its own.
    QStackedWidget *childArea() const { return pnlChildren; }
    ChildTabStrip *childTabs() const { return tabChildren; }
    static QString mainCaption() { return QStringLiteral("자세평가/회원관리"); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormCloseQuery();
    void buildMenu();
    void buildStatusBar();
    void runCommand(const MenuCommand &command);
    void runCommandUnguarded(const MenuCommand &command);
    void openModal(const QString &className);
    void openWindow(const QString &className);
    void actCloseAllExecute();
    void childrenChanged();
    void updateCaption();
    QString caption() const;

    const WindowRegistry &m_registry;
    std::unique_ptr<TAppManager> appmgr;
    QString gsDefaultFolder;
    Database *m_signOutDb = nullptr;
    std::function<void()> m_updateCheck;
    std::function<void()> m_noticeClick;
    std::unique_ptr<kinetrix::schedule::ReminderWatch> m_reminders;
    QStackedWidget *pnlChildren = nullptr;
    ChildTabStrip *tabChildren;
    QList<QLabel *> m_panels;
};
