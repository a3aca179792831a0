#pragma once

#include "Dataset.h"
#include "DbError.h"
#include "DialogRunner.h"
#include "KeypadEntry.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TdmDBCommon;

// "출석관리": the reception's check-in. A member types the last four digits of their
// telephone number on the keypad (or the keyboard's digits), confirms, and checks in with
// "출석"; a count-based enrolment uses one session with it.
class TfmAttendMain : public QWidget {
    Q_OBJECT
public:
    explicit TfmAttendMain(TdmDBCommon &dm, QWidget *parent = nullptr);

    // Shows the member choice and the calendar (tests fill them instead).
    DialogRunner runDialog = execDialog;

    // What the window says after "출석": stored, refused for the day, or (after a broken
    // connection) read back as not stored.
    static const QString &checkedInText();
    static const QString &alreadyInText();
    static const QString &notStoredText();

    QString displayText() const { return m_entry.text(); }
    QString memberUid() const { return MemberUID; }

public slots:
    void digitClick(int digit);
    void btnDeleteClick();
    void btnSearchClick();
    void btnAttendClick();
    void btnStatusClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildKeypad();
    QWidget *buildMemberPanel();
    QPushButton *keypadButton(const QString &caption, const QString &name);
    void showMember(const Dataset &matches, int row);
    void showNoMatch();
    void resetWindow();
    void tellWhatIsStored(const QString &attendanceId, const QDate &date, DbError::Kind failure);
    void repaintDisplay();
    void tick();

    TdmDBCommon &m_dm;
    KeypadEntry m_entry;
    QString MemberUID;
    QString m_enrolmentId; // the matching row the member was found by
    QLabel *pnlNumbers;
    QLabel *lblMessage;
    QLabel *lblDateTime;
    QPlainTextEdit *mmoComment;
    QPushButton *btnAttend;
    QPushButton *btnStatus;
    QTimer *m_clock;
    bool m_shown = false;
};
