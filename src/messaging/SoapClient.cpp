/*
 * Sends SOAP 1.1 requests over Qt networking. bind fetches a WSDL with a plain GET, and parseWsdl
 * takes from it the target namespace and the endpoint of one service/port pair. call wraps the
 * parameters in an envelope, posts it with a SOAPAction of namespace plus operation, and
 * parseResponse returns the text of the operation's Result element. fetch is the one network path
 * for both calls and turns each transport, HTTP, cancel and fault case into a SoapError. It marks
 * the error result-unknown when a posted body went out whole but no usable answer came back.
 */
#include "SoapClient.h"

#include "SoapError.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace kinetrix::messaging {

namespace {
const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kWsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
const QString kUnreachable = QStringLiteral("문자 서비스에 연결할 수 없습니다. 서비스 주소와 네트워크를 확인하세요.");
const QString kBadDescription = QStringLiteral("문자 서비스의 설명(WSDL)을 읽을 수 없습니다. 서비스 주소를 확인하세요.");
const QString kBadAnswer = QStringLiteral("문자 서비스의 응답을 읽을 수 없습니다.");
const QString kFault = QStringLiteral("문자 서비스가 요청을 거부했습니다: %1");
// Thrown only with resultUnknown set, because it means the service may already have carried the
// request out.
const QString kNoAnswer = QStringLiteral("문자 서비스에 요청을 보냈지만 응답을 받지 못했습니다.\n"
                                         "요청이 처리되었는지 알 수 없습니다.");
const QString kCancelled = QStringLiteral("문자 서비스 요청을 취소했습니다.");

// Qt's errorString() is English; the error box's detail is read by the user too.
QString networkErrorText(QNetworkReply::NetworkError error)
{
    // NoError gives an empty text, so the detail then ends in ": ". A transfer timeout set on the
    // request aborts the reply as OperationCanceledError, so both codes read as giving up while
    // waiting.
    switch (error) {
    case QNetworkReply::NoError:
        return {};
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("서버가 연결을 거부했습니다.");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("서버가 연결을 끊었습니다.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("서버 주소를 찾을 수 없습니다.");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("응답을 기다리다 그만두었습니다.");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("보안 연결(SSL)을 맺지 못했습니다.");
    case QNetworkReply::ContentNotFoundError:
        return QStringLiteral("서버에 그런 주소가 없습니다.");
    default:
        return QStringLiteral("네트워크 오류가 났습니다 (코드 %1).").arg(int(error));
    }
}

QString xmlErrorText(const QXmlStreamReader &xml)
{
    // The position is where the reader stopped, which is the first place the XML broke.
    return QStringLiteral("XML 형식 오류 (%1번째 줄, %2번째 글자)").arg(xml.lineNumber()).arg(xml.columnNumber());
}

// The default wait, used when no Wait was given. It has no cancel path, so it always reports that
// the reply ran to the end.
bool waitOnLocalLoop(QNetworkReply &reply)
{
    QEventLoop loop;
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that finished before the connect has already emitted finished, so exec would never
    // be quit; skipping it here avoids hanging.
    if (!reply.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return true;
}

// The text of a SOAP fault's faultstring, or empty when the body holds no fault.
QString faultText(const QByteArray &body)
{
    // Fault must be in the SOAP envelope namespace, but faultstring is matched by local name
    // alone, since SOAP 1.1 leaves it unqualified.
    QXmlStreamReader xml(body);
    bool inFault = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"Fault" && xml.namespaceUri() == kEnvelopeNs)
            inFault = true;
        else if (inFault && xml.name() == u"faultstring")
            return xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // A Fault with no faultstring still returns a non-empty placeholder, so callers that test
    // isEmpty() still see that a fault came.
    return inFault ? QStringLiteral("(설명 없음)") : QString();
}
} // namespace

// Walks the WSDL once and tracks whether it is inside the wanted service and inside its wanted
// port. Only the first address found there is kept, matched by local name so that soap:address or
// any other binding's address fits. For example, with service "S" and port "P", an address under
// service "T" or port "Q" is skipped.
ServiceBinding SoapClient::parseWsdl(const QByteArray &wsdl, const QString &service, const QString &port)
{
    QXmlStreamReader xml(wsdl);
    ServiceBinding binding;
    bool inService = false;
    bool inPort = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Leaving a WSDL service or port element clears its flag, so an address in a later,
        // unnamed port cannot be picked up.
        if (xml.isEndElement() && xml.namespaceUri() == kWsdlNs) {
            inService = inService && xml.name() != u"service";
            inPort = inPort && xml.name() != u"port";
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const auto attr = xml.attributes();
        if (xml.name() == u"definitions" && xml.namespaceUri() == kWsdlNs)
            binding.targetNamespace = attr.value(QLatin1StringView("targetNamespace")).toString();
        else if (xml.name() == u"service" && xml.namespaceUri() == kWsdlNs)
            inService = attr.value(QLatin1StringView("name")) == service;
        else if (inService && xml.name() == u"port" && xml.namespaceUri() == kWsdlNs)
            inPort = attr.value(QLatin1StringView("name")) == port;
        else if (inPort && xml.name() == u"address" && binding.endpoint.isEmpty())
            binding.endpoint = QUrl(attr.value(QLatin1StringView("location")).toString());
    }
    // Fails on broken XML, on a missing targetNamespace, or when no usable endpoint was found. The
    // detail is the XML position, or otherwise which service/port was missing.
    if (xml.hasError() || binding.targetNamespace.isEmpty() || !binding.endpoint.isValid() ||
        binding.endpoint.isEmpty())
        throw SoapError(kBadDescription, xml.hasError() ? xmlErrorText(xml)
                                                        : QStringLiteral("서비스 설명에 %1/%2가 없습니다.").arg(service, port));
    return binding;
}

// The soap and tns prefixes are declared before the first element so that every element can use
// them. The three end calls close the operation wrapper, Body and Envelope, in that order.
QByteArray SoapClient::envelope(const QString &ns, const QString &operation, const WriteParameters &parameters)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeNamespace(kEnvelopeNs, QStringLiteral("soap"));
    xml.writeNamespace(ns, QStringLiteral("tns"));
    xml.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    xml.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
    xml.writeStartElement(ns, operation);
    parameters(xml, ns);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// A fault is checked first and thrown with the whole body as detail. Otherwise, for operation
// "Foo" it looks for a FooResponse element and then a FooResult element inside it, both matched by
// local name.
QString SoapClient::parseResponse(const QByteArray &body, const QString &operation)
{
    const QString fault = faultText(body);
    if (!fault.isEmpty())
        throw SoapError(kFault.arg(fault), QString::fromUtf8(body));
    const QString resultName = operation + QStringLiteral("Result");
    QXmlStreamReader xml(body);
    bool inResponse = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QString(operation + QStringLiteral("Response")))
            inResponse = true;
        else if (inResponse && xml.name() == resultName)
            return xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // A Response with no Result element yields an empty string. A body with no Response at all, or
    // broken XML, throws, with only the first 500 bytes of the body as detail.
    if (inResponse && !xml.hasError())
        return {}; // a null result element is simply left out
    throw SoapError(kBadAnswer, xml.hasError() ? xmlErrorText(xml) : QString::fromUtf8(body.left(500)));
}

