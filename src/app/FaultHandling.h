#pragma once

#include <chrono>

// How the program meets faults from outside: connecting shows "서버에 연결하는 중…" with a
// cancel button; SIGTERM and SIGINT close it the way the user would (open dialogs
// cancelled, the main window closed), also at the login dialog and after the database
// client library installed its own handlers.
//
// Every call to a server is limited to `statementDeadline` (Database); a termination
// signal cuts the calls still waiting on a server at once.
void installFaultHandling(std::chrono::milliseconds statementDeadline = std::chrono::seconds(10));

// What a termination request does; installFaultHandling() connects it.
void closeProgramCleanly();
