/*
 * Defines the process-wide login, member and folder globals; the strings start empty and
 * giUserKind at zero.
 */
#include "GlobalVar.h"

QString gsUserID;
QString gsLoginID;
QString gsLoginPass;
QString gsUserName;
QString gsCompID;
int giUserKind = 0;
QString gsAppFolder;
QString gsConfigFolder;

QString settingsFolder() { return gsConfigFolder.isEmpty() ? gsAppFolder : gsConfigFolder; }
QString gsVersion;
QString gsMemberUID;
QString gsMemberName;
QString gsMemberTel;
QString gsCheckID;
QString gsUpdateFileName;
