#pragma once

#include <QString>

// The program's start: databases, login, main window, data module, message loop.
int runKinetrix(int argc, char **argv);

// Message shown when the user database cannot be reached, naming what failed and where the
// connection setting lives.
QString unreachableUserDatabaseText(const QString &where, const QString &serverMessage);