// A null soapAction means GET, as bind passes it; anything else means a POST of body. The order of
// the checks below matters. First comes a lost answer after a full upload, which is
// result-unknown. Then a cancelled POST, which is also result-unknown. Then a cancelled GET, which
// is plain cancelled. Then a transport failure, then a non-200 status without a fault. A status of
// 500 that carries a fault falls through, so parseResponse can report the fault.
QByteArray SoapClient::fetch(const QUrl &url, const QByteArray &body, const QByteArray &soapAction) const
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply *reply = nullptr;
    const bool posted = !soapAction.isNull();
    if (!posted) {
        reply = network.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
        // The action value is sent wrapped in double quotes.
        request.setRawHeader("SOAPAction", '"' + soapAction + '"');
        reply = network.post(request, body);
    }
    // Once the whole request is handed over, a missing answer no longer means "not done".
    bool delivered = false;
    // A GET uploads nothing, so delivered stays false for it. The total > 0 test keeps an empty
    // body from counting as delivered.
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&delivered](qint64 sent, qint64 total) {
        delivered = delivered || (total > 0 && sent == total);
    });
    const bool waited = m_wait ? m_wait(*reply) : waitOnLocalLoop(*reply);
    const QByteArray answer = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString error = networkErrorText(reply->error());
    // No HTTP status at all means no response ever arrived. An HTTP error status also sets an
    // error, but it leaves status non-zero.
    const bool transportFailed = reply->error() != QNetworkReply::NoError && status == 0;
    reply->deleteLater();
    // RemoveUserInfo keeps any user name or password in the URL out of the text the user sees.
    const QString detail = url.toString(QUrl::RemoveUserInfo) + QStringLiteral(": ") + error;
    // Example: a POST whose body was fully uploaded and then met a connection reset (status 0, no
    // fault) becomes result-unknown. The same reset before the upload finished becomes
    // kUnreachable at the check below.
    if ((transportFailed || status >= 500) && delivered && faultText(answer).isEmpty())
        throw SoapError(kNoAnswer, status ? QStringLiteral("%2: HTTP 상태 %1").arg(status).arg(detail) : detail, true);
    // A cancelled post may already be at the service even when the last upload progress has not
    // reached this thread yet: only a cancelled fetch (no request body) is known not to have acted.
    if (!waited && posted)
        throw SoapError(kNoAnswer, detail, true);
    if (!waited)
        throw SoapError(kCancelled, detail);
    if (transportFailed)
        throw SoapError(kUnreachable, detail);
    // A SOAP fault comes with status 500; the caller reads it from the body.
    if (status != 200 && faultText(answer).isEmpty())
        throw SoapError(kUnreachable, QStringLiteral("%2: HTTP 상태 %1").arg(status).arg(url.toString(QUrl::RemoveUserInfo)));
    return answer;
}

// Passes a null action, so fetch uses a GET.
ServiceBinding SoapClient::bind(const QUrl &wsdl, const QString &service, const QString &port) const
{
    return parseWsdl(fetch(wsdl, {}, {}), service, port);
}

QString SoapClient::call(const ServiceBinding &binding, const QString &operation, const WriteParameters &parameters) const
{
    const QByteArray body = envelope(binding.targetNamespace, operation, parameters);
    const QByteArray action = (binding.targetNamespace + operation).toUtf8();
    return parseResponse(fetch(binding.endpoint, body, action), operation);
}

} // namespace kinetrix::messaging
