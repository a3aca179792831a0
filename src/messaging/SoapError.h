#pragma once

#include <QString>
#include <stdexcept>

namespace kinetrix::messaging {

// A request to the web service that did not bring an answer: the service unreachable or
// too slow, a description without the expected service, or a SOAP fault. `message` is
// Korean and fit for the user; `detail` carries the technical reason.
class SoapError : public std::runtime_error {
public:
    SoapError(const QString &message, const QString &detail, bool resultUnknown = false)
        : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail), m_resultUnknown(resultUnknown)
    {
    }
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }
    // The request had been handed over whole when the answer failed to come: the service may
    // have carried it out.
    bool resultUnknown() const { return m_resultUnknown; }

private:
    QString m_message;
    QString m_detail;
    bool m_resultUnknown;
};

} // namespace kinetrix::messaging
