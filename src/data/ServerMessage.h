#pragma once

#include <QString>

// Korean words for the Firebird engine conditions a user can run into and act on; any
// other text is passed on as the server wrote it. (Exceptions our procedures raise carry
// their own Korean text: ServerException.)
namespace ServerMessage {

QString forUser(const QString &serverText);

// An embedded database is open in another program on this computer.
QString alreadyRunning();

} // namespace ServerMessage
