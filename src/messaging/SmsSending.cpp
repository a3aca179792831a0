/*
 * Prepares and sends one SMS batch. checkBeforeSending() and checkMessage() turn missing input
 * into a message for the user. buildMessages() makes one message per ticked recipient who has not
 * opted out, with the placeholders filled in. sendMessages() posts the batch through a
 * BaroSmsService built from the settings, and servicePage() and counterText() serve the window's
 * link and length display.
 */
#include "SmsSending.h"

#include "SoapError.h"

#include <algorithm>

namespace kinetrix::messaging {

namespace {
const QString kSent = QStringLiteral("문자전송완료!");
} // namespace

SmsCheck checkBeforeSending(const QString &senderNo, const QString &text, const SmsSettings &settings)
{
    // The checks run in this order and the first failure is returned, so an empty sender and an
    // empty text together give SenderMissing.
    if (senderNo.isEmpty())
        return SmsCheck::SenderMissing;
    if (text.isEmpty())
        return SmsCheck::TextMissing;
    if (settings.account.loginId.isEmpty())
        return SmsCheck::AccountMissing;
    // An address that does not parse, an empty address or an empty certificate key each count as a
    // service that is not set.
    if (!QUrl(settings.account.serviceAddress).isValid() || settings.account.serviceAddress.isEmpty() ||
        settings.account.certKey.isEmpty())
        return SmsCheck::ServiceMissing;
    return SmsCheck::Ok;
}

QString checkMessage(SmsCheck check)
{
    switch (check) {
    case SmsCheck::SenderMissing:
        return QStringLiteral("송신번호를 입력하세요.");
    case SmsCheck::TextMissing:
        return QStringLiteral("전송내용을 입력하세요.");
    case SmsCheck::AccountMissing:
        return QStringLiteral("바로빌 회원정보를 입력하세요.");
    case SmsCheck::ServiceMissing:
        return QStringLiteral("문자 서비스가 설정되지 않았습니다.\n\"바로빌회원정보\"에서 서비스 주소와 인증키를 입력하세요.");
    case SmsCheck::Ok:
        break;
    }
    return {};
}

QList<XMSMessage> buildMessages(const QList<SmsRecipient> &recipients, const QString &senderNo, const QString &text)
{
    QList<XMSMessage> messages;
    for (const SmsRecipient &r : recipients)
        if (r.check_send && !r.optedOut)
            messages << XMSMessage{senderNo, r.cname, r.ctel, fillPlaceholders(text, r), {}};
    return messages;
}

namespace {
struct Placeholder {
    QString name;
    QString SmsRecipient::*value;
};
const QList<Placeholder> &placeholders()
{
    static const QList<Placeholder> list{{QStringLiteral("{이름}"), &SmsRecipient::cname},
                                         {QStringLiteral("{강좌}"), &SmsRecipient::lecture},
                                         {QStringLiteral("{종료일}"), &SmsRecipient::endDate},
                                         {QStringLiteral("{남은횟수}"), &SmsRecipient::sessionsLeft}};
    return list;
}
} // namespace

// One pass over the text: a value that itself looks like a placeholder stays as it is.
QString fillPlaceholders(const QString &text, const SmsRecipient &recipient)
{
    QString filled;
    qsizetype at = 0;
    while (at < text.size()) {
        // No placeholder name is the start of another, so at most one can match at any position.
        const auto match = std::find_if(placeholders().begin(), placeholders().end(), [&](const Placeholder &p) {
            return QStringView(text).mid(at).startsWith(p.name);
        });
        if (match == placeholders().end()) {
            // Text that is not a placeholder, including an unknown "{x}", is copied one UTF-16
            // unit at a time.
            filled += text.at(at++);
            continue;
        }
        filled += recipient.*(match->value);
        // Scanning resumes after the placeholder, not after the inserted value: with cname "{강좌}",
        // "{이름}님" gives "{강좌}님".
        at += match->name.size();
    }
    return filled;
}

bool hasPlaceholders(const QString &text)
{
    return std::any_of(placeholders().begin(), placeholders().end(),
                       [&](const Placeholder &p) { return text.contains(p.name); });
}

BaroSmsService serviceOf(const SmsSettings &settings, int timeoutMs, SoapClient::Wait wait)
{
    // The address is not checked here; checkBeforeSending() is what turns away one that does not
    // parse.
    return BaroSmsService(QUrl(settings.account.serviceAddress), timeoutMs, std::move(wait));
}

QString resultUnknownText()
{
    return QStringLiteral("문자 서비스의 응답을 받지 못해 전송 결과를 알 수 없습니다.\n"
                          "다시 보내기 전에 \"전송내역조회\"에서 전송되었는지 먼저 확인하세요.");
}

QString sendMessages(const SmsSettings &settings, const QList<XMSMessage> &messages, int timeoutMs,
                     SoapClient::Wait wait)
{
    const BaroSmsService service = serviceOf(settings, timeoutMs, std::move(wait));
    const QString &key = settings.account.certKey;
    QString result;
    try {
        result = service.SendMessages(key, settings.account.loginId, settings.password, int(messages.size()), false,
                                      messages, {});
    } catch (const SoapError &e) {
        // An unknown outcome is thrown again with advice to check the history before sending
        // again, keeping the detail and the unknown flag. Other errors pass through unchanged.
        if (e.resultUnknown())
            throw SoapError(resultUnknownText(), e.detail(), true);
        throw;
    }
    if (!result.startsWith(u'-'))
        return kSent;
    // A leading minus marks an error code: "-10" becomes "-10 : " followed by the service's text
    // for -10. That text comes from a second request, which can throw in turn.
    return result + QStringLiteral(" : ") + service.GetErrString(key, result.toInt());
}

std::optional<QUrl> servicePage(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return std::nullopt;
    return url;
}

// Characters, not UTF-16 units: a character outside the BMP counts once.
QString counterText(const QString &text) { return QString::number(text.toUcs4().size()) + QStringLiteral("/80"); }

} // namespace kinetrix::messaging
