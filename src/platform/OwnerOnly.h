#pragma once

#include <QString>

// Makes a folder that this program created, and everything in it, readable and writable by
// its owner only (the embedded databases hold every account's hash and every member's
// data). Folders get rwx------, files rw-------. A folder the program did not create (a
// Root pointing at someone else's folder) is left exactly as it is: false, nothing changed.
// On Windows, Qt maps this onto the read-only flag only; the folder under the user's profile
// is what keeps it private there. False when a change failed.
bool restrictToOwner(const QString &folder);

// Creates the folder and any missing parent, marking each folder it creates as the
// program's own and private to its owner. False when it could not be created.
bool createPrivateFolder(const QString &folder);

// Whether the program created the folder (createPrivateFolder left its mark in it).
bool isOwnFolder(const QString &folder);
