#pragma once

#include "TelLogCodes.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class TdmDBCommon;

// Adds ("INSERT") or changes ("EDIT") one call-log entry; in EDIT mode it reads the entry
// EntryID by its key and writes back to that ID, wherever the list has moved.
class TfmTelLogEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfmTelLogEdit(TdmDBCommon &dm, QWidget *parent = nullptr);
    ~TfmTelLogEdit() override;

    QString SAVE_MODE; // "INSERT" or "EDIT", set before showing
    int EntryID = -1;  // the entry to edit ("EDIT"), set before showing
    const TelLog::Record &record() const { return m_record; }

    void FormShow();

public slots:
    void btnSaveClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool readEntry();
    void loadRecord();
    void collect();
    void buildForm();

    TdmDBCommon &m_dm;
    TelLog::Record m_record;
    int m_changeNo = 0; // the entry's change counter when the dialog read it
    QDateEdit *dtpInDate;
    QLineEdit *edtInTime;
    QComboBox *cbbKind;
    QPlainTextEdit *mmoInDesc;
    QComboBox *cbbState;
    QLineEdit *edtReceiver;
    QPlainTextEdit *mmoReturnDesc;
    QLineEdit *edtDamdang;
    QLineEdit *edtCaller;
    QComboBox *cbbCenter;
};
