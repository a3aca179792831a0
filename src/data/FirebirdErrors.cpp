/*
 * Turns the text a failed Firebird call reports into a DbError, which carries a Korean message for
 * the user, the server text as detail, and a Kind. classify first looks for a user exception
 * raised by a procedure, matched by exact name, and only then searches the server text for known
 * phrases. translate then takes the message from the kind, from the table named in a foreign-key
 * failure, or from the exception's own message. firebirdStatusText, outside the namespace, turns a
 * status vector into the text these functions read.
 */
#include "FirebirdErrors.h"
#include "FirebirdStatus.h"
#include "ServerException.h"

#include <QRegularExpression>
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
    // What a server starting up answers to a login; tried again like a broken connection.
    Pattern{u"Error occurred during login", Kind::ConnectionLost},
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
    Pattern{u"violation of FOREIGN KEY constraint", Kind::Referenced},
};

// What a table holds, as the user knows it, for the sentences about what still uses a row.
struct TableWord {
    // The table name as the server writes it, compared without regard to case.
    const char16_t *table;
    const char16_t *word;
};
// Several tables share one word where the user sees them as one thing. A table that is not listed
// gives no word.
constexpr std::array kTableWords{
    TableWord{u"CUSTOMER", u"회원"},
    TableWord{u"CUSTOMER_HISTORY", u"회원 개인기록"},
    TableWord{u"DAY_LOG", u"전화/방문 기록"},
    TableWord{u"PICTURE_DATA", u"촬영 기록"},
    TableWord{u"CUSTOMER_IMAGE3", u"사진"},
    TableWord{u"CUSTOMER_IMAGE_COMMENT", u"사진 설명"},
    TableWord{u"CUSTOMER_IMAGE_DESCRIPT", u"사진 설명"},
    TableWord{u"CUSTOMER_IMAGE_DESCRIPT2", u"사진 설명"},
    TableWord{u"CUSTOMER_DESCRIPT_IMAGE2", u"사진 설명"},
    TableWord{u"CUST_COMPARE_MULTI", u"다중 분석"},
    TableWord{u"CUST_COMPARE_MULTI_DATA", u"다중 분석"},
    TableWord{u"CUST_COMPARE_WIN", u"비교 세트"},
    TableWord{u"CUST_COMPARE_WIN2", u"사전/사후 비교 세트"},
    TableWord{u"CUST_COMPARE_WIN2_IMAGE", u"사전/사후 비교 세트"},
    TableWord{u"CUST_COMPARE_LAYER", u"레이어 비교 세트"},
    TableWord{u"CUST_COMPARE_LAYER_IMAGE", u"레이어 비교 세트"},
    TableWord{u"LESSON", u"강좌"},
    TableWord{u"LESSON_CUSTOMER", u"수강 등록"},
    TableWord{u"LESSON_ATTENDANCE", u"출석 기록"},
    TableWord{u"LOCKER_DATA", u"락커"},
    TableWord{u"CASH_INOUT", u"현금출납장"},
    TableWord{u"CASH_INOUT_KIND", u"출납 항목"},
    TableWord{u"PRODUCTS", u"상품"},
    TableWord{u"PRODUCT_SALE", u"상품 판매 기록"},
    TableWord{u"REGISTED_CENTER", u"센터"},
    TableWord{u"NSTATIC_CHECK_DATA", u"정적평가"},
    TableWord{u"NSTATIC_CHECK_RESULT", u"평가 소견"},
    TableWord{u"NSTATIC_CHECK_RESULTIMG", u"평가 소견 사진"},
    TableWord{u"NSTATIC_RESULT_PRACTICE", u"운동처방"},
    TableWord{u"NPRACTICE", u"운동"},
    TableWord{u"NPRACTICE_ASSIGN", u"평가항목의 운동 지정"},
    TableWord{u"NPRACTICE_METHOD", u"운동 방법"},
    TableWord{u"CHECK_ITEM_TREE", u"평가항목"},
    TableWord{u"CHECK_HOWTO", u"측정 방법"},
    TableWord{u"SCHEDULERTABLE", u"일정"},
    TableWord{u"USER_ACCOUNT", u"사용자 계정"},
    TableWord{u"COMPANY", u"사용자 계정"},
};

