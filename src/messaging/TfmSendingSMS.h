#pragma once

#include "SmsRecipient.h"
#include "SmsSettings.h"
#include "SmsWindowContext.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class SmsSavedTextsPanel;

// "문자전송": sends a text to the ticked recipients through the SMS web service and opens the
// service's history and balance pages. Nothing is written to the database.
class TfmSendingSMS : public QDialog {
    Q_OBJECT
public:
    TfmSendingSMS(const QList<SmsRecipient> &recipients, SmsWindowContext context, QWidget *parent = nullptr);

    const QList<SmsRecipient> &recipients() const { return m_recipients; }

    void btnSendClick();
    void btnHistoryClick();
    void btnChargeClick();
    void btnSMSMemberClick();
    void btnMakeGroupClick();
    void btnOpenGroupClick();

private:
    void buildRecipientGrid();
    QWidget *buildMessagePanel();
    QPushButton *button(const char *name, const QString &caption);
    void fillGrid();
    void setAllTicks(bool ticked);
    void gridItemChanged(QTableWidgetItem *item);
    void gridDoubleClicked(int row);
    void memMessageChange();
    void showPreview();
    void loadSettings();
    void openServicePage(bool history);

    SmsWindowContext m_context;
    QList<SmsRecipient> m_recipients;
    // The account (certification key, login id, password, sender number): read on creation
    // and again after the settings dialog saved.
    kinetrix::messaging::SmsSettings m_settings;
    QTableWidget *gridRecipients;
    QLineEdit *edtSenderNo;
    QPlainTextEdit *memMessage;
    QLabel *lblCount;
    QLabel *lblPreview; // one filled message while the text holds placeholders
    QLabel *lblService; // says what is missing while the service is not set up
    SmsSavedTextsPanel *pnlSavedTexts;
};

// Opens the window for the recipients and shows it modally (the member list's SMS button).
void showSendingSMS(QWidget *parent, const QList<SmsRecipient> &recipients, SmsWindowContext context);
