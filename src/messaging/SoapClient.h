#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QNetworkReply;
class QXmlStreamWriter;

namespace kinetrix::messaging {

// Where a SOAP service answers: the endpoint of one port and the namespace of its operations.
struct ServiceBinding {
    QUrl endpoint;
    QString targetNamespace;
};

// SOAP 1.1 over HTTP(S), document/literal, UTF-8. Every request gives up after the timeout
// (a stalled transfer); every failure becomes a SoapError.
class SoapClient {
public:
    // Writes the operation's parameter elements (namespace-qualified) inside its wrapper.
    using WriteParameters = std::function<void(QXmlStreamWriter &, const QString &ns)>;
    // Waits until the reply has finished; false when the user cancelled it (it was aborted).
    // Without one the request waits on a local event loop that takes no user input.
    using Wait = std::function<bool(QNetworkReply &)>;

    explicit SoapClient(int timeoutMs = 30000, Wait wait = {}) : m_timeoutMs(timeoutMs), m_wait(std::move(wait)) {}

    // Reads the service description and picks the endpoint of `service`/`port`.
    ServiceBinding bind(const QUrl &wsdl, const QString &service, const QString &port) const;
    // Calls `operation` and returns the text of its result element.
    QString call(const ServiceBinding &binding, const QString &operation, const WriteParameters &parameters) const;

    // The parts that need no network, for the tests.
    static ServiceBinding parseWsdl(const QByteArray &wsdl, const QString &service, const QString &port);
    static QByteArray envelope(const QString &ns, const QString &operation, const WriteParameters &parameters);
    static QString parseResponse(const QByteArray &body, const QString &operation);

private:
    QByteArray fetch(const QUrl &url, const QByteArray &body, const QByteArray &soapAction) const;

    int m_timeoutMs;
    Wait m_wait;
};

} // namespace kinetrix::messaging
