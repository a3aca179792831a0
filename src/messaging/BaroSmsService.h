#pragma once

#include "SoapClient.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace kinetrix::messaging {

// One text message of a SendMessages request.
struct XMSMessage {
    QString SenderNum;
    QString ReceiverName;
    QString ReceiverNum;
    QString Message;
    QString RefKey;
};

// The outside SMS web service "BaroService_SMS" (port "BaroService_SMSSoap"). Each request
// reads the service description again and binds anew. Throws SoapError.
class BaroSmsService {
public:
    // `address`: the service's base address; the description is at address + "/SMS.asmx?WSDL".
    explicit BaroSmsService(const QUrl &address, int timeoutMs = 30000, SoapClient::Wait wait = {});

    QString SendMessages(const QString &certKey, const QString &corpNum, const QString &senderId, int sendCount,
                         bool cutToSms, const QList<XMSMessage> &messages, const QString &sendDT) const;
    QString GetErrString(const QString &certKey, int errCode) const;
    QString GetSMSHistoryURL(const QString &certKey, const QString &corpNum, const QString &id, const QString &pwd) const;
    QString GetCashChargeURL(const QString &certKey, const QString &corpNum, const QString &id, const QString &pwd) const;

    static QUrl descriptionUrl(const QUrl &address);

private:
    QString call(const QString &operation, const SoapClient::WriteParameters &parameters) const;
    QString pageUrl(const QString &operation, const QString &certKey, const QString &corpNum, const QString &id,
                    const QString &pwd) const;

    QUrl m_address;
    SoapClient m_client;
};

} // namespace kinetrix::messaging
