#pragma once

#include <QString>

// Process-wide login and current-member globals. Written on the UI thread only.
extern QString gsUserID;
extern QString gsLoginID;
extern QString gsLoginPass;
extern QString gsUserName;
extern QString gsCompID;
extern int giUserKind;
extern QString gsAppFolder; // what the program writes (databases, downloads); trailing separator
extern QString gsConfigFolder; // settings files (*.ini) of an installed copy; trailing separator
// Where settings files are read and written: gsConfigFolder when set, else gsAppFolder.
QString settingsFolder();
extern QString gsVersion;
extern QString gsMemberUID;
extern QString gsMemberName;
extern QString gsMemberTel;
extern QString gsCheckID;
extern QString gsUpdateFileName;
