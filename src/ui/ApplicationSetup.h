#pragma once

#include <QString>

class QApplication;

// What every Kinetrix executable with windows sets up first, in one place: the display
// name (title of message boxes, task bar), Korean dates and numbers, Qt's own dialogs in
// Korean, the Korean font and room for every dialog's whole title. Call right after the
// application object is made.
void setUpApplication(QApplication &app);

// "자세평가 및 회원관리"
QString applicationDisplayName();