QString tableWord(const QString &table)
{
    // A linear scan in which the first table equal to the name, case aside, wins.
    for (const TableWord &t : kTableWords)
        if (table.compare(QString::fromUtf16(t.table), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(t.word);
    return {};
}

// Firebird names the table whose key refers to the other; which way it failed follows.
QString referencedText(const QString &serverText)
{
    // Captures the quoted name after 'on table', so on table "LESSON" gives LESSON. With no match
    // the capture is empty and no word is found.
    static const QRegularExpression onTable(QStringLiteral("on table \"([^\"]+)\""));
    const QString word = tableWord(onTable.match(serverText).captured(1));
    // Unknown or unnamed tables fall back to the kind's standard sentence.
    if (word.isEmpty())
        return userText(Kind::Referenced);
    // When the server says the target does not exist, the row pointed to is gone, so the sentence
    // is about saving. Otherwise the row is still referenced and the sentence is about deleting or
    // changing it.
    if (serverText.contains(u"target does not exist", Qt::CaseInsensitive))
        return QStringLiteral("연결할 자료가 다른 자리에서 삭제되어 %1을(를) 저장할 수 없습니다.").arg(word);
    return QStringLiteral("%1에서 아직 사용하고 있는 자료라서 삭제하거나 바꿀 수 없습니다.\n"
                          "%1을(를) 먼저 정리한 뒤 다시 하세요.")
        .arg(word);
}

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
    // An exact name match, case aside, unlike the substring search over kPatterns.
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
    // An empty name means the text holds no user exception.
    if (name.isEmpty())
        return std::nullopt;
    return UserException{name, ServerException::messageOf(serverText)};
}

// Example: "  lock conflict\nmore" gives "lock conflict".
QString firstLine(const QString &serverText) { return serverText.trimmed().section(u'\n', 0, 0); }
} // namespace

DbError::Kind classify(const QString &serverText)
{
    // A user exception decides the kind on its own. A name found in neither list gives Other, even
    // when the text also contains one of the kPatterns phrases.
    if (const auto raised = userException(serverText)) {
        if (const auto kind = kindOfException(kExceptions, raised->name))
            return *kind;
        return kindOfException(kTellingExceptions, raised->name).value_or(Kind::Other);
    }
    // The first match in array order wins, so earlier entries take precedence when several phrases
    // appear.
    for (const Pattern &p : kPatterns)
        if (serverText.contains(QString::fromUtf16(p.text), Qt::CaseInsensitive))
            return p.kind;
    return Kind::Other;
}

QString userText(DbError::Kind kind)
{
    // Maps each kind to its standard sentence. The ConnectionLost text tells the user to retry and
    // that unfinished work was not saved.
    switch (kind) {
    case Kind::ConnectionLost:
        return QStringLiteral("서버 연결이 끊어졌습니다. 네트워크와 서버를 확인한 뒤 '다시 시도'를 누르세요.\n"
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
        return QStringLiteral("다른 자리에서 삭제된 자료입니다.");
    case Kind::InUse:
        return QStringLiteral("프로그램이 이 컴퓨터에서 이미 실행 중입니다.\n"
                              "이 컴퓨터에 있는 데이터베이스(내장 모드)는 한 번에 한 프로그램만 열 수 있습니다.\n"
                              "여러 컴퓨터에서 함께 사용하려면 서버 모드로 설정하세요 (Server.ini의 Mode=server).");
    case Kind::Referenced:
        return QStringLiteral("다른 자료에서 아직 사용하고 있는 자료라서 삭제하거나 바꿀 수 없습니다.");
    case Kind::Other:
        break;
    }
    // Kind::Other has no standard text, so an empty string comes back.
    return {};
}

DbError translate(const QString &serverText, const QString &statement)
{
    const Kind kind = classify(serverText);
    const auto raised = userException(serverText);
    // telling holds only for a kTellingExceptions name with a non-empty message. E_PICTURE_MISSING
    // with its own message therefore keeps that message, while E_ROW_MISSING always shows the
    // standard MissingRow text.
    const bool telling = raised && kindOfException(kTellingExceptions, raised->name) && !raised->message.isEmpty();
    // A telling exception skips both standard texts and reaches the raised-message branch below.
    if (kind == Kind::Referenced && !telling)
        return DbError(kind, referencedText(serverText), serverText, statement);
    if (kind != Kind::Other && !telling)
        return DbError(kind, userText(kind), serverText, statement);
    // Also covers user exceptions of kind Other that carry a message.
    if (raised && !raised->message.isEmpty())
        return DbError(kind, raised->message, serverText, statement);
    // The last resort is a generic sentence, plus the first line of the server text when there is
    // one.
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
    // fb_interpret writes the next message of the status vector into buffer and advances p past
    // it, returning zero when none are left. Each message is limited to the buffer's size, and
    // messages are joined with newlines.
    while (fb_interpret(buffer, sizeof buffer, &p)) {
        if (!text.isEmpty())
            text += u'\n';
        text += QString::fromUtf8(buffer);
    }
    return text;
}
