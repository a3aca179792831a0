/*
 * Builds SOAP requests for the SMS web service. Each public method names an operation and hands
 * call() a lambda that writes its parameters as namespaced elements, in the order the lambda
 * writes them. call() binds the client to the description at descriptionUrl() and sends the
 * request. pageUrl() serves both operations that take the same key, corporate number, ID and
 * password. The client, with its timeout and wait hook, lives as long as the service object, but
 * the binding is made anew for every request.
 */
#include "BaroSmsService.h"

#include <QXmlStreamWriter>

namespace kinetrix::messaging {

namespace {
// Every parameter goes through here, so each element carries the namespace the client hands to the
// writer lambda.
void element(QXmlStreamWriter &xml, const QString &ns, const QString &name, const QString &value)
{
    xml.writeTextElement(ns, name, value);
}
} // namespace

BaroSmsService::BaroSmsService(const QUrl &address, int timeoutMs, SoapClient::Wait wait)
    : m_address(address), m_client(timeoutMs, std::move(wait))
{
}

QUrl BaroSmsService::descriptionUrl(const QUrl &address)
{
    QUrl url = address;
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/SMS.asmx"));
    url.setQuery(QStringLiteral("WSDL"));
    return url;
}

QString BaroSmsService::call(const QString &operation, const SoapClient::WriteParameters &parameters) const
{
    const ServiceBinding binding = m_client.bind(descriptionUrl(m_address), QStringLiteral("BaroService_SMS"),
                                                 QStringLiteral("BaroService_SMSSoap"));
    return m_client.call(binding, operation, parameters);
}

QString BaroSmsService::SendMessages(const QString &certKey, const QString &corpNum, const QString &senderId,
                                     int sendCount, bool cutToSms, const QList<XMSMessage> &messages,
                                     const QString &sendDT) const
{
    return call(QStringLiteral("SendMessages"), [&](QXmlStreamWriter &xml, const QString &ns) {
        element(xml, ns, QStringLiteral("CERTKEY"), certKey);
        element(xml, ns, QStringLiteral("CorpNum"), corpNum);
        element(xml, ns, QStringLiteral("SenderID"), senderId);
        // The count is sent as the caller gives it, not taken from messages.size().
        element(xml, ns, QStringLiteral("SendCount"), QString::number(sendCount));
        // Written as lowercase "true" or "false", the XML Schema spelling of a boolean.
        element(xml, ns, QStringLiteral("CutToSMS"), cutToSms ? QStringLiteral("true") : QStringLiteral("false"));
        // All messages sit inside one Messages element, each in its own XMSMessage element with
        // its five fields in the order below.
        xml.writeStartElement(ns, QStringLiteral("Messages"));
        for (const XMSMessage &m : messages) {
            xml.writeStartElement(ns, QStringLiteral("XMSMessage"));
            element(xml, ns, QStringLiteral("SenderNum"), m.SenderNum);
            element(xml, ns, QStringLiteral("ReceiverName"), m.ReceiverName);
            element(xml, ns, QStringLiteral("ReceiverNum"), m.ReceiverNum);
            element(xml, ns, QStringLiteral("Message"), m.Message);
            element(xml, ns, QStringLiteral("RefKey"), m.RefKey);
            xml.writeEndElement();
        }
        xml.writeEndElement();
        element(xml, ns, QStringLiteral("SendDT"), sendDT);
    });
}

QString BaroSmsService::GetErrString(const QString &certKey, int errCode) const
{
    return call(QStringLiteral("GetErrString"), [&](QXmlStreamWriter &xml, const QString &ns) {
        element(xml, ns, QStringLiteral("CERTKEY"), certKey);
        element(xml, ns, QStringLiteral("ErrCode"), QString::number(errCode));
    });
}

QString BaroSmsService::pageUrl(const QString &operation, const QString &certKey, const QString &corpNum,
                                const QString &id, const QString &pwd) const
{
    // Both page-address operations take the same four fields, so only the operation name differs;
    // the string is returned as the service gave it.
    return call(operation, [&](QXmlStreamWriter &xml, const QString &ns) {
        element(xml, ns, QStringLiteral("CERTKEY"), certKey);
        element(xml, ns, QStringLiteral("CorpNum"), corpNum);
        element(xml, ns, QStringLiteral("ID"), id);
        element(xml, ns, QStringLiteral("PWD"), pwd);
    });
}

QString BaroSmsService::GetSMSHistoryURL(const QString &certKey, const QString &corpNum, const QString &id,
                                         const QString &pwd) const
{
    return pageUrl(QStringLiteral("GetSMSHistoryURL"), certKey, corpNum, id, pwd);
}

QString BaroSmsService::GetCashChargeURL(const QString &certKey, const QString &corpNum, const QString &id,
                                         const QString &pwd) const
{
    return pageUrl(QStringLiteral("GetCashChargeURL"), certKey, corpNum, id, pwd);
}

} // namespace kinetrix::messaging
