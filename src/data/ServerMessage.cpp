/*
 * Turns an engine error text into a user message: the "already opened with engine instance"
 * condition gets the Korean alreadyRunning text, and anything else is returned unchanged.
 */
#include "ServerMessage.h"

QString ServerMessage::alreadyRunning()
{
    return QStringLiteral("프로그램이 이 컴퓨터에서 이미 실행 중입니다.\n"
                          "이 컴퓨터에 있는 데이터베이스(내장 모드)는 한 번에 한 프로그램만 열 수 있습니다.\n"
                          "여러 컴퓨터에서 함께 사용하려면 서버 모드로 설정하세요 (Server.ini의 Mode=server).");
}

QString ServerMessage::forUser(const QString &serverText)
{
    if (serverText.contains(QStringLiteral("already opened with engine instance")))
        return alreadyRunning();
    return serverText;
}
