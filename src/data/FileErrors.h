#pragma once

#include <QString>

class QFileDevice;

// What went wrong with a file, in Korean and naming the file. Qt's errorString() and the C
// libraries' texts (libxlsxwriter, curl) are English and never reach the user.
QString fileErrorText(const QFileDevice &file, bool writing);
// The same for a file a library failed to write or read without saying why: the reason is
// found by looking at the file and its folder.
QString fileProblemText(const QString &path, bool writing);
