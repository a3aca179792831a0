#pragma once

#include <QString>

// Makes a folder and everything in it readable and writable by its owner only (the
// embedded databases hold every account's hash and every member's data). Folders get
// rwx------, files rw-------. On Windows, Qt maps this onto the read-only flag only; the
// folder under the user's profile is what keeps it private there. False when a change failed.
bool restrictToOwner(const QString &folder);
