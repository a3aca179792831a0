#pragma once

#include <QString>

// What a user reads of a Firebird error: the own text of an exception that our triggers
// and procedures raise (without the engine's "exception 1 - NAME - ... At trigger ..."
// wrapping), and Korean words for the engine conditions a user can run into. Anything
// else is passed on as the server wrote it.
namespace ServerMessage {

QString forUser(const QString &serverText);

// An embedded database is open in another program on this computer.
QString alreadyRunning();

} // namespace ServerMessage
