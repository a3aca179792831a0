#include "FirebirdErrors.h"
#include "FirebirdStatus.h"
#include "ServerException.h"

#include <array>
#include <optional>

namespace FirebirdErrors {
namespace {
using Kind = DbError::Kind;

struct Pattern {
    const char16_t *text; // found anywhere in the server's text, case-insensitively
    Kind kind;
};

// Firebird 3's texts for the common failures (client library and server).
constexpr std::array kPatterns{
    Pattern{u"Error writing data to the connection", Kind::ConnectionLost},
    Pattern{u"Error reading data from the connection", Kind::ConnectionLost},
    Pattern{u"connection shutdown", Kind::ConnectionLost},
    Pattern{u"connection lost", Kind::ConnectionLost},
    Pattern{u"Unable to complete network request", Kind::ConnectionLost},
    Pattern{u"connection rejected by remote interface", Kind::ConnectionLost},
    Pattern{u"database shutdown", Kind::ConnectionLost},
    Pattern{u"string right truncation", Kind::Truncation},
    Pattern{u"string truncation", Kind::Truncation},
    // Qt's driver cuts an over-long text at the column's byte size, often inside a Korean
    // character: the server then sees a malformed string rather than a long one.
    Pattern{u"Malformed string", Kind::Truncation},
    Pattern{u"lock conflict", Kind::Conflict},
    Pattern{u"update conflicts with concurrent update", Kind::Conflict},
    Pattern{u"deadlock", Kind::Conflict},
    Pattern{u"violation of PRIMARY or UNIQUE KEY constraint", Kind::UniqueKey},
    Pattern{u"attempt to store duplicate value", Kind::UniqueKey},
    Pattern{u"no permission for", Kind::NoPermission},
    Pattern{u"already opened with engine instance", Kind::InUse},
};

// Exceptions our procedures raise for rows that two workstations edit.
constexpr std::array kExceptions{
    Pattern{u"E_ROW_CHANGED", Kind::StaleRow},
    Pattern{u"E_ROW_MISSING", Kind::MissingRow},
};
// The same kinds, raised with a message that says more than the kind's standard text.
constexpr std::array kTellingExceptions{
    Pattern{u"E_PICTURE_MISSING", Kind::MissingRow},
};

template <typename Patterns> std::optional<Kind> kindOfException(const Patterns &patterns, const QString &name)
{
    for (const Pattern &p : patterns)
        if (name.compare(QString::fromUtf16(p.text), Qt::CaseInsensitive) == 0)
            return p.kind;
    return std::nullopt;
}

// A user-defined exception raised by a procedure: its name and its own message.
struct UserException {
    QString name;
    QString message;
};

std::optional<UserException> userException(const QString &serverText)
{
    const QString name = ServerException::nameOf(serverText);
    if (name.isEmpty())
        return std::nullopt;
    return UserException{name, ServerException::messageOf(serverText)};
}

QString firstLine(const QString &serverText) { return serverText.trimmed().section(u'\n', 0, 0); }
} // namespace

DbError::Kind classify(const QString &serverText)
{
    if (const auto raised = userException(serverText)) {
        if (const auto kind = kindOfException(kExceptions, raised->name))
            return *kind;
        return kindOfException(kTellingExceptions, raised->name).value_or(Kind::Other);
    }
    for (const Pattern &p : kPatterns)
        if (serverText.contains(QString::fromUtf16(p.text), Qt::CaseInsensitive))
            return p.kind;
    return Kind::Other;
}

QString userText(DbError::Kind kind)
{
    switch (kind) {
    case Kind::ConnectionLost:
        return QStringLiteral("서버 연결이 끊어졌습니다. 네트워크와 서버를 확인한 뒤 '다시 연결'을 누르세요.\n"
                              "끝나지 않은 작업은 저장되지 않았습니다. 다음 작업을 할 때도 다시 연결합니다.");
    case Kind::Unreachable:
        return QStringLiteral("서버에 연결할 수 없습니다. 서버가 켜져 있는지, 네트워크와 서버 주소를 확인하세요.");
    case Kind::Timeout:
        return QStringLiteral("서버가 응답하지 않습니다. 서버와 네트워크를 확인한 뒤 다시 시도하세요.");
    case Kind::Cancelled:
        return QStringLiteral("서버 연결을 취소했습니다.");
    case Kind::Truncation:
        return QStringLiteral("입력한 내용이 너무 깁니다. 글자 수를 줄인 뒤 다시 저장하세요.");
    case Kind::Conflict:
        return QStringLiteral("다른 자리에서 같은 자료를 고치고 있습니다. 잠시 후 다시 저장하세요.");
    case Kind::UniqueKey:
        return QStringLiteral("이미 등록된 자료입니다. 같은 자료를 두 번 저장할 수 없습니다.");
    case Kind::NoPermission:
        return QStringLiteral("이 작업을 할 권한이 없습니다.");
    case Kind::StaleRow:
        return QStringLiteral("다른 자리에서 먼저 수정한 자료입니다. 최신 내용을 다시 불러옵니다.\n"
                              "확인한 뒤 다시 저장하세요.");
    case Kind::MissingRow:
        return QStringLiteral("자료가 없습니다. 다른 자리에서 이미 삭제했을 수 있습니다.");
    case Kind::InUse:
        return QStringLiteral("프로그램이 이 컴퓨터에서 이미 실행 중입니다.\n"
                              "이 컴퓨터에 있는 데이터베이스(내장 모드)는 한 번에 한 프로그램만 열 수 있습니다.\n"
                              "여러 컴퓨터에서 함께 사용하려면 서버 모드로 설정하세요 (Server.ini의 Mode=server).");
    case Kind::Other:
        break;
    }
    return {};
}

DbError translate(const QString &serverText, const QString &statement)
{
    const Kind kind = classify(serverText);
    const auto raised = userException(serverText);
    const bool telling = raised && kindOfException(kTellingExceptions, raised->name) && !raised->message.isEmpty();
    if (kind != Kind::Other && !telling)
        return DbError(kind, userText(kind), serverText, statement);
    if (raised && !raised->message.isEmpty())
        return DbError(kind, raised->message, serverText, statement);
    QString message = QStringLiteral("데이터베이스 작업을 하지 못했습니다.");
    if (!serverText.trimmed().isEmpty())
        message += u'\n' + firstLine(serverText);
    return DbError(kind, message, serverText, statement);
}

} // namespace FirebirdErrors

QString firebirdStatusText(const ISC_STATUS *status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS *p = status;
    while (fb_interpret(buffer, sizeof buffer, &p)) {
        if (!text.isEmpty())
            text += u'\n';
        text += QString::fromUtf8(buffer);
    }
    return text;
}
