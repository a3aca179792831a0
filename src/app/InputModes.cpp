/*
 * Clears or sets the Latin-only input hint while keeping the edit's other hints, and tags the edit
 * with a language code property.
 */
#include "InputModes.h"

#include <QWidget>

void preferKoreanInput(QWidget *edit)
{
    edit->setInputMethodHints(edit->inputMethodHints() & ~Qt::ImhLatinOnly);
    edit->setProperty("inputLanguage", QStringLiteral("ko"));
}

void preferLatinInput(QWidget *edit)
{
    edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhLatinOnly | Qt::ImhNoAutoUppercase);
    edit->setProperty("inputLanguage", QStringLiteral("en"));
}
