#pragma once

#include "DbError.h"
#include "DialogRunner.h"
#include "MemberWindowHooks.h"

#include <QWidget>
#include <functional>

class DataGrid;
class Dataset;
class QBoxLayout;
class QComboBox;
class QDateEdit;
class TdmDBCommon;

// The shape the centre's list windows share: a period from the first of the month to
// today, a centre filter on one field, a toolbar of commands, and live refresh on one
// server event where the window's own writes (IsMyAction) cause no second re-query.
class CentreListWindow : public QWidget {
    Q_OBJECT
public:
    // Set before this window's own write so that its echo is not a second re-query.
    bool IsMyAction = false;
    // Shows this window's dialogs (tests fill them instead).
    DialogRunner runDialog = execDialog;
    // "인적사항" and "개인기록".
    MemberWindowHooks memberHooks;

    virtual void FormShow();

public slots:
    // Reads the list of the period again.
    void btnSearchClick() { requery(); }
    void centerClosed();

signals:
    void listRefreshed();

protected:
    struct Command {
        const char *name;
        QString caption;
        std::function<void()> handler;
    };

    CentreListWindow(TdmDBCommon &dm, const QString &event, const QString &centreField, QWidget *parent);

    virtual void requery() = 0;
    virtual Dataset &listDataset() = 0;
    virtual DataGrid *listGrid() const = 0;

    // The period pickers and the centre box, with the period's caption before them. A
    // window without a period shows only the centre box (addCentreControl).
    void addPeriodControls(QBoxLayout *bar, const QString &periodCaption);
    void addCentreControl(QBoxLayout *bar);
    // The focused row's member (field `memberField`) becomes the current member.
    void trackCurrentMember(const QString &memberField);
    // The focused row's member, or empty after saying that a member must be chosen.
    QString focusedMemberOrAsk(const QString &memberField);
    // "인적사항" and "개인기록" on the focused row's member.
    void showMemberInfo(const QString &memberField);
    void showMemberHistory(const QString &memberField);
    void addCommands(QBoxLayout *bar, const QList<Command> &commands);
    // Runs an own write: the echo is expected, and no longer when the write failed. A
    // database failure's kind goes to `failure` when given (to reload after a stale save).
    bool ownWrite(const std::function<void()> &write, DbError::Kind *failure = nullptr);
    // Shows `fresh` in the grid, keeping its position, and says the list was read.
    void showList(Dataset &&fresh, const QString &keyField);
    void showEvent(QShowEvent *event) override;

    TdmDBCommon &m_dm;
    QDateEdit *dtpStart;
    QDateEdit *dtpEnd;
    QComboBox *cbbCenter;

private:
    void onServerEvent(const QString &name);

    QString m_event;
    QString m_centreField;
    bool m_shown = false;
};
