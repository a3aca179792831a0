#include "ServerMessage.h"

#include <QStringList>

namespace {
// The driver joins the lines of Firebird's status vector with this.
const QString kSeparator = QStringLiteral(" - ");

// "exception 1 - E_NAME - text - At trigger 'X' line: 5, col: 3" gives "text".
QString raisedText(const QString &serverText) {
    if (!serverText.startsWith(QStringLiteral("exception ")))
        return {};
    QStringList parts = serverText.split(kSeparator);
    if (parts.size() < 3)
        return {};
    parts = parts.mid(2);
    while (!parts.isEmpty() && parts.last().startsWith(QStringLiteral("At ")))
        parts.removeLast(); // where it was raised: of no use to the user
    return parts.join(kSeparator).trimmed();
}
} // namespace

QString ServerMessage::alreadyRunning() {
    return QStringLiteral(
        "프로그램이 이 컴퓨터에서 이미 실행 중입니다.\n"
        "이 컴퓨터에 있는 데이터베이스(내장 모드)는 한 번에 한 프로그램만 열 수 있습니다.\n"
        "여러 컴퓨터에서 함께 사용하려면 서버 모드로 설정하세요 (Server.ini의 Mode=server).");
}

QString ServerMessage::forUser(const QString &serverText) {
    if (serverText.contains(QStringLiteral("already opened with engine instance")))
        return alreadyRunning();
    const QString raised = raisedText(serverText);
    return raised.isEmpty() ? serverText : raised;
}
