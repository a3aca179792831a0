#pragma once

// How the program meets faults from outside: connecting shows "서버에 연결하는 중…" with a
// cancel button; SIGTERM and SIGINT close it the way the user would (open dialogs
// cancelled, the main window closed), also at the login dialog and after the database
// client library installed its own handlers.
void installFaultHandling();

// What a termination request does; installFaultHandling() connects it.
void closeProgramCleanly();
