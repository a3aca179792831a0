#pragma once

class QWidget;

// Name and free-text boxes ask for Korean input, e-mail and id boxes for Latin input. The
// request travels as input-method hints and the "inputLanguage" property; platforms whose
// input method cannot be switched by a program simply keep the user's current mode.
void preferKoreanInput(QWidget *edit);
void preferLatinInput(QWidget *edit);
