#pragma once

#include "Dataset.h"
#include "MemberWindowHooks.h"

#include <QDate>
#include <QWidget>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class TdmDBCommon;

// "회원관리": the members registered in a range of years, filtered by centre, with the
// focused member's basic data, photo, enrolments and attendance; registers, edits and
// deletes members and follows member changes from every workstation.
class TfmMember : public QWidget {
    Q_OBJECT
public:
    TfmMember(TdmDBCommon &dm, MemberWindowHooks hooks, QWidget *parent = nullptr);
    ~TfmMember() override;

    // The first year listed on opening: this year from April on, else the previous one.
    static int defaultStartYear(const QDate &today);

    bool IsMyAction = false;
    QString CurrentCustID;
    Dataset LESSON_CUSTOMER_SEL_BYUSER;
    Dataset LESSON_ATTENDANCE_SELID;

    DataGrid *memberGrid() const { return gridMember; }
    DataGrid *lessonGrid() const { return gridLesson; }
    DataGrid *attendanceGrid() const { return gridAttendance; }
    QString layoutFile() const;

    void FormShow();

public slots:
    void btnSearchClick();
    void cbbCenterCloseUp();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnHistoryClick();
    void btnCenterClick();
    void btnSMSClick();
    void btnPrintClick();
    void btnExcelClick();
    void btnSaveColumnsClick();
    void gridLessonDblClick();

signals:
    // The member list was read from the server again.
    void listRefreshed();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildTopBar();
    QWidget *buildSidePanel();
    void buildContextMenu();
    void openMembers(int startYear, int endYear);
    void refreshMembers();
    void showFocusedMember();
    void clearFocusedMember();
    void showBasicData();
    void showPhoto(const QByteArray &jpeg);
    void loadLessonsAndAttendance(const QString &uid);
    void onServerEvent(const QString &name);
    QString focusedUid() const;
    // The focused UID; says "회원을 선택하세요." and gives an empty one when none is focused.
    QString focusedUidOrAsk() const;
    // Marks the change as our own; returns a guard step that clears the mark if it failed.
    MemberWindowHooks::BeforeWrite expectOwnChange();

    TdmDBCommon &m_dm;
    MemberWindowHooks m_hooks;
    bool m_shown = false;
    bool m_changeStarted = false;
    int m_openedStart = 0;
    int m_openedEnd = 0;

    QSpinBox *edtStartYear;
    QSpinBox *edtEndYear;
    QComboBox *cbbCenter;
    QPushButton *btnSMS;
    QCheckBox *chkFilter;
    QCheckBox *chkGroup;
    DataGrid *gridMember;
    DataGrid *gridLesson;
    DataGrid *gridAttendance;
    QLineEdit *edtRegDate;
    QLineEdit *edtName;
    QLineEdit *edtJob;
    QLineEdit *edtHobby;
    QLineEdit *edtTel;
    QLineEdit *edtEmail;
    QLabel *imgPhoto;
    QMenu *popupMember;
};
