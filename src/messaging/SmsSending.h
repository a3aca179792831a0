#pragma once

#include "BaroSmsService.h"
#include "SmsRecipient.h"
#include "SmsSettings.h"

#include <QList>
#include <QUrl>
#include <optional>

namespace kinetrix::messaging {

// What stops a send, in the order the window checks it.
enum class SmsCheck { Ok, SenderMissing, TextMissing, AccountMissing, ServiceMissing };

SmsCheck checkBeforeSending(const QString &senderNo, const QString &text, const SmsSettings &settings);
QString checkMessage(SmsCheck check);

// One message per ticked recipient who did not opt out, in list order, each with the
// placeholders filled for that recipient.
QList<XMSMessage> buildMessages(const QList<SmsRecipient> &recipients, const QString &senderNo, const QString &text);

// `text` for one recipient: "{이름}", "{강좌}", "{종료일}" and "{남은횟수}" become the
// recipient's name, lecture, end date and sessions left (empty when unknown).
QString fillPlaceholders(const QString &text, const SmsRecipient &recipient);
bool hasPlaceholders(const QString &text);

// Sends and returns what the user is told: "문자전송완료!", or for a negative code the
// result, " : " and the service's text for it. Throws SoapError; when the request went out
// but no answer came, its message says the result is unknown and to look at the history
// before sending again (a second send would be paid twice).
QString sendMessages(const SmsSettings &settings, const QList<XMSMessage> &messages, int timeoutMs,
                     SoapClient::Wait wait = {});

// The service's page address, when it is one a browser may be handed (http or https).
std::optional<QUrl> servicePage(const QString &address);

// "n/80": the counter under the text.
QString counterText(const QString &text);

BaroSmsService serviceOf(const SmsSettings &settings, int timeoutMs, SoapClient::Wait wait = {});

// What a send that may have gone out without an answer tells the user.
QString resultUnknownText();

} // namespace kinetrix::messaging
